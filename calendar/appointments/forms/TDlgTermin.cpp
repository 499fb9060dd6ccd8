/*
 * Shows and edits the current row of TTermine, which is either an appointment or a contact. Most
 * controls are bound to that row through DSTermine. The colour list, the signal list and the
 * visibility of the time and reminder controls are not, so small refresh methods set them from
 * formShow and again on dataChanged. The dialog does not open an edit itself: the table must
 * already be in Edit or Insert when it is shown, otherwise it only displays the row. An open edit
 * ends in Speichern, in canClose or in the delete handler, and formClose then takes back the user
 * filter and stops the sound.
 */
#include "calendar/appointments/forms/TDlgTermin.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/TerminSchritte.h"
#include "calendar/appointments/forms/TFormTermine.h"
#include "calendar/appointments/forms/TerminListen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbText.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/SoundSignals.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::calendar {

namespace {

using db::State;

// The reference is to the table's own field, so setValue or clear on it changes the current row
// directly.
db::Field& feldIn(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// The button belongs to its Qt parent, so nobody deletes it by hand. An empty hint leaves it
// without a tooltip.
QPushButton* knopf(QWidget* parent, const char* name, const QString& text,
                   const QString& hint = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QString statusText(const QString& status) {
    if (status == u"N")
        return QStringLiteral("normal");
    if (status == u"O")
        return QStringLiteral("offen");
    if (status == u"I")
        return QStringLiteral("info");
    return QStringLiteral("erledigt");
}

}  // namespace

TDlgTermin::TDlgTermin(TDatenModulTermin& modul, QWidget* parent)
    : Form(QStringLiteral("TDlgTermin"), parent), modul_(modul) {
    setWindowTitle(QStringLiteral(" Termin"));
    setHelpCode(90000);
    db::DataSource* source = modul_.DSTermine.get();
    auto edit = [&](const char* name, const char* field) {
        auto* e = new ui::DbEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(source);
        e->setDataField(QString::fromLatin1(field));
        return e;
    };
    auto check = [&](const char* name, const char* text, const char* field) {
        auto* c = new ui::DbCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        // The caption goes through UTF-8 because "Auftragsbestätigung" holds an umlaut. Read as
        // Latin-1, its two bytes would show as two wrong characters. Object and field names are
        // plain ASCII, so Latin-1 is enough for them.
        c->setText(QString::fromUtf8(text));
        c->setDataSource(source);
        c->setDataField(QString::fromLatin1(field));
        return c;
    };
    auto text = [&](const char* name, const char* field) {
        auto* t = new ui::DbText(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setDataSource(source);
        t->setDataField(QString::fromLatin1(field));
        return t;
    };
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The last control placed on a grid line advances the row through row++. A control added to a
    // line must therefore go in before that call, or it lands one line lower.
    int row = 0;
    EditDatum = edit("EditDatum", "Datum");
    CheckBoxKW = check("CheckBoxKW", "KW", "Kalenderwoche");
    StaticTextStatus = new QLabel(this);
    StaticTextStatus->setObjectName(QStringLiteral("StaticTextStatus"));
    grid->addWidget(new QLabel(QStringLiteral("Datum"), this), row, 0);
    grid->addWidget(EditDatum, row, 1);
    grid->addWidget(CheckBoxKW, row, 2);
    grid->addWidget(StaticTextStatus, row++, 3);
    EditZeit = edit("EditZeit", "Zeit");
    EditZeitBis = edit("EditZeitBis", "ZeitBis");
    EditZeitBis->setToolTip(QStringLiteral("+ 1 Stunde, - 30 Minuten"));
    LabelBis = new QLabel(QStringLiteral("bis"), this);
    ButtonZeitBisPlus = knopf(this, "ButtonZeitBisPlus", QStringLiteral("+"));
    ButtonZeitBisMinus = knopf(this, "ButtonZeitBisMinus", QStringLiteral("-"));
    auto* zeiten = new QHBoxLayout;
    // zeitenZeigen hides these same five controls, so a control added here belongs in its list
    // too.
    for (QWidget* w : std::initializer_list<QWidget*>{EditZeit, LabelBis, EditZeitBis,
                                                      ButtonZeitBisPlus, ButtonZeitBisMinus})
        zeiten->addWidget(w);
    grid->addWidget(new QLabel(QStringLiteral("Zeit"), this), row, 0);
    grid->addLayout(zeiten, row++, 1, 1, 3);

    ComboBoxArt = new ui::DbLookupComboBox(this);
    ComboBoxArt->setObjectName(QStringLiteral("ComboBoxArt"));
    ComboBoxArt->setDataSource(source);
    // The row stores only the key IDa in ArtIDa, while the drop-down shows key and name side by
    // side.
    ComboBoxArt->setDataField(QStringLiteral("ArtIDa"));
    ComboBoxArt->setListSource(modul_.DSTerminArten.get());
    ComboBoxArt->setKeyField(QStringLiteral("IDa"));
    ComboBoxArt->setListFields(QStringLiteral("IDa;Bezeichnung"));
    ComboBoxArt->setDropDownRows(25);
    TextArt = text("TextArt", "Art");
    ButtonTerminArt = knopf(this, "ButtonTerminArt", QStringLiteral("Art"));
    grid->addWidget(ButtonTerminArt, row, 0);
    grid->addWidget(ComboBoxArt, row, 1);
    grid->addWidget(TextArt, row++, 2, 1, 2);

    EditKunde = text("EditKunde", "Kunde");
    ButtonDelAdr = knopf(this, "ButtonDelAdr", QStringLiteral("X"),
                         QStringLiteral("Adress-Zuordnung entfernen"));
    ButtonAdresse = knopf(this, "ButtonAdresse", QStringLiteral("Adresse"),
                          QStringLiteral("Adresse auswählen [F5]"));
    grid->addWidget(ButtonAdresse, row, 0);
    grid->addWidget(EditKunde, row, 1, 1, 2);
    grid->addWidget(ButtonDelAdr, row++, 3);
    EditAnsprechpartner = text("EditAnsprechpartner", "Ansprechpartner");
    grid->addWidget(new QLabel(QStringLiteral("Ansprechpartner"), this), row, 0);
    grid->addWidget(EditAnsprechpartner, row++, 1, 1, 3);
    EditAuftrag = text("EditAuftrag", "Link");
    ButtonDelBeleg = knopf(this, "ButtonDelBeleg", QStringLiteral("X"),
                           QStringLiteral("Beleg-Zuordnung entfernen"));
    grid->addWidget(new QLabel(QStringLiteral("Beleg"), this), row, 0);
    grid->addWidget(EditAuftrag, row, 1, 1, 2);
    grid->addWidget(ButtonDelBeleg, row++, 3);

    LabelBenutzer = new QLabel(QStringLiteral("Termin für"), this);
    ComboBoxBenutzer = new ui::DbLookupComboBox(this);
    ComboBoxBenutzer->setObjectName(QStringLiteral("ComboBoxBenutzer"));
    ComboBoxBenutzer->setDataSource(source);
    ComboBoxBenutzer->setDataField(QStringLiteral("BenutzerID"));
    TDatenModul& dm = modul_.dataModule();
    // Without a user table the combo box simply gets no list source, and the rest of the dialog is
    // still built.
    if (dm.TBenutzer)
        ComboBoxBenutzer->setListSource(dm.dataSource(dm.TBenutzer));
    ComboBoxBenutzer->setKeyField(QStringLiteral("ID"));
    ComboBoxBenutzer->setListFields(QStringLiteral("Name"));
    ButtonEigen =
        knopf(this, "ButtonEigen", QStringLiteral("Eigen"), QStringLiteral("Eigener Termin"));
    ButtonDelUser = knopf(this, "ButtonDelUser", QStringLiteral("X"),
                          QStringLiteral("Mitarbeiter-Zuordnung entfernen"));
    CheckBoxPrivat = check("CheckBoxPrivat", "privat", "Privat");
    grid->addWidget(LabelBenutzer, row, 0);
    grid->addWidget(ComboBoxBenutzer, row, 1);
    auto* benutzer = new QHBoxLayout;
    benutzer->addWidget(ButtonEigen);
    benutzer->addWidget(ButtonDelUser);
    benutzer->addWidget(CheckBoxPrivat);
    grid->addLayout(benutzer, row++, 2, 1, 2);
    LabelErledigt = new QLabel(QStringLiteral("erledigt von"), this);
    EditErledigtBenutzer = text("EditErledigtBenutzer", "ErledigtBenutzerName");
    grid->addWidget(LabelErledigt, row, 0);
    grid->addWidget(EditErledigtBenutzer, row++, 1, 1, 3);
    CheckBoxT = check("CheckBoxT", "Tasche", "DruckTasche");
    CheckBoxAB = check("CheckBoxAB", "Auftragsbestätigung", "DruckAB");
    grid->addWidget(new QLabel(QStringLiteral("Drucken auf"), this), row, 0);
    grid->addWidget(CheckBoxT, row, 1);
    grid->addWidget(CheckBoxAB, row++, 2, 1, 2);
    ComboBoxFarbe = new QComboBox(this);
    ComboBoxFarbe->setObjectName(QStringLiteral("ComboBoxFarbe"));
    ComboBoxSignal = new QComboBox(this);
    ComboBoxSignal->setObjectName(QStringLiteral("ComboBoxSignal"));
    ButtonPlay =
        knopf(this, "ButtonPlay", QStringLiteral(">"), QStringLiteral("Melodie abspielen"));
    // The pressed state stands for "playing": the toggled handler starts and stops the sound, and
    // formClose releases the button to end it.
    ButtonPlay->setCheckable(true);
    grid->addWidget(new QLabel(QStringLiteral("Farbe"), this), row, 0);
    grid->addWidget(ComboBoxFarbe, row, 1);
    grid->addWidget(ComboBoxSignal, row, 2);
    grid->addWidget(ButtonPlay, row++, 3);
    column->addLayout(grid);

    MemoNotizen = new ui::DbMemo(this);
    MemoNotizen->setObjectName(QStringLiteral("MemoNotizen"));
    MemoNotizen->setDataSource(source);
    MemoNotizen->setDataField(QStringLiteral("Notizen"));
    column->addWidget(MemoNotizen);

    GroupBoxErinnerung = new QGroupBox(QStringLiteral(" Erinnerung "), this);
    GroupBoxErinnerung->setObjectName(QStringLiteral("GroupBoxErinnerung"));
    auto* erinnerung = new QHBoxLayout(GroupBoxErinnerung);
    EditErinnernDatum = edit("EditErinnernDatum", "ErinnernDatum");
    EditErinnernZeit = edit("EditErinnernZeit", "ErinnernZeit");
    ButtonErinnern = knopf(this, "ButtonErinnern", QStringLiteral("Funktion .."),
                           QStringLiteral("Erinnerungstermin auswählen"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{EditErinnernDatum, EditErinnernZeit, ButtonErinnern}) {
        // The helpers create these controls as children of the dialog. As children of the group
        // box they appear and vanish with it when erinnerungZeigen switches it.
        w->setParent(GroupBoxErinnerung);
        erinnerung->addWidget(w);
    }
    column->addWidget(GroupBoxErinnerung);

    auto* buttons = new QHBoxLayout;
    ButtonUebersicht = knopf(this, "ButtonUebersicht", QStringLiteral("Übersicht"),
                             QStringLiteral("Offene Termine anzeigen"));
    buttons->addWidget(ButtonUebersicht);
    ButtonDelete = knopf(this, "ButtonDelete", QStringLiteral("Löschen"));
    ButtonSpeichern = knopf(this, "ButtonSpeichern", QStringLiteral("Speichern"));
    ButtonAbbrechen = knopf(this, "ButtonAbbrechen", QStringLiteral("Abbrechen"));
    buttons->addWidget(ButtonDelete);
    buttons->addStretch();
    buttons->addWidget(ButtonSpeichern);
    buttons->addWidget(ButtonAbbrechen);
    column->addLayout(buttons);

    // The position in each list is the value stored in Farbe and Signal: the handlers write the
    // index and listenZeigen selects by it. Reordering the entries would give existing rows
    // another colour or sound.
    FillColourCombo(*ComboBoxFarbe);
    FillSignalCombo(*ComboBoxSignal);

    ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                       [this] { ButtonSpeichernClick(); });
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       [this] { ButtonAbbrechenClick(); });
    ui::connectGuarded(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    ui::connectGuarded(ButtonUebersicht, &QPushButton::clicked, this,
                       [this] { ShowFormTermine(modul_, 1, feldIn(termine(), "Datum").asDate()); });
    ui::connectGuarded(ButtonZeitBisPlus, &QPushButton::clicked, this,
                       [this] { ZeitBisSchritt(true); });
    ui::connectGuarded(ButtonZeitBisMinus, &QPushButton::clicked, this,
                       [this] { ZeitBisSchritt(false); });
    ui::connectGuarded(ComboBoxArt, &QComboBox::activated, this, [this] { TerminArtGewaehlt(); });
    ui::connectGuarded(ButtonTerminArt, &QPushButton::clicked, this, [this] {
        const TerminFenster& w = modul_.fenster();
        // The window for the kinds is an optional callback, and without one the button does
        // nothing.
        if (!w.showFormTerminArten)
            return;
        const QString art = w.showFormTerminArten(editing());
        // The window can also be opened while the row is only displayed, so the chosen kind is
        // taken over only during an edit. An empty result means nothing was chosen.
        if (editing() && !art.isEmpty()) {
            feldIn(termine(), "ArtIDa").setValue(art);
            // QComboBox sends activated only for a choice made by the user, so after setting the
            // field in code the defaults have to be applied by an explicit call.
            TerminArtGewaehlt();
        }
    });
    ui::connectGuarded(ButtonErinnern, &QPushButton::clicked, this, [this] {
        if (!editing())
            return;
        // The reminder is worked out from the appointment's date, so the menu is not offered
        // before there is one.
        if (feldIn(termine(), "Datum").isNull()) {
            ui::showError(QStringLiteral("Geben Sie zuerst ein Datum für den Termin an!"));
            return;
        }
        QMenu* menu = erinnerungsMenue();
        menu->exec(QCursor::pos());
        // exec returns once the menu is closed. The menu is a child of the dialog and a new one is
        // built on each click, so without this they would pile up until the dialog is destroyed.
        menu->deleteLater();
    });
    // The handlers below capture this lambda by value, because the local variable is gone once the
    // constructor returns.
    auto clear = [this](const std::initializer_list<const char*>& fields) {
        if (!editing())
            return;
        for (const char* name : fields)
            feldIn(termine(), name).clear();
    };
    ui::connectGuarded(ButtonDelAdr, &QPushButton::clicked, this, [clear] {
        clear({"AdresseID", "AnsprechpartnerID"});
    });
    ui::connectGuarded(ButtonDelBeleg, &QPushButton::clicked, this, [clear] {
        // MandantID is cleared along with the document keys. With TermineGlobal switched on,
        // Speichern fills it again before posting.
        clear({"MandantID", "BelegGruppeID", "BelegID", "Barcode"});
    });
    ui::connectGuarded(ButtonDelUser, &QPushButton::clicked, this,
                       [clear] { clear({"BenutzerID"}); });
    ui::connectGuarded(ButtonEigen, &QPushButton::clicked, this, [this] {
        if (editing())
            feldIn(termine(), "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    });
    ui::connectGuarded(ComboBoxFarbe, &QComboBox::activated, this, [this](int item) {
        if (editing())
            feldIn(termine(), "Farbe").setValue(item);
    });
    ui::connectGuarded(ComboBoxSignal, &QComboBox::activated, this, [this](int item) {
        if (editing())
            feldIn(termine(), "Signal").setValue(item);
        // Entry 0 counts as "no sound", so there is nothing to play for it.
        ButtonPlay->setEnabled(ComboBoxSignal->currentIndex() > 0);
    });
    // The chosen sound plays while the button is down.
    ui::connectGuarded(ButtonPlay, &QPushButton::toggled, this, [this](bool down) {
        if (down && ComboBoxSignal->currentIndex() > 0)
            ui::signalAbspielen(ComboBoxSignal->currentIndex());
        else
            ui::signalStoppen();
    });
    ui::connectGuarded(ButtonAdresse, &QPushButton::clicked, this, [this] {
        const std::optional<QString> taken =
            ui::catalogue().pick(QStringLiteral("AdresseWaehlen"), {ButtonAdresse, editing(), {}});
        // A cancelled pick and a text that is not a number both end as 0 and are dropped by the
        // check below; "17" gives 17 and is taken.
        const int id = taken ? taken->toInt() : 0;
        if (id < 1 || !editing())
            return;
        feldIn(termine(), "AdresseID").setValue(id);
        // The contact person was chosen for the previous address and must not stay attached to the
        // new one.
        feldIn(termine(), "AnsprechpartnerID").clear();
        // The dataChanged handler refreshes only ButtonDelUser, so this button has to be enabled
        // here.
        ButtonDelAdr->setEnabled(true);
    });
    // The controls follow the row while the editor is shown.
    connect(source, &db::DataSource::dataChanged, this, [this](db::Field* field) {
        // Before the dialog is visible nothing needs following, since formShow sets the same
        // controls itself.
        if (!isVisible())
            return;
        const QString name = field ? field->fieldName() : QString();
        // A null field is treated as a change of the whole row and refreshes everything. A named
        // field refreshes only the parts that depend on it: a change of BenutzerID, for example,
        // runs erinnerungZeigen but leaves the time controls and the lists alone.
        if (!field || name == u"Kalenderwoche")
            zeitenZeigen();
        if (!field || name == u"TerminKontakt" || name == u"BenutzerID")
            erinnerungZeigen();
        if (!field || name == u"Farbe" || name == u"Signal")
            listenZeigen();
        ButtonDelUser->setEnabled(!feldIn(termine(), "BenutzerID").isNull());
    });
}

db::Table& TDlgTermin::termine() const {
    return *modul_.TTermine;
}

// This is the live state of the table, whereas editing_ is the answer formShow stored when the
// dialog opened. Code that writes to the row asks here, because a post or cancel may have ended
// the edit since then.
bool TDlgTermin::editing() const {
    const State s = termine().state();
    return s == State::Edit || s == State::Insert;
}

// "T" marks an appointment; formShow presents a row with another value as a contact.
bool TDlgTermin::termin() const {
    return feldIn(termine(), "TerminKontakt").asString() == u"T";
}

void TDlgTermin::zeitenZeigen() {
    // An appointment fixed only to a calendar week has no times to show. A contact, marked "K",
    // keeps its time controls even if the week flag is set.
    const bool ohneZeiten = feldIn(termine(), "Kalenderwoche").asBoolean() &&
                            feldIn(termine(), "TerminKontakt").asString() != u"K";
    for (QWidget* w : std::initializer_list<QWidget*>{EditZeit, LabelBis, EditZeitBis,
                                                      ButtonZeitBisPlus, ButtonZeitBisMinus})
        w->setVisible(!ohneZeiten);
}

void TDlgTermin::erinnerungZeigen() {
    db::Table& t = termine();
    // A reminder needs an appointment and someone to remind, so the group stays hidden for
    // contacts and for rows without a user.
    GroupBoxErinnerung->setVisible(termin() && !feldIn(t, "BenutzerID").isNull());
    // Only one's own reminder is set here; another employee is reminded at once.
    const bool eigen = feldIn(t, "BenutzerID").asInteger() == core::toolsGlobals().CurrentUserID;
    // Both conditions must hold: an appointment of user 5 opened by user 3 shows its reminder but
    // cannot be changed here, even during an edit.
    const bool schreibbar = editing_ && eigen;
    EditErinnernDatum->setReadOnly(!schreibbar);
    EditErinnernZeit->setReadOnly(!schreibbar);
    ComboBoxSignal->setEnabled(schreibbar);
    ButtonErinnern->setEnabled(schreibbar);
}

void TDlgTermin::listenZeigen() {
    db::Table& t = termine();
    const int farbe = feldIn(t, "Farbe").asInteger();
    const int signal = feldIn(t, "Signal").asInteger();
    // A stored number outside the list shows entry 0 and leaves the row as it is: with 10 entries,
    // both 12 and -1 select 0. setCurrentIndex does not send activated, so this display does not
    // write back to the row.
    ComboBoxFarbe->setCurrentIndex(farbe >= 0 && farbe < ComboBoxFarbe->count() ? farbe : 0);
    ComboBoxSignal->setCurrentIndex(signal >= 0 && signal < ComboBoxSignal->count() ? signal : 0);
    ButtonPlay->setEnabled(ComboBoxSignal->currentIndex() > 0);
}

void TDlgTermin::formShow() {
    db::Table& t = termine();
    // filterAn_ remembers that the filter is on, so a repeated show does not set it twice and
    // formClose takes back only a filter that was really set.
    if (!filterAn_)
        filterAn_ = modul_.FilterTerminBenutzer();
    // This must come before the refresh calls below, as erinnerungZeigen reads editing_ to decide
    // what can be written.
    editing_ = editing();
    ButtonSpeichern->setText(editing_ ? QStringLiteral("Speichern") : QStringLiteral("OK"));
    ui::colorEditControls(this, editing_);
    // Only an appointment already stored can be deleted, hence Edit and not Insert, and only if
    // the Mandant settings permit it.
    ButtonDelete->setVisible(termin() && t.state() == State::Edit &&
                             modul_.dataModule().Mandant.TermineLoeschen);
    EditDatum->setReadOnly(!editing_);
    // This is only the general rule. erinnerungZeigen runs further down and narrows it to the
    // user's own appointments, so the two must stay in this order.
    EditErinnernDatum->setReadOnly(!editing_);
    ComboBoxFarbe->setEnabled(editing_);
    listenZeigen();
    StaticTextStatus->setText(statusText(feldIn(t, "Status").asString()));
    ButtonUebersicht->setVisible(feldIn(t, "Status").asString() == u"O");
    StaticTextStatus->setVisible(termin());
    CheckBoxKW->setVisible(termin());
    zeitenZeigen();
    erinnerungZeigen();
    const bool erledigt = !feldIn(t, "ErledigtBenutzerID").isNull();
    if (termin()) {
        setWindowTitle(QStringLiteral(" Termin"));
        LabelBenutzer->setText(QStringLiteral("Termin für"));
        LabelErledigt->setText(QStringLiteral("erledigt von"));
        LabelErledigt->setVisible(erledigt);
        EditErledigtBenutzer->setVisible(erledigt);
    } else {
        setWindowTitle(QStringLiteral(" Kontakt"));
        LabelBenutzer->setText(QStringLiteral("Kontakt durch"));
        LabelErledigt->setText(QStringLiteral("angelegt von"));
        LabelErledigt->setVisible(false);
        EditErledigtBenutzer->setVisible(false);
    }
    // The focus goes to the first thing likely to be missing: the notes if a new row already has
    // its kind, otherwise the kind if ErinnerungsFlag is set, otherwise the date.
    if (t.state() == State::Insert && !feldIn(t, "ArtIDa").isNull())
        MemoNotizen->setFocus();
    else if (modul_.regeln().ErinnerungsFlag)
        ComboBoxArt->setFocus();
    else
        EditDatum->setFocus();
    ButtonDelAdr->setEnabled(!feldIn(t, "AdresseID").isNull());
    // A BelegID of 0 counts as no document, just like null.
    ButtonDelBeleg->setEnabled(!feldIn(t, "BelegID").isNull() &&
                               feldIn(t, "BelegID").asInteger() > 0);
    ButtonDelUser->setEnabled(!feldIn(t, "BenutzerID").isNull());
}

// Returns true when there is nothing to save, so the same button can serve as "OK" on a row that
// is only displayed. False means the post did not go through and the editor must stay open.
bool TDlgTermin::Speichern() {
    db::Table& t = termine();
    if (!editing())
        return true;
    // This has to happen before the post so that the Mandant is stored with the row. A value
    // already present is kept.
    if (core::switches().TermineGlobal && feldIn(t, "MandantID").isNull())
        feldIn(t, "MandantID").setValue(modul_.dataModule().Mandant.ID);
    if (!ui::postBoundRecord(t))
        return false;
    // The list reads from a table of its own and would go on showing the old row without a
    // refresh.
    if (modul_.TTermineShow->isOpen())
        modul_.TTermineShow->refresh();
    return true;
}

void TDlgTermin::ButtonSpeichernClick() {
    if (Speichern())
        setModalResult(ui::DialogResult::Ok);
}

// Nothing is discarded here: what becomes of an open edit is decided in canClose.
void TDlgTermin::ButtonAbbrechenClick() {
    setModalResult(ui::DialogResult::Cancel);
}

// Returning false keeps the dialog open. An edit without changes is cancelled silently, so the
// user is asked only when input would be lost.
bool TDlgTermin::canClose() {
    db::Table& t = termine();
    if (!editing())
        return true;
    if (!t.modified()) {
        t.cancel();
        return true;
    }
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    // For a new row the window title, set by formShow, supplies the noun, so the question speaks
    // of either a Termin or a Kontakt.
    r.text = t.state() == State::Edit
                 ? QStringLiteral("Änderung speichern?")
                 : QStringLiteral("Neuen ") + windowTitle() + QStringLiteral(" speichern?");
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel};
    switch (ui::dialogs().message(r)) {
        case ui::DialogResult::Yes:
            // If saving fails, the editor stays open with the input still in it.
            if (!Speichern())
                return false;
            // done reads this flag to turn the result of the closing into Ok.
            gespeichert_ = true;
            return true;
        case ui::DialogResult::No:
            t.cancel();
            return true;
        // Cancel, or any other answer, returns to the editor with the edit still open.
        default:
            return false;
    }
}

void TDlgTermin::formClose() {
    // Releasing a pressed button sends toggled, and that handler stops the sound. If the button
    // was not down, no signal is sent.
    ButtonPlay->setChecked(false);
    if (filterAn_)
        modul_.UnfilterTerminBenutzer();
    filterAn_ = false;
}

void TDlgTermin::done(int r) {
    // The flag is reset first because canClose sets it while the base class is closing, and a
    // value left from an earlier attempt would falsify the result. Example: Escape closes with
    // Cancel, the user answers Yes to the question, the row is saved, and the caller receives Ok
    // instead of Cancel.
    gespeichert_ = false;
    Form::done(r);
    // Saved by the close question: the editor closes as after "Speichern".
    if (gespeichert_ && !isVisible())
        setResult(int(ui::DialogResult::Ok));
}

void TDlgTermin::ButtonDeleteClick() {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = QStringLiteral("Diesen Termin wirklich löschen?");
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    if (ui::dialogs().message(r) != ui::DialogResult::Yes)
        return;
    db::Table& t = termine();
    // Pending input is dropped before the delete, so the record is removed as stored and canClose
    // finds no open edit to ask about.
    if (editing())
        t.cancel();
    // Only the deliberate abort is handled here. Other exceptions pass on to the caller.
    try {
        t.deleteRecord();
    } catch (const db::Aborted&) {
        return;  // files are linked to it: the editor stays open
    }
    setModalResult(ui::DialogResult::Ok);
}

// Shared by the two buttons and the plus and minus keys. The end time is stepped in relation to
// the start time, so without a start nothing happens.
void TDlgTermin::ZeitBisSchritt(bool vor) {
    db::Table& t = termine();
    if (!editing() || feldIn(t, "Zeit").isNull())
        return;
    // The namespace must be spelled out: inside the class the bare name finds this method, which
    // takes one argument, and not the free function that does the calculation.
    feldIn(t, "ZeitBis")
        .setValue(calendar::ZeitBisSchritt(feldIn(t, "Zeit").asTime(),
                                           feldIn(t, "ZeitBis").asTime(), vor));
}

void TDlgTermin::TerminArtGewaehlt() {
    if (!editing())
        return;
    // findKey also moves TTerminArten to the chosen kind, which is where ApplyTerminArtDefaults,
    // called without arguments, finds it. If the key is unknown, the row is left unchanged.
    if (!modul_.TTerminArten->findKey({feldIn(termine(), "ArtIDa").value()}))
        return;
    modul_.ApplyTerminArtDefaults();
    // The colour and signal lists are not bound to the row, so they are set again after the
    // defaults.
    listenZeigen();
}

// Built anew for each click, because the start time and an existing reminder decide which entries
// are shown.
QMenu* TDlgTermin::erinnerungsMenue() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenuErinnerung"));
    db::Table& t = termine();
    const QTime zeit = feldIn(t, "Zeit").asTime();
    const bool gesetzt =
        !feldIn(t, "ErinnernDatum").isNull() || !feldIn(t, "ErinnernZeit").isNull();
    using P = ErinnerungsPunkt;
    // The order in this list is the order in the menu.
    for (P p : {P::BeiBeginn, P::HalbeStundeVorher, P::StundeVorher, P::Um9, P::WerktagUm9,
                P::WerktagUm14, P::InHalberStunde, P::Keine}) {
        if (!erinnerungsPunktSichtbar(p, zeit, gesetzt))
            continue;
        // This stands after the visibility check, so no separator is left dangling when the entry
        // to remove the reminder is hidden.
        if (p == P::Keine)
            menu->addSeparator();
        // addAction connects the function directly and not through connectGuarded, so the call is
        // wrapped in ui::guarded here. p is captured by value because the loop variable is gone by
        // the time an entry is chosen.
        menu->addAction(erinnerungsPunktText(p), this,
                        [this, p] { ui::guarded([&] { Erinnerung(p); }); });
    }
    return menu;
}

// The choice has three outcomes, tested in this order: an error text is shown and the row stays as
// it was, a removal clears both fields, and otherwise date and time are written together.
void TDlgTermin::Erinnerung(ErinnerungsPunkt p) {
    db::Table& t = termine();
    if (!editing())
        return;
    const ErinnerungsWahl w = erinnerungWaehlen(p, feldIn(t, "Datum").asDate(),
                                                feldIn(t, "Zeit").asTime(), core::Clock::now());
    if (!w.fehler.isEmpty()) {
        ui::showError(w.fehler);
        return;
    }
    if (w.loeschen) {
        feldIn(t, "ErinnernDatum").clear();
        feldIn(t, "ErinnernZeit").clear();
        return;
    }
    // erinnerung is dereferenced without a check, so erinnerungWaehlen must fill it whenever it
    // reports neither an error nor a removal.
    feldIn(t, "ErinnernDatum").setValue(w.erinnerung->datum);
    feldIn(t, "ErinnernZeit").setValue(w.erinnerung->zeit);
}

// True means the key has been dealt with. The keys go through click(), so they take the same path
// as the mouse and do nothing while the button is disabled.
bool TDlgTermin::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        ButtonSpeichern->click();
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        ButtonAbbrechen->click();
        return true;
    }
    // Plus and minus step the time only while the end time has the focus; elsewhere, in the notes
    // for example, they remain ordinary characters.
    if ((event.key() == Qt::Key_Plus || event.key() == Qt::Key_Minus) && EditZeitBis->hasFocus()) {
        ZeitBisSchritt(event.key() == Qt::Key_Plus);
        return true;
    }
    return false;
}

}  // namespace vx::calendar
