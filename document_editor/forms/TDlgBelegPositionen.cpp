/*
 * Shows the positions of TBelegPosSumme in a grid and lets the user mark them by click, by Enter
 * or all at once. The marks live in the table's records, not in the dialog, so the grid styles its
 * rows from the table and the caller reads the result there. formShow starts with no marks and
 * switches the calculated fields on, and formClose switches them off again. Aborting leaves the
 * marks in place, so the dialog result has to be checked before they are used.
 */
#include "document_editor/forms/TDlgBelegPositionen.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/Markierung.h"
#include "document_editor/forms/DialogKnoepfe.h"
#include "document_editor/forms/MarkenStil.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using vx::ui::DialogResult;

namespace {

constexpr int kBelegPositionenHelpCode = 83300;
constexpr int kBelegPositionenDesignWidth = 420;
constexpr int kBelegPositionenDesignHeight = 300;

vx::db::Table* positionen() {
    TDatenModul* dm = DatenModul();
    return dm ? dm->TBelegPosSumme : nullptr;
}

}  // namespace

TDlgBelegPositionen::TDlgBelegPositionen(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegPositionen"), parent) {
    setWindowTitle(QStringLiteral(" Auswahl Belegpositionen"));
    setHelpCode(kBelegPositionenHelpCode);
    setKeyPreview(true);
    setStoredHeightKey(QStringLiteral("DlgBelegPositionenHoehe"));
    auto* column = new QVBoxLayout(this);
    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    TDatenModul* dm = DatenModul();
    DBGrid->setDataSource(dm ? dm->dataSource(dm->TBelegPosSumme) : nullptr);
    DBGrid->setGridLayout(vx::ui::designLayout({{"ID", 40, "Pos"},
                                                {"ArtikelIDa", 118, "Artikel"},
                                                {"BezeichnungGrid", 180, "Bezeichnung"},
                                                {"Menge", 60, "Menge"}}));
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setAlwaysShowSelection(true);
    // The styler gets a grid row, which need not be the current record, so the mark is fetched for
    // that row through the cursor model. "Checked" has no column of its own and shows in the style
    // of the cells.
    DBGrid->setCellStyler([this](int row, int, bool, bool) {
        return vx::beleg::markenStil(
            DBGrid->cursorModel()->value(row, QStringLiteral("Checked")).toBool(), palette());
    });
    column->addWidget(DBGrid, 1);

    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [this, knoepfe](const char* name, const char* text) {
        return vx::beleg::knopfInZeile(this, knoepfe, name, text);
    };
    SpeedButtonAlle = knopf("SpeedButtonAlle", "Alle");
    SpeedButtonKeine = knopf("SpeedButtonKeine", "Keine");
    SpeedButtonAlle->setFlat(true);
    SpeedButtonKeine->setFlat(true);
    knoepfe->addStretch(1);
    ButtonUebernehmen = knopf("ButtonUebernehmen", "&Übernehmen");
    ButtonAbbrechen = knopf("ButtonAbbrechen", "Abbrechen");
    column->addLayout(knoepfe);

    // The click handler takes no index: Umschalten works on the table's current record.
    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::clicked, this, [this] { Umschalten(); });
    vx::ui::connectGuarded(SpeedButtonAlle, &QPushButton::clicked, this,
                           [this] { AlleMarkieren(true); });
    vx::ui::connectGuarded(SpeedButtonKeine, &QPushButton::clicked, this,
                           [this] { AlleMarkieren(false); });
    connect(ButtonUebernehmen, &QPushButton::clicked, this,
            [this] { setModalResult(DialogResult::Ok); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TDlgBelegPositionen::reject);
    resize(kBelegPositionenDesignWidth, kBelegPositionenDesignHeight);
    // The dialog can be made lower than its design size, down to 300 / 2 = 150, but not narrower
    // than 420.
    setMinimumSize(kBelegPositionenDesignWidth, kBelegPositionenDesignHeight / 2);
}

void TDlgBelegPositionen::Umschalten() {
    if (vx::db::Table* t = positionen())
        vx::beleg::MarkeUmschalten(*t);
}

void TDlgBelegPositionen::AlleMarkieren(bool an) {
    if (vx::db::Table* t = positionen())
        vx::beleg::AlleMarkieren(*t, an);
}

// Marks left from an earlier showing go first. The calculated fields are switched on before the
// refresh, so that the records are read again with them active; first() then puts the cursor on
// the top row.
void TDlgBelegPositionen::formShow() {
    AlleMarkieren(false);
    if (berechneteFelder)
        berechneteFelder(true);
    if (vx::db::Table* t = positionen(); t && t->isOpen()) {
        t->refresh();
        t->first();
    }
}

void TDlgBelegPositionen::formClose() {
    if (berechneteFelder)
        berechneteFelder(false);
}

bool TDlgBelegPositionen::formKeyDown(QKeyEvent& event) {
    // Enter on the numeric keypad carries KeypadModifier, so that modifier has to pass as well as
    // none.
    if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier)
        return false;
    // Enter toggles the mark just while the grid itself has the focus; on a button it stays
    // unhandled here and keeps its usual effect.
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        focusWidget() == DBGrid) {
        Umschalten();
        return true;
    }
    if (event.key() == Qt::Key_F2) {
        ButtonUebernehmen->click();
        return true;
    }
    return false;
}

// The Abbrechen button is connected here too, so both ways of rejecting end with Abort, the result
// the caller tests for.
void TDlgBelegPositionen::reject() {
    done(int(DialogResult::Abort));
}
