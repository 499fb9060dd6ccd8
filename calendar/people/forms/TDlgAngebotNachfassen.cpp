/*
 * Lets the user put off or complete an offer's follow-up task and write a new contact, while
 * AngebotNachfassen holds the tables and does the saving. The constructor builds and binds the
 * controls; zeigen() then sets what may be edited and shows the window without waiting. The day
 * count travels from EditTage through tageGeaendert() into the data object, which hands back the
 * new date, and knoepfe() derives the state of the owner and contact person buttons from the
 * records. Saves run through speichern(), so a failed one leaves the dialog open. The close
 * question is AskSave(), and formClose() drops what is still being edited.
 */
#include "calendar/people/forms/TDlgAngebotNachfassen.h"

#include "calendar/people/AngebotNachfassen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbText.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace vx::calendar {

namespace {

db::Field& nfWert(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// The employee list is filtered while it is open only, on a cursor of its own, so the owner
// shown stays readable and the employee table's view stays as its owner set it.
class NachfassBenutzerCombo final : public ui::DbLookupComboBox {
public:
    NachfassBenutzerCombo(db::Table* liste, QWidget* parent)
        : DbLookupComboBox(parent), liste_(liste) {}
    // The order mirrors hidePopup(): the filter is on before the base class opens the list and
    // comes off only after it has closed it, so the rows do not change under an open list.
    void showPopup() override {
        filtern(true);
        DbLookupComboBox::showPopup();
    }
    void hidePopup() override {
        DbLookupComboBox::hidePopup();
        filtern(false);
    }

private:
    // The table is null when the data module has no employee table, and it stays closed until
    // formShow() opens it; both cases leave the combo as it is. The reload follows each switch
    // because the rows read before belong to the other filter state.
    void filtern(bool an) {
        if (!liste_ || !liste_->isOpen())
            return;
        liste_->setFiltered(an);
        reloadList();
    }
    db::Table* liste_;
};

// Hands the widget back with its own type, so that creating, naming and assigning fit into one
// expression.
template <class W>
W* nfNamed(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

// One static point serves every instance: formClose() writes through the reference and the next
// constructor reads it. Until a dialog has been closed it is (10, 10).
QPoint& TDlgAngebotNachfassen::gemerktePosition() {
    static QPoint position(10, 10);
    return position;
}

TDlgAngebotNachfassen::TDlgAngebotNachfassen(AngebotNachfassen& daten, QWidget* parent)
    : Form(QStringLiteral("TDlgAngebotNachfassen"), parent), daten_(daten) {
    setWindowTitle(QStringLiteral("Angebot nachfassen"));
    setHelpCode(91220);
    setKeyPreview(true);
    db::DataSource* aufgabe = daten_.DSAufgabe();
    db::DataSource* kontakt = daten_.DSTermNeu();
    // The label is created as a child of the dialog; adding it to a group box's layout later makes
    // Qt move it under that box. The same holds for the buttons from knopf.
    const auto text = [this](db::DataSource* s, const char* name, const char* field) {
        auto* t = nfNamed(new ui::DbText(this), name);
        t->setDataSource(s);
        t->setDataField(QString::fromLatin1(field));
        return t;
    };
    const auto knopf = [this](const char* name, const QString& caption,
                              const char* hint = nullptr) {
        auto* b = nfNamed(new QPushButton(caption, this), name);
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    auto* column = new QVBoxLayout(this);
    DBGridTerm = nfNamed(new ui::DbGrid(this), "DBGridTerm");
    DBGridTerm->setReadOnly(true);
    DBGridTerm->setDataSource(daten_.DSTerm());
    DBGridTerm->setGridLayout({
        {QStringLiteral("DatumGrid"), 100, true, ui::ColumnAlignment::Left,
         QStringLiteral("Datum")},
        {QStringLiteral("Zeit"), 55, true, ui::ColumnAlignment::Left, QStringLiteral("Zeit")},
        {QStringLiteral("TerminKontakt"), 30, true, ui::ColumnAlignment::Center,
         QStringLiteral("T/K")},
        {QStringLiteral("ArtIDa"), 40, true, ui::ColumnAlignment::Left, QStringLiteral("Art")},
        {QStringLiteral("BenutzerName"), 110, true, ui::ColumnAlignment::Left,
         QStringLiteral("Mitarbeiter")},
        {QStringLiteral("Ansprechpartner"), 130, true, ui::ColumnAlignment::Left,
         QStringLiteral("Ansprechpartner")},
        {QStringLiteral("Notizen"), 240, true, ui::ColumnAlignment::Left,
         QStringLiteral("Notizen")},
    });
    // A row of the offer shows in the menu colours while the list has not the focus.
    DBGridTerm->setCellStyler([this](int row, int, bool selected, bool focused) {
        ui::CellStyle s;
        // A default style leaves the cell to the grid. That covers unselected rows, and the whole
        // list while it has the focus.
        if (!selected || focused || DBGridTerm->hasFocus())
            return s;
        // A row without a document, where BelegID is 0, negative or not a number (toInt() then
        // gives 0), stays plain too; a BelegID of 17 gets the highlight colours.
        if (DBGridTerm->cursorModel()->value(row, QStringLiteral("BelegID")).toInt() <= 0)
            return s;
        const QPalette p = QApplication::palette();
        s.background = p.color(QPalette::Highlight);
        s.foreground = p.color(QPalette::HighlightedText);
        return s;
    });
    column->addWidget(DBGridTerm, 1);

    auto* task =
        nfNamed(new QGroupBox(QStringLiteral("Nachfass-Aufgabe"), this), "GroupBoxAufgabe");
    auto* tg = new QGridLayout(task);
    TextDatum = text(aufgabe, "TextDatum", "Datum");
    tg->addWidget(new QLabel(QStringLiteral("geplant für"), task), 0, 0);
    tg->addWidget(TextDatum, 0, 1);
    MemoBeschreibung = nfNamed(new ui::DbMemo(task), "MemoBeschreibung");
    MemoBeschreibung->setDataSource(aufgabe);
    MemoBeschreibung->setDataField(QStringLiteral("Beschreibung"));
    tg->addWidget(MemoBeschreibung, 1, 0, 1, 4);
    // The choice lists active appointment employees on a cursor of its own: the employee
    // table's view stays as its owner set it.
    if (db::Table* b = daten_.dataModule().TBenutzer) {
        // A second table object on the same database, folder and table name has its own position
        // and filter. The expression is only prepared here; NachfassBenutzerCombo switches it on
        // and off.
        benutzer_ =
            std::make_unique<db::Table>(b->database(), QStringLiteral("TBenutzerNachfassen"));
        benutzer_->setFolder(b->folder());
        benutzer_->setTableName(b->tableName());
        benutzer_->setFilter(QStringLiteral("Aktiv=1 and TerminBenutzer=1"));
        benutzerQuelle_ = new db::DataSource(benutzer_.get(), this);
    }
    ComboBoxBenutzer =
        nfNamed(new NachfassBenutzerCombo(benutzer_.get(), task), "ComboBoxBenutzer");
    ComboBoxBenutzer->setDataSource(aufgabe);
    ComboBoxBenutzer->setDataField(QStringLiteral("BenutzerID"));
    // Without an employee table there is no list to choose from, but the combo stays bound to
    // BenutzerID.
    if (benutzerQuelle_) {
        ComboBoxBenutzer->setListSource(benutzerQuelle_);
        ComboBoxBenutzer->setKeyField(QStringLiteral("ID"));
        ComboBoxBenutzer->setListFields(QStringLiteral("ID;Name"));
    }
    TextBenutzer = text(aufgabe, "TextBenutzer", "BenutzerName");
    ButtonEigen = knopf("ButtonEigen", QStringLiteral("Eigene Aufgabe"));
    ButtonDelUser = knopf("ButtonDelUser", QStringLiteral("X"), "Mitarbeiter-Zuordnung entfernen");
    tg->addWidget(new QLabel(QStringLiteral("Aufgabe für"), task), 2, 0);
    tg->addWidget(ComboBoxBenutzer, 2, 1);
    tg->addWidget(TextBenutzer, 2, 2);
    auto* owner = new QHBoxLayout;
    owner->addWidget(ButtonEigen);
    owner->addWidget(ButtonDelUser);
    tg->addLayout(owner, 2, 3);
    EditTage = nfNamed(new QLineEdit(task), "EditTage");
    EditTage->setValidator(new QIntValidator(0, 360, EditTage));
    EditTage->setMaxLength(3);
    EditNeuesDatum = nfNamed(new QLineEdit(task), "EditNeuesDatum");
    EditNeuesDatum->setReadOnly(true);
    // The date is a result of the day count and never typed, so the tab order passes over the
    // field.
    EditNeuesDatum->setFocusPolicy(Qt::NoFocus);
    ButtonKalender = knopf("ButtonKalender", QStringLiteral("Kalender"));
    EditTage->setMaximumWidth(60);
    EditNeuesDatum->setMinimumWidth(280);
    auto* days = new QHBoxLayout;
    days->addWidget(EditTage);
    days->addWidget(EditNeuesDatum, 1);
    days->addWidget(ButtonKalender);
    tg->addWidget(new QLabel(QStringLiteral("aufschieben um Tage"), task), 3, 0);
    tg->addLayout(days, 3, 1, 1, 3);
    column->addWidget(task);

    GroupBoxKontakt = nfNamed(new QGroupBox(QStringLiteral("Neuer Kontakt zum Angebot"), this),
                              "GroupBoxKontakt");
    auto* kg = new QGridLayout(GroupBoxKontakt);
    EditZeit = nfNamed(new ui::DbEdit(GroupBoxKontakt), "EditZeit");
    EditZeit->setDataSource(kontakt);
    EditZeit->setDataField(QStringLiteral("Zeit"));
    EditZeitBis = nfNamed(new ui::DbEdit(GroupBoxKontakt), "EditZeitBis");
    EditZeitBis->setDataSource(kontakt);
    EditZeitBis->setDataField(QStringLiteral("ZeitBis"));
    ButtonZeit = knopf("ButtonZeit", QStringLiteral("Anfangszeit setzen"));
    ButtonZeitBis = knopf("ButtonZeitBis", QStringLiteral("Endzeit setzen"));
    kg->addWidget(new QLabel(QStringLiteral("von"), GroupBoxKontakt), 0, 0);
    kg->addWidget(EditZeit, 0, 1);
    kg->addWidget(ButtonZeit, 0, 2);
    kg->addWidget(new QLabel(QStringLiteral("bis"), GroupBoxKontakt), 0, 3);
    kg->addWidget(EditZeitBis, 0, 4);
    kg->addWidget(ButtonZeitBis, 0, 5);
    ButtonAnsprechpartnerID = knopf("ButtonAnsprechpartnerID", QStringLiteral("Ansprechpart."));
    EditAnsprechpartner = text(kontakt, "EditAnsprechpartner", "Ansprechpartner");
    // The text needs the focus although nothing can be typed into it: formKeyDown() takes F5 only
    // while it has the focus, and the event filter waits for its Delete key.
    EditAnsprechpartner->setFocusPolicy(Qt::StrongFocus);
    EditAnsprechpartner->installEventFilter(this);
    ButtonAnsprechpartner =
        knopf("ButtonAnsprechpartner", QStringLiteral("Ansprechpartner auswählen [F5]"));
    ButtonDelAns =
        knopf("ButtonDelAns", QStringLiteral("X"), "Ansprechpartner-Zuordnung entfernen");
    kg->addWidget(ButtonAnsprechpartnerID, 1, 0);
    kg->addWidget(EditAnsprechpartner, 1, 1, 1, 3);
    kg->addWidget(ButtonAnsprechpartner, 1, 4);
    kg->addWidget(ButtonDelAns, 1, 5);
    MemoNotizen = nfNamed(new ui::DbMemo(GroupBoxKontakt), "MemoNotizen");
    MemoNotizen->setDataSource(kontakt);
    MemoNotizen->setDataField(QStringLiteral("Notizen"));
    kg->addWidget(MemoNotizen, 2, 0, 1, 6);
    column->addWidget(GroupBoxKontakt);

    auto* buttons = new QHBoxLayout;
    ButtonAufschieben = knopf("ButtonAufschieben", QStringLiteral("Aufschieben"), "[F2]");
    ButtonErledigt = knopf("ButtonErledigt", QStringLiteral("Erledigt"));
    ButtonAbbrechen =
        knopf("ButtonAbbrechen", QStringLiteral("Abbrechen"), "Bearbeitung abbrechen [Esc]");
    buttons->addStretch();
    for (QPushButton* b : {ButtonAufschieben, ButtonErledigt, ButtonAbbrechen})
        buttons->addWidget(b);
    column->addLayout(buttons);

    ui::connectGuarded(ButtonAufschieben, &QPushButton::clicked, this,
                       &TDlgAngebotNachfassen::Aufschieben);
    ui::connectGuarded(ButtonErledigt, &QPushButton::clicked, this,
                       &TDlgAngebotNachfassen::Erledigt);
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       &TDlgAngebotNachfassen::Abbrechen);
    ui::connectGuarded(ButtonKalender, &QPushButton::clicked, this,
                       &TDlgAngebotNachfassen::KalenderClick);
    for (QPushButton* b : {ButtonAnsprechpartnerID, ButtonAnsprechpartner})
        ui::connectGuarded(b, &QPushButton::clicked, this,
                           &TDlgAngebotNachfassen::AnsprechpartnerWaehlen);
    // textChanged also reports text set by code, so the number that KalenderClick() writes updates
    // the date in the same way as typing does.
    ui::connectGuarded(EditTage, &QLineEdit::textChanged, this,
                       &TDlgAngebotNachfassen::tageGeaendert);
    ui::connectGuarded(ButtonEigen, &QPushButton::clicked, this, [this] {
        if (daten_.aufgabeInBearbeitung())
            nfWert(daten_.TAufgabe(), "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
        knoepfe();
    });
    ui::connectGuarded(ButtonDelUser, &QPushButton::clicked, this, [this] {
        if (daten_.aufgabeInBearbeitung())
            nfWert(daten_.TAufgabe(), "BenutzerID").clear();
        knoepfe();
    });
    ui::connectGuarded(ButtonDelAns, &QPushButton::clicked, this, [this] {
        if (daten_.kontaktInBearbeitung())
            nfWert(daten_.TTermNeu(), "AnsprechpartnerID").clear();
        knoepfe();
    });
    const struct {
        QPushButton* button;
        const char* field;
    } zeiten[] = {{ButtonZeit, "Zeit"}, {ButtonZeitBis, "ZeitBis"}};
    // The field name is copied into a local pointer for the lambda, because the array ends with
    // the constructor. The pointer itself stays valid since it refers to a string literal.
    for (const auto& z : zeiten) {
        const char* field = z.field;
        ui::connectGuarded(z.button, &QPushButton::clicked, this, [this, field] {
            if (daten_.kontaktInBearbeitung())
                nfWert(daten_.TTermNeu(), field).setValue(core::Clock::now().time());
        });
    }
    // A notice without a field is treated as a possible change of owner. Edits to other fields,
    // such as Beschreibung, do not touch the buttons.
    if (db::DataSource* s = daten_.DSAufgabe())
        connect(s, &db::DataSource::dataChanged, this, [this](db::Field* f) {
            if (!f || f->fieldName() == u"BenutzerID")
                knoepfe();
        });
    ComboBoxBenutzer->installEventFilter(this);
    TextBenutzer->installEventFilter(this);
    resize(720, 560);
    // Comes after the connections and after both line edits exist, as it writes to them.
    setTage(daten_.tage());
    // The remembered place where it still fits the whole desktop.
    QRect desktop;
    // The union spans all screens: two of 1920 x 1080 side by side give 3840 x 1080. The size is
    // set before this, because width() takes part in the check of the position.
    for (QScreen* s : QGuiApplication::screens())
        desktop = desktop.united(s->geometry());
    move(NachfassPosition(pos(), gemerktePosition(), width(), desktop));
}

TDlgAngebotNachfassen::~TDlgAngebotNachfassen() {
    // The employee list's source goes before its cursor.
    ComboBoxBenutzer->setListSource(nullptr);
    // Deleted by hand because members are destroyed before the QObject base deletes its children;
    // left to the base, the source would outlive benutzer_, the table it was made for. Deleting it
    // also takes it off the child list, so it is not deleted twice, and null is allowed.
    delete benutzerQuelle_;
}

// The field shows what the data object kept, read back through tage(), and not the argument
// itself.
void TDlgAngebotNachfassen::setTage(int tage) {
    daten_.setTage(tage);
    EditTage->setText(QString::number(daten_.tage()));
    // QLineEdit sends textChanged only when the text really differs, so this call refreshes the
    // date when the number was already there.
    tageGeaendert();
}

// Unreadable text counts as 0 days for the data but shows no date, which sets it apart from a
// typed 0. For example, "14" passes on 14 and shows the resulting date, while an empty field
// passes on 0 and empties EditNeuesDatum.
void TDlgAngebotNachfassen::tageGeaendert() {
    bool ok = false;
    const int tage = EditTage->text().toInt(&ok);
    daten_.setTage(ok ? tage : 0);
    EditNeuesDatum->setText(ok ? NachfassDatumText(daten_.neuesDatum()) : QString());
}

// Has to run after each change of owner, contact person or editing state. The editing test stands
// first in each condition, so a field is read only while its record is being edited. ButtonDelAns
// goes by the name shown, although its click clears AnsprechpartnerID.
void TDlgAngebotNachfassen::knoepfe() {
    const bool aufgabe = daten_.aufgabeInBearbeitung();
    const bool kontakt = daten_.kontaktInBearbeitung();
    ButtonDelUser->setEnabled(aufgabe && nfWert(daten_.TAufgabe(), "BenutzerID").asInteger() > 0);
    ButtonEigen->setEnabled(aufgabe);
    ButtonDelAns->setEnabled(kontakt &&
                             !nfWert(daten_.TTermNeu(), "Ansprechpartner").asString().isEmpty());
}

void TDlgAngebotNachfassen::zeigen(bool editierbar) {
    // Kept because Aufschieben() and Erledigt() are public and check it themselves, whatever the
    // state of their buttons.
    editierbar_ = editierbar;
    ui::colorEditControls(this, editierbar);
    GroupBoxKontakt->setVisible(editierbar);
    for (QPushButton* b : {ButtonAufschieben, ButtonErledigt, ButtonKalender})
        b->setEnabled(editierbar);
    EditTage->setEnabled(editierbar);
    MemoBeschreibung->setReadOnly(!editierbar);
    knoepfe();
    // Beside a modal editor the dialog belongs to the editor's window, or the editor's
    // modality would block every key and click meant for it.
    winId();
    // The winId() call has created the native window, so windowHandle() is available even before
    // the first showing. The last test keeps the dialog from becoming its own parent, and the link
    // is made before show() so that it already holds when the window appears.
    if (QWindow* modal = QGuiApplication::modalWindow();
        modal && windowHandle() && modal != windowHandle())
        windowHandle()->setTransientParent(modal);
    show();
    raise();
    activateWindow();
}

// The private employee table opens only while the owner's TBenutzer is open and is read anew at
// each showing. If benutzer_ exists, TBenutzer was there at construction, which is why it is used
// without a null test.
void TDlgAngebotNachfassen::formShow() {
    if (benutzer_ && !benutzer_->isOpen() && daten_.dataModule().TBenutzer->isOpen())
        benutzer_->open();
    if (benutzer_ && benutzer_->isOpen())
        benutzer_->refresh();
    knoepfe();
    EditTage->setFocus();
}

// Runs the step and turns its exceptions into false. db::Aborted ends it without a message, while
// other standard exceptions show their text. The buttons are then set again, as the failed step
// may have left the records in another state; after a success the caller decides about closing.
template <class F>
bool TDlgAngebotNachfassen::speichern(F&& schritt) {
    try {
        schritt();
        return true;
    } catch (const db::Aborted&) {
    } catch (const std::exception& e) {
        ui::showError(QString::fromUtf8(e.what()));
    }
    knoepfe();
    return false;
}

void TDlgAngebotNachfassen::Aufschieben() {
    if (!editierbar_ || !daten_.aufgabeInBearbeitung())
        return;
    // Pending input reaches its field first.
    ButtonAufschieben->setFocus();
    // The result is set only after a successful save; otherwise the dialog stays open with the
    // input for another try.
    if (speichern([this] { daten_.Aufschieben(); }))
        setModalResult(ui::DialogResult::Ok);
}

// Two things can keep the dialog open: an exception, which speichern() turns into false, and
// Erledigen() itself returning false. Hence the separate flag beside the return value.
void TDlgAngebotNachfassen::Erledigt() {
    if (!editierbar_ || !daten_.aufgabeInBearbeitung())
        return;
    // Takes the focus out of the field being typed in, as Aufschieben() does; any control other
    // than the input fields would serve.
    ButtonAufschieben->setFocus();
    bool fertig = false;
    if (speichern([this, &fertig] { fertig = daten_.Erledigen(); }) && fertig)
        setModalResult(ui::DialogResult::Ok);
}

// Discards without asking. The data goes first: once the task is no longer being edited, AskSave()
// returns true at once and puts no question.
void TDlgAngebotNachfassen::Abbrechen() {
    daten_.abbrechen();
    setModalResult(ui::DialogResult::Cancel);
}

void TDlgAngebotNachfassen::KalenderClick() {
    EditTage->setFocus();
    const QDate heute = core::Clock::today();
    QVariantHash args;
    // The calendar gets a preset only from today onwards; with an earlier date the argument is
    // left out.
    if (daten_.neuesDatum() >= heute)
        args.insert(QStringLiteral("datum"), daten_.neuesDatum());
    const std::optional<QString> gewaehlt =
        ui::catalogue().pick(QStringLiteral("KalenderDatumWaehlen"), {ButtonKalender, true, args});
    if (!gewaehlt)
        return;
    // The picker answers with text, and only day, month and four-digit year separated by dots are
    // accepted; anything else changes nothing.
    const QDate datum = QDate::fromString(*gewaehlt, QStringLiteral("dd.MM.yyyy"));
    if (!datum.isValid())
        return;
    if (!daten_.datumWaehlen(datum)) {
        ui::showError(QString());
        return;
    }
    // The day count comes from the data object after it has taken the date. Writing it here sets
    // off tageGeaendert(), which fills in the new date.
    EditTage->setText(QString::number(daten_.tage()));
}

// Reached from two buttons and from F5, so the flag turns away a second call while the picker is
// still open. A contact without an address ends with a message, because the picker is given that
// address.
void TDlgAngebotNachfassen::AnsprechpartnerWaehlen() {
    if (ansprechpartnerWahl_ || !daten_.kontaktInBearbeitung())
        return;
    db::Table& k = daten_.TTermNeu();
    if (nfWert(k, "AdresseID").asInteger() <= 0) {
        ui::showError(QStringLiteral("Dieser Kontakt ist keiner Adresse zugeordnet!"));
        return;
    }
    ansprechpartnerWahl_ = true;
    const std::optional<QString> id = ui::catalogue().pick(
        QStringLiteral("AnsprechpartnerWaehlen"),
        {ButtonAnsprechpartner,
         true,
         {{QStringLiteral("adresseId"), nfWert(k, "AdresseID").asInteger()},
          {QStringLiteral("ansprechpartnerId"), nfWert(k, "AnsprechpartnerID").asInteger()}}});
    ansprechpartnerWahl_ = false;
    // Editing is tested again since it may have ended while the picker was open. A cancelled
    // choice or an ID of 0 keeps the present contact person.
    if (id && id->toInt() > 0 && daten_.kontaktInBearbeitung())
        nfWert(k, "AnsprechpartnerID").setValue(id->toInt());
    knoepfe();
}

// Returns true when the dialog may close. Pending input is brought into the records first, or a
// last typed change would be missed by the tests below. An unmodified task with no contact notes
// is discarded without a question; times or a contact person entered alone do not raise it.
bool TDlgAngebotNachfassen::AskSave() {
    if (!daten_.aufgabeInBearbeitung())
        return true;
    ButtonAbbrechen->setFocus();
    daten_.eingabenUebernehmen();
    const bool notizen = daten_.kontaktHatNotizen();
    if (!daten_.TAufgabe().modified() && !notizen) {
        daten_.abbrechen();
        return true;
    }
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = NachfassFrage(daten_.tage(), notizen);
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel};
    switch (ui::dialogs().message(r)) {
        case ui::DialogResult::Yes:
            // With 7 days entered, Yes puts the task off; with 0 it goes to SaveAll(). A failed
            // save returns false, so the dialog stays open.
            return speichern([this] {
                if (daten_.tage() >= 1)
                    daten_.Aufschieben();
                else
                    daten_.SaveAll();
            });
        case ui::DialogResult::No:
            daten_.abbrechen();
            return true;
        // Cancel, or any other answer, keeps the dialog open and the edits untouched.
        default:
            return false;
    }
}

bool TDlgAngebotNachfassen::canClose() {
    return AskSave();
}

// Drops whatever is still being edited, closes the private employee table so that formShow() opens
// it afresh, and stores the position for the next instance.
void TDlgAngebotNachfassen::formClose() {
    daten_.abbrechen();
    if (benutzer_)
        benutzer_->close();
    gemerktePosition() = pos();
}

// Keys with a modifier, such as Shift+F2, are left to others. F2 goes through click(), which does
// nothing on a disabled button, so the key cannot do more than the mouse.
bool TDlgAngebotNachfassen::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_F2) {
        ButtonAufschieben->click();
        return true;
    }
    if (event.key() == Qt::Key_F5 && EditAnsprechpartner->hasFocus()) {
        AnsprechpartnerWaehlen();
        return true;
    }
    return false;
}

// Makes Delete work like the matching X button. With that button disabled there is nothing to
// remove, and the key goes on to the base class; otherwise it is swallowed, so the control does
// not react to it as well.
bool TDlgAngebotNachfassen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (watched == EditAnsprechpartner && ButtonDelAns->isEnabled()) {
            ButtonDelAns->click();
            return true;
        }
        if ((watched == ComboBoxBenutzer || watched == TextBenutzer) &&
            ButtonDelUser->isEnabled()) {
            ButtonDelUser->click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

}  // namespace vx::calendar
