#include "document_editor/forms/TDlgBelegPositionen.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/DialogKnoepfe.h"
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

constexpr int kHelpCode = 83300;
constexpr int kDesignWidth = 420;
constexpr int kDesignHeight = 300;

vx::db::Table* positionen() {
    TDatenModul* dm = DatenModul();
    return dm ? dm->TBelegPosSumme : nullptr;
}

bool markiert(vx::db::Table& t) {
    return t.fieldByName(QStringLiteral("Checked")).asBoolean();
}

}  // namespace

TDlgBelegPositionen::TDlgBelegPositionen(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegPositionen"), parent) {
    setWindowTitle(QStringLiteral(" Auswahl Belegpositionen"));
    setHelpCode(kHelpCode);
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
    // Marked rows white on blue, the others black on the hint colour.
    DBGrid->setCellStyler([this](int row, int, bool, bool) {
        vx::ui::CellStyle s;
        const bool an = DBGrid->cursorModel()->value(row, QStringLiteral("Checked")).toBool();
        s.background = an ? QColor(Qt::blue) : palette().color(QPalette::ToolTipBase);
        s.foreground = an ? QColor(Qt::white) : QColor(Qt::black);
        return s;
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

    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::clicked, this, [this] { Umschalten(); });
    vx::ui::connectGuarded(SpeedButtonAlle, &QPushButton::clicked, this,
                           [this] { AlleMarkieren(true); });
    vx::ui::connectGuarded(SpeedButtonKeine, &QPushButton::clicked, this,
                           [this] { AlleMarkieren(false); });
    connect(ButtonUebernehmen, &QPushButton::clicked, this,
            [this] { setModalResult(DialogResult::Ok); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TDlgBelegPositionen::reject);
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kDesignWidth, kDesignHeight / 2);
}

void TDlgBelegPositionen::Umschalten() {
    vx::db::Table* t = positionen();
    if (!t || !t->isOpen() || t->eof())
        return;
    t->edit();
    t->fieldByName(QStringLiteral("Checked")).setValue(!markiert(*t));
    t->post();
}

void TDlgBelegPositionen::AlleMarkieren(bool an) {
    vx::db::Table* t = positionen();
    if (!t || !t->isOpen())
        return;
    const vx::db::Bookmark hier = t->bookmark();
    for (t->first(); !t->eof(); t->next()) {
        if (markiert(*t) != an)
            Umschalten();
    }
    if (hier.isValid())
        t->gotoBookmark(hier);
}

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
    if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier)
        return false;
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

void TDlgBelegPositionen::reject() {
    done(int(DialogResult::Abort));
}
