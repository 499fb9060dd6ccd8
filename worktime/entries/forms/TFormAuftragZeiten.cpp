/*
 * Builds the list window over the data module's time-recording table and keeps its hand-made
 * controls in step with the current row. The date, the document group and the position are plain
 * widgets: the table's values are written into them here, and the entry rules read them back
 * through the callbacks in regeln_.auftragZeiten. The constructor makes the controls before it
 * hands out those callbacks, and the destructor takes them away again. Navigator buttons and keys
 * have separate checks that keep day-sheet rows from being edited or deleted here. Printing and
 * the closing run are left to the functions in dienste_.
 */
#include "worktime/entries/forms/TFormAuftragZeiten.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/tools/DateTools.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DialogService.h"
#include "worktime/entries/OffeneZeiten.h"
#include "worktime/entries/ZeiterfassungRegeln.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace vx::worktime {

namespace {

shell::ListFormSettings zeitenSettings() {
    shell::ListFormSettings s;
    s.helpCode = 35400;
    s.objectText = QStringLiteral("diesen Zeiteintrag");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.gridTakes = false;
    s.designSize = {720, 520};
    // The number refers to the column order passed to setGridColumns in the constructor, so it has
    // to be checked when a column is added or moved there.
    s.flexibleColumn = 5;
    return s;
}

const QString kTageszettelHinweis = QStringLiteral(
    "Tageszettel-Zeiten können hier noch nicht bearbeitet werden.\rGehen Sie "
    "dazu in Tageszettelerfassung.");

}  // namespace

// The rules object is kept by reference and written to again in the destructor, so it must outlive
// the window. The services are moved into the window, and an empty one turns its button into a
// click without effect.
TFormAuftragZeiten::TFormAuftragZeiten(ZeiterfassungRegeln& regeln, int mode,
                                       const QString& caption, AuftragZeitenDienste dienste,
                                       QWidget* parent)
    : ListForm(QStringLiteral("TFormAuftragZeiten"),
               regeln.dataModule().dataSource(regeln.dataModule().TZeiterfassung), zeitenSettings(),
               parent),
      regeln_(regeln),
      mode_(mode),
      dienste_(std::move(dienste)) {
    setWindowTitle(caption);
    TDatenModul& dm = regeln.dataModule();
    const core::Switches& sw = core::switches();
    // The entries carry no audit stamps.
    GroupBoxEdit->hide();

    QGridLayout* g =
        addPanelGroup(QStringLiteral(" Erfassung "), QStringLiteral("GroupBoxErfassung"));
    ComboBoxMitarbeiter =
        addLookup(g, 0, 0, QStringLiteral("Mitarbeiter"), QStringLiteral("BenutzerID"),
                  QStringLiteral("ComboBoxMitarbeiter"), dm.dataSource(dm.TBenutzerLink),
                  QStringLiteral("ID"), QStringLiteral("ID;Name"), {});
    g->addWidget(new QLabel(QStringLiteral("Datum"), g->parentWidget()), 1, 0);
    // Not bound to DatumVon. datumUebernehmen carries the text into the field and zeigeDatum
    // writes the field back as text, so code that changes the date elsewhere relies on the
    // dataChanged connection below to be seen here.
    EditDatum = new QLineEdit(g->parentWidget());
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    g->addWidget(EditDatum, 1, 1);
    EditZeitVon = addEdit(g, 2, 0, QStringLiteral("von"), QStringLiteral("ZeitVon"),
                          QStringLiteral("EditZeitVon"));
    EditZeitBis = addEdit(g, 2, 2, QStringLiteral("bis"), QStringLiteral("ZeitBis"),
                          QStringLiteral("EditZeitBis"));
    ButtonKostenstelle = new QToolButton(g->parentWidget());
    ButtonKostenstelle->setObjectName(QStringLiteral("ButtonKostenstelle"));
    ButtonKostenstelle->setText(QStringLiteral("Kostenstelle"));
    // The callback clicks the button instead of calling kostenstelleWaehlen, so this way in also
    // passes through the guarded connection made below.
    ComboBoxKostenstelle =
        addLookup(g, 3, 0, QString(), QStringLiteral("KostenstelleID"),
                  QStringLiteral("ComboBoxKostenstelle"), dm.dataSource(dm.TKostenstellen),
                  QStringLiteral("ID"), QStringLiteral("ID;Bezeichnung"),
                  [this] { ButtonKostenstelle->click(); });
    // addLookup has put a label into this cell even though its text is empty. Deleting the widget
    // takes it out of the grid as well; without that, label and button would lie on top of each
    // other.
    delete g->itemAtPosition(3, 0)->widget();  // the button is the combo's label
    g->addWidget(ButtonKostenstelle, 3, 0);
    ui::connectGuarded(ButtonKostenstelle, &QToolButton::clicked, this,
                       [this] { kostenstelleWaehlen(); });
    // With the switch off EditArbeitsvorgang stays nullptr, so code that uses it must test it
    // first.
    if (sw.System.ArbVorgaenge)
        EditArbeitsvorgang =
            addEdit(g, 4, 0, QStringLiteral("Arbeitsvorgang"), QStringLiteral("ArbeitsvorgangID"),
                    QStringLiteral("EditArbeitsvorgang"));

    QGridLayout* b =
        addPanelGroup(QStringLiteral(" Berechnung "), QStringLiteral("GroupBoxBerechnung"));
    const struct {
        const char *label, *field, *name;
    } berechnet[] = {{"Satz", "StundenSatz", "EditStundenSatz"},
                     {"Zeit", "Zeit", "EditZeit"},
                     {"Wert", "Wert", "EditWert"}};
    // addEdit takes one column for the label and the next for the edit, so 2 * i puts the three
    // pairs at columns 0, 2 and 4.
    for (int i = 0; i < 3; ++i) {
        ui::DbEdit* e = addEdit(b, 0, 2 * i, QString::fromUtf8(berechnet[i].label),
                                QString::fromLatin1(berechnet[i].field),
                                QString::fromLatin1(berechnet[i].name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    EditBeleg = addEdit(b, 1, 0, QStringLiteral("Beleg"), QStringLiteral("Auftrag"),
                        QStringLiteral("EditBeleg"));
    EditBeleg->setReadOnly(true);
    EditBeleg->setFocusPolicy(Qt::NoFocus);
    EditMandantID = addEdit(b, 2, 0, QStringLiteral("Mandant"), QStringLiteral("MandantID"),
                            QStringLiteral("EditMandantID"));
    EditMandantID->setReadOnly(true);
    ComboBoxBelegGruppe = new QComboBox(b->parentWidget());
    ComboBoxBelegGruppe->setObjectName(QStringLiteral("ComboBoxBelegGruppe"));
    // The order of the items carries meaning: index 1 is production, both for the callback given
    // to the rules and for UpdateBelegControls. Where the second item is left out, the index can't
    // become 1 and each entry counts as an order.
    ComboBoxBelegGruppe->addItem(QStringLiteral("Auftrag"));
    if (!sw.EditionSorvanta)
        ComboBoxBelegGruppe->addItem(QStringLiteral("Produktion"));
    b->addWidget(ComboBoxBelegGruppe, 2, 2);
    EditBelegID = addEdit(b, 2, 3, QStringLiteral("Nummer"), QStringLiteral("BelegID"),
                          QStringLiteral("EditBelegID"));
    auto* pos = new QLabel(QStringLiteral("Pos"), b->parentWidget());
    b->addWidget(pos, 2, 5);
    // The labels of the document's parts come and go with them.
    belegLabels_ = {b->itemAtPosition(2, 0)->widget(), b->itemAtPosition(2, 3)->widget(), pos};
    EditPosition = new QLineEdit(b->parentWidget());
    EditPosition->setObjectName(QStringLiteral("EditPosition"));
    b->addWidget(EditPosition, 2, 6);

    ToolButtonSumme = new QToolButton(ToolBar1);
    ToolButtonSumme->setObjectName(QStringLiteral("ToolButtonSumme"));
    ToolButtonSumme->setText(QStringLiteral("Summe"));
    ToolButtonSumme->setToolTip(QStringLiteral("Summe berechnen [Strg-B]"));
    ToolButtonSumme->setVisible(mode_ == 1);
    ToolBar1->addWidget(ToolButtonSumme);
    ToolButton3 = new QToolButton(ToolBar1);
    ToolButton3->setObjectName(QStringLiteral("ToolButton3"));
    ToolButton3->setText(QStringLiteral("Drucken"));
    ToolBar1->addWidget(ToolButton3);
    ButtonSetLogout = new QToolButton(ToolBar1);
    ButtonSetLogout->setObjectName(QStringLiteral("ButtonSetLogout"));
    ButtonSetLogout->setText(QStringLiteral("Abschlußzeit auf Abmeldezeit setzen"));
    ButtonSetLogout->setVisible(mode_ == 3 && sw.System.AnAbMelden);
    ToolBar1->addWidget(ButtonSetLogout);
    ui::connectGuarded(ToolButtonSumme, &QToolButton::clicked, this,
                       [this] { ToolButtonSummeClick(); });
    ui::connectGuarded(ToolButton3, &QToolButton::clicked, this, [this] {
        if (dienste_.listeDrucken)
            dienste_.listeDrucken();
    });
    ui::connectGuarded(ButtonSetLogout, &QToolButton::clicked, this,
                       [this] { ButtonSetLogoutClick(); });
    // The text goes into the field first and is then drawn again from it, so the user sees the
    // date that was really taken. The other way round, the redraw would overwrite the typed text
    // before it was read. Outside an edit the first call does nothing and the second puts the
    // stored date back.
    ui::connectGuarded(EditDatum, &QLineEdit::editingFinished, this, [this] {
        datumUebernehmen();
        zeigeDatum();
    });
    // The connection is kept so that the destructor can end it. A signal without a field is
    // treated like a change of DatumVon, which covers changes that concern more than one field.
    datumAenderung_ =
        connect(dataSource(), &db::DataSource::dataChanged, this, [this](db::Field* f) {
            if (!f || f->fieldName() == QLatin1String("DatumVon"))
                zeigeDatum();
        });
    // Day-sheet rows are edited on the day sheet only.
    DBNavigator->beforeAction = [this](ui::DbNavigator::Button button, bool& handled) {
        // Setting handled keeps the navigator from carrying out its own action. memberKeyDown
        // holds the same check for the keys; a change to one belongs in the other too.
        if ((button == ui::DbNavigator::Delete || button == ui::DbNavigator::Edit) &&
            tageszettelZeile()) {
            tageszettelHinweis();
            handled = true;
            return;
        }
        if (button == ui::DbNavigator::Insert ||
            (button == ui::DbNavigator::Edit && DBGrid->hasFocus()))
            ComboBoxMitarbeiter->setFocus();
    };
    setKeyEdit(ComboBoxMitarbeiter);
    setGridColumns({{"ST", 36, "S/T"},
                    {"DatumVon", 76, "Datum"},
                    {"ZeitVon", 60, "von"},
                    {"ZeitBis", 60, "bis"},
                    {"Zeit", 44, "Zeit"},
                    {"Mitarbeiter", 140, "Mitarbeiter"},
                    {"StundenSatz", 60, "Satz"},
                    {"Wert", 70, "Wert"},
                    {"Beleg", 100, "Beleg"},
                    {"KostenstelleID", 50, "Kost-Nr."},
                    {"Kostenstelle", 120, "Kostenstelle"}});
    finishCreate();
    // Read-only employees browse.
    if (core::NurLesen())
        DBNavigator->setVisibleButtons({ui::DbNavigator::First, ui::DbNavigator::Prior,
                                        ui::DbNavigator::Next, ui::DbNavigator::Last,
                                        ui::DbNavigator::Post, ui::DbNavigator::Cancel,
                                        ui::DbNavigator::Refresh});
    // From here on the rules can call into this window. The callbacks capture the window and read
    // its widgets directly, so they may be set only once the widgets exist and must be gone before
    // the window is.
    regeln_.auftragZeiten.exists = [this] { return true; };
    regeln_.auftragZeiten.dateText = [this] { return EditDatum->text(); };
    regeln_.auftragZeiten.produktion = [this] { return ComboBoxBelegGruppe->currentIndex() == 1; };
    regeln_.auftragZeiten.positionText = [this] { return EditPosition->text(); };
    regeln_.auftragZeiten.updateBelegControls = [this] { UpdateBelegControls(); };
    UpdateBelegControls();
}

// Qt would drop the connection by itself, but only in the QObject base destructor, when the
// members of this class are already gone. It is therefore ended by hand at the start.
TFormAuftragZeiten::~TFormAuftragZeiten() {
    // The data module's source outlives the window.
    disconnect(datumAenderung_);
    regeln_.auftragZeiten = {};
}

// StoredHeight is static, so all modes share one height for the length of the program run; 0 means
// that no window has been closed yet. A stored 480 with a minimum of 500 opens at 500.
void TFormAuftragZeiten::showList() {
    if (StoredHeight > 0)
        resize(width(), qMax(StoredHeight, minimumHeight()));
    zeigeDatum();
    UpdateBelegControls();
    DBGrid->setFocus();
}

void TFormAuftragZeiten::formClose() {
    StoredHeight = height();
}

// Employee and date can be entered only while a new entry is being inserted; in an existing entry
// both stay locked. Without a table the window counts as not inserting.
void TFormAuftragZeiten::stateChanged() {
    const bool inserting = table() && table()->state() == db::State::Insert;
    ComboBoxMitarbeiter->setEnabled(inserting);
    EditDatum->setReadOnly(!inserting);
    UpdateBelegControls();
}

// Switches between two views of the document: the one read-only text, or its separate parts. The
// parts need both an entry in edit and an entry of the active client. An entry of client 2 opened
// while client 1 is active therefore still shows the text.
void TFormAuftragZeiten::UpdateBelegControls() {
    db::Table* t = table();
    const bool editing = isEditing();
    const bool eigener = t && t->isOpen() &&
                         t->fieldByName("MandantID").asInteger() == regeln_.dataModule().Mandant.ID;
    const bool teile = editing && eigener;
    EditBeleg->setVisible(!teile);
    EditMandantID->setVisible(teile && core::switches().System.ZeitGlobal);
    ComboBoxBelegGruppe->setVisible(teile);
    EditBelegID->setVisible(teile);
    EditPosition->setVisible(teile);
    if (belegLabels_[0]) {
        // Element 0 is the client's label and follows the extra condition of EditMandantID.
        // Elements 1 and 2 belong to number and position and follow the parts alone.
        belegLabels_[0]->setVisible(teile && core::switches().System.ZeitGlobal);
        for (int i = 1; i < 3; ++i)
            belegLabels_[i]->setVisible(teile);
    }
    if (!t || !t->isOpen())
        return;
    // These two widgets are unbound, so they are filled from the row by hand, which replaces what
    // was typed into them. A null position gives an empty text, while a stored 0 shows as "0".
    const db::Field& pos = t->fieldByName("BelegPositionID");
    EditPosition->setText(pos.isNull() ? QString() : QString::number(pos.asInteger()));
    // Group 10 selects the production item if the list has one. With two items, 10 gives index 1
    // and another value gives 0; with a single item, 10 also gives 0, so the index never points
    // past the list.
    ComboBoxBelegGruppe->setCurrentIndex(
        t->fieldByName("BelegGruppeID").asInteger() == 10 && ComboBoxBelegGruppe->count() > 1 ? 1
                                                                                              : 0);
}

// Tests one bit of Status, so further bits set in the same value don't change the answer. A
// missing, closed or empty table gives false and the action goes ahead.
bool TFormAuftragZeiten::tageszettelZeile() const {
    db::Table* t = table();
    return t && t->isOpen() && !t->isEmpty() &&
           (t->fieldByName("Status").asInteger() & ZeiterfassungRegeln::kTageszettel);
}

void TFormAuftragZeiten::tageszettelHinweis() const {
    ui::showInformation(kTageszettelHinweis);
}

// Returning true means that the key has been dealt with. The keypad modifier is masked out first,
// so plus and minus on the number block count as plain keys.
bool TFormAuftragZeiten::memberKeyDown(QKeyEvent& event) {
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event.key() == Qt::Key_F7 || event.key() == Qt::Key_F8) && tageszettelZeile()) {
        tageszettelHinweis();
        return true;
    }
    // Bound to mode 1, like the button it stands for.
    if (event.key() == Qt::Key_B && event.modifiers() == Qt::ControlModifier && mode_ == 1) {
        ToolButtonSummeClick();
        return true;
    }
    if (plain && event.key() == Qt::Key_F5 && ComboBoxKostenstelle->hasFocus()) {
        ButtonKostenstelle->click();
        return true;
    }
    if (plain && (event.key() == Qt::Key_Plus || event.key() == Qt::Key_Minus) &&
        EditDatum->hasFocus() && isEditing() && !EditDatum->isReadOnly()) {
        // The typed text is taken over first, so the step starts from what the user sees and not
        // from the older stored date. With the 31st of January typed, plus gives the 1st of
        // February. A date that is still null stays null.
        datumUebernehmen();
        db::Field& datum = table()->fieldByName("DatumVon");
        if (!datum.isNull())
            datum.setAsDate(datum.asDate().addDays(event.key() == Qt::Key_Plus ? 1 : -1));
        zeigeDatum();
        return true;
    }
    return false;
}

void TFormAuftragZeiten::datumUebernehmen() {
    if (!isEditing())
        return;
    db::Field& datum = table()->fieldByName("DatumVon");
    std::optional<QDate> wert;
    if (!datum.isNull())
        wert = datum.asDate();
    // wert goes in with the stored date and comes back as the result. If it comes back empty, the
    // field is cleared, so no date is a valid outcome.
    core::ValidateDateText(EditDatum->text(), wert);
    if (wert)
        datum.setAsDate(*wert);
    else
        datum.clear();
}

// Writes to the edit only. setText doesn't raise editingFinished, so the redraw can't start
// another take-over.
void TFormAuftragZeiten::zeigeDatum() {
    db::Table* t = table();
    if (!t || !t->isOpen())
        return;
    const db::Field& datum = t->fieldByName("DatumVon");
    EditDatum->setText(datum.isNull() ? QString()
                                      : datum.asDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void TFormAuftragZeiten::kostenstelleWaehlen() {
    const std::optional<QString> gewaehlt = ui::catalogue().pick(
        QStringLiteral("KostenstelleWaehlen"), {this, true, {{QStringLiteral("modus"), 0}}});
    // A cancelled pick, an empty result and a text that isn't a number all end up as 0 and change
    // nothing. Outside an edit the list can still be opened, but the choice isn't written.
    const int id = gewaehlt ? gewaehlt->toInt() : 0;
    if (id > 0 && isEditing())
        table()->fieldByName("KostenstelleID").setAsInteger(id);
}

void TFormAuftragZeiten::ToolButtonSummeClick() {
    db::Table* t = table();
    // An open entry is posted first so that its values count in the total. If posting doesn't
    // succeed, no total is shown.
    if (!t || !t->isOpen() || !postPending())
        return;
    const std::optional<ZeitSummeWerte> summe = ZeitSumme(*t);
    if (summe)
        ui::showInformation(ZeitSummeText(*summe, regeln_.dataModule().Mandant.NachKommaWaehrung));
}

void TFormAuftragZeiten::ButtonSetLogoutClick() {
    // The run covers all open order times and not just the current row, so it starts only after a
    // yes.
    if (!ui::askYesNo(QStringLiteral("Alle offenen Auftragszeiten auf die Anfangeszeit eines "
                                     "neuen Jobs oder die Abmeldezeit der Benutzer setzen?")))
        return;
    if (dienste_.abschlussZeiten)
        dienste_.abschlussZeiten();
}

}  // namespace vx::worktime
