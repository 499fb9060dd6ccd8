/*
 * Maintains the order types in a list window and offers a small grid dialog for picking one. Both
 * work on the order module's shared type table, so moving in either moves its current record. The
 * chosen key is kept in the one string behind GewaehlterAuftragsTyp, which is cleared at the start
 * so that an empty string means nothing was chosen. The list window also owns two filtered views
 * of the forms table, opened in showList and closed in formClose.
 */
#include "production/orders/forms/TFormAuftragsTypen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "production/orders/TDatenModulAuftrag.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vx::production {

namespace {

shell::ListFormSettings auftragsTypenSettings() {
    shell::ListFormSettings s;
    s.helpCode = 9560;
    s.objectText = QStringLiteral("diesen Auftrags-Typ");
    s.saveQuestionNew = QStringLiteral("Neuen Auftrags-Typ speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {620, 560};
    return s;
}

// Builds a second table object on the same folder and table as TFormulare, with a filter of its
// own: typ 5 gives "TypID=5". TFormulare's own filter and current record stay untouched. The table
// is returned closed; showList opens it.
std::unique_ptr<db::Table> formularListe(TDatenModul& dm, const char* name, int typ) {
    auto t = std::make_unique<db::Table>(*dm.database(), QString::fromLatin1(name));
    t->setFolder(dm.TFormulare->folder());
    t->setTableName(dm.TFormulare->tableName());
    t->setFilter(QStringLiteral("TypID=%1").arg(typ));
    t->setFiltered(true);
    return t;
}

struct Ausgabe {
    const char* formular;
    const char* wofuer;
};
// The order is tied to the database fields: entry 0 belongs to Formular1 and Druck1, entry 4 to
// Formular5 and Druck5. Moving an entry would put its caption on another output's stored values.
constexpr Ausgabe kAusgaben[5] = {{"Bestätigung", "(Kunde)"},
                                  {"Tasche", "(Werkstatt)"},
                                  {"Korrekturbestätigung", "(Kunde nach Probe)"},
                                  {"Korrekturtasche", "(Werkstatt bei Änderung)"},
                                  {"Etikett", "(Ware)"}};

}  // namespace

// One string for the whole program, handed out by reference. The next opening of either window
// clears it, so a caller that needs the key longer must copy it.
QString& GewaehlterAuftragsTyp() {
    static QString typ;
    return typ;
}

// DatenModul() is dereferenced already in the initialiser list, so the data module must exist
// before this window is built.
TFormAuftragsTypen::TFormAuftragsTypen(TDatenModulAuftrag& auftrag, FormulareFilter filter,
                                       QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormAuftragsTypen"), auftrag.DSAuftragsTypen.get(),
                      auftragsTypenSettings(), parent),
      TFormulareAT(formularListe(*DatenModul(), "TFormulareAT", 5)),
      TFormulareETT(formularListe(*DatenModul(), "TFormulareETT", 4)),
      auftrag_(auftrag),
      filter_(std::move(filter)),
      dsFormulareAT_(std::make_unique<db::DataSource>(TFormulareAT.get())),
      dsFormulareETT_(std::make_unique<db::DataSource>(TFormulareETT.get())) {
    setWindowTitle(QStringLiteral("Auftrag-Typen"));
    TDatenModul& dm = *DatenModul();
    QGridLayout* g = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    EditIDa = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                      QStringLiteral("EditIDa"), true);
    addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    addEdit(g, 2, 0, QStringLiteral("Drucktext"), QStringLiteral("Drucktext"),
            QStringLiteral("EditDrucktext"));
    db::DataSource* dokumente = dm.dataSource(dm.TFormulare);
    db::DataSource* druck = dm.dataSource(dm.TDruck);
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        // The first output chooses from TFormulare itself, the second to fourth from the view with
        // TypID 5, and the fifth from the view with TypID 4.
        db::DataSource* formulare =
            i == 0 ? dokumente : (i == 4 ? dsFormulareETT_.get() : dsFormulareAT_.get());
        // Output i takes grid row 3 + i, with the form on the left and the printer field on the
        // right. The last one, i = 4, fills row 7, so the next-number field starts at row 8;
        // another output would need the rows below moved.
        ComboFormular[i] =
            addLookup(g, 3 + i, 0, QString::fromUtf8(kAusgaben[i].formular),
                      QStringLiteral("Formular") + n, QStringLiteral("ComboBoxFormular") + n,
                      formulare, QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"), [] {});
        ComboDruck[i] =
            addLookup(g, 3 + i, 2, QString::fromUtf8(kAusgaben[i].wofuer),
                      QStringLiteral("Druck") + n, QStringLiteral("ComboBoxDruck") + n, druck,
                      QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"), [] {});
    }
    addEdit(g, 8, 0, QStringLiteral("nächste Nummer"), QStringLiteral("NummerAuftrag"),
            QStringLiteral("EditNummerAuftrag"));
    auto* hinweis =
        new QLabel(QStringLiteral("(sofern Aufträge diesen Typs eine laufende Nummer benötigen)"),
                   g->parentWidget());
    g->addWidget(hinweis, 8, 2, 1, 2);
    CheckBoxPreiseDoppelt = addCheck(
        g, 9, 0, QStringLiteral("zwei Einzelpreis-Felder in Angebot, Auftrag und Produktion"),
        QStringLiteral("PreiseDoppelt"), QStringLiteral("CheckBoxPreiseDoppelt"));
    // QCheckBox emits clicked for user action but not for setChecked, so showing another record
    // does not run the handler.
    ui::connectGuarded(CheckBoxPreiseDoppelt, &QCheckBox::clicked, this,
                       [this] { preiseDoppeltGeklickt(); });
    setKeyEdit(EditIDa);
    setGridColumns({{"IDa", 60, "Kennung"}, {"Bezeichnung", 260, "Bezeichnung"}});
    finishCreate();
}

TFormAuftragsTypen::~TFormAuftragsTypen() = default;

// Drops an earlier choice first, so leaving the window without one yields an empty key. The
// caller's filter hook is optional, and the closing stateChanged gives the key field its first
// read-only state.
void TFormAuftragsTypen::showList() {
    GewaehlterAuftragsTyp().clear();
    for (db::Table* t : {TFormulareAT.get(), TFormulareETT.get()})
        if (!t->isOpen())
            t->open();
    if (filter_.dokumentFormulare)
        filter_.dokumentFormulare();
    stateChanged();
}

// Counterpart of showList: closes both views and runs the caller's reset hook if there is one, so
// a filter set for this window can be taken back.
void TFormAuftragsTypen::formClose() {
    for (db::Table* t : {TFormulareAT.get(), TFormulareETT.get()})
        t->close();
    if (filter_.zuruecksetzen)
        filter_.zuruecksetzen();
}

// The key can be typed only while a new type is being inserted. In every other state, and without
// a table, the field is read-only, so an existing type keeps its key.
void TFormAuftragsTypen::stateChanged() {
    const db::Table* t = table();
    EditIDa->setReadOnly(!t || t->state() != db::State::Insert);
}

// During Insert the click stands. During Edit it is undone and the user is told: a type stored
// with false that was just ticked goes back to false.
void TFormAuftragsTypen::preiseDoppeltGeklickt() {
    db::Table* t = table();
    // The prices of existing documents were entered for the type as it was.
    if (!t || t->state() != db::State::Edit)
        return;
    db::Field& f = t->fieldByName("PreiseDoppelt");
    // Only this field returns to its value from before the edit; the other pending changes of the
    // record are kept.
    f.setValue(f.oldValue());
    // Holds back the box's signals while it is set to match the field, so that listeners do not
    // take the correction for a new entry.
    const QSignalBlocker still(CheckBoxPreiseDoppelt);
    CheckBoxPreiseDoppelt->setChecked(f.asBoolean());
    ui::showError(QStringLiteral("Dieses Feld kann nicht nachträglich geändert werden!"));
}

TDlgAuftragsTyp::TDlgAuftragsTyp(TDatenModulAuftrag& auftrag, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgAuftragsTyp"), parent), auftrag_(auftrag) {
    setWindowTitle(QStringLiteral(" Auftrags-Typ auswählen"));
    setHelpCode(81700);
    setKeyPreview(true);
    DBGrid = new ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    // The grid is for choosing only; the type table behind it is shared with the list window.
    DBGrid->setReadOnly(true);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setDataSource(auftrag.DSAuftragsTypen.get());
    ui::GridLayout spalten;
    for (const auto& [feld, breite] :
         {std::pair{QStringLiteral("IDa"), 60}, std::pair{QStringLiteral("Bezeichnung"), 220}}) {
        ui::ColumnLayout c;
        c.fieldName = feld;
        c.width = breite;
        spalten << c;
    }
    DBGrid->setGridLayout(spalten);
    DBGrid->horizontalHeader()->setVisible(false);
    ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this, [this] { Waehlen(); });
    auto* box = new QVBoxLayout(this);
    box->addWidget(DBGrid);
    resize(320, 300);
}

// Closes with OK only when the current record has a key, so SelectAuftragsTyp can rely on a
// non-empty one after OK. On an empty list, double-click and Enter do nothing.
void TDlgAuftragsTyp::Waehlen() {
    db::Table& t = *auftrag_.TAuftragsTypen;
    if (!t.isOpen() || t.isEmpty() || t.fieldByName("IDa").asString().isEmpty())
        return;
    setModalResult(ui::DialogResult::Ok);
}

bool TDlgAuftragsTyp::formKeyDown(QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            Waehlen();
            // The key counts as handled even when Waehlen refused, so it does not travel on to the
            // grid.
            return true;
        case Qt::Key_Escape:
            setModalResult(ui::DialogResult::Cancel);
            return true;
        default:
            return false;
    }
}

ui::DialogResult ShowAuftragsTypen(TDatenModulAuftrag& auftrag, const FormulareFilter& filter,
                                   QWidget* anchor, bool auswahl) {
    TFormAuftragsTypen form(auftrag, filter, anchor);
    form.setTakeMode(auswahl);
    form.setWindowTitle(auswahl ? QStringLiteral("Auftrags-Typ auswählen")
                                : QStringLiteral("Auftrags-Typen"));
    ui::placeFormNear(&form, anchor);
    const ui::DialogResult r = ui::runModal(form);
    // TakeResult is taken over only in selection mode and after OK. Otherwise the key stays empty
    // as showList left it, and callers tell the cases apart by the returned result.
    if (auswahl && r == ui::DialogResult::Ok)
        GewaehlterAuftragsTyp() = TFormAuftragsTypen::TakeResult;
    return r;
}

QString SelectAuftragsTyp(TDatenModulAuftrag& auftrag, QWidget* anchor) {
    GewaehlterAuftragsTyp().clear();
    TDlgAuftragsTyp dlg(auftrag, anchor);
    ui::placeFormNear(&dlg, anchor);
    if (ui::runModal(dlg) == ui::DialogResult::Ok)
        GewaehlterAuftragsTyp() = auftrag.TAuftragsTypen->fieldByName("IDa").asString();
    // The grid moved the shared table's current record, so the key can still be read from it after
    // the dialog has closed. A cancel returns the string cleared above.
    return GewaehlterAuftragsTyp();
}

}  // namespace vx::production
