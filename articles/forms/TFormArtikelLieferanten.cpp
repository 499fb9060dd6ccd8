// The supplier page of the article list: the supplier prices of the current article and the
// grid's pop-up, whose items run the catalogue commands of their names.
#include "articles/forms/TFormArtikel.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"

#include <QMenu>
#include <QVBoxLayout>

namespace {

// Five fixed columns, then a pair for each of the five price scales, amount beside price: n = 1
// gives StaffelMenge1 as "Menge-1" and StaffelPreis1 as "Preis-1". That makes 15 columns.
vx::ui::GridLayout supplierColumns() {
    using vx::ui::ColumnAlignment;
    vx::ui::GridLayout columns = {
        {QStringLiteral("Aktiv"), 24, true, ColumnAlignment::Right, QStringLiteral("A")},
        {QStringLiteral("Prioritaet"), 24, true, ColumnAlignment::Right, QStringLiteral("P")},
        {QStringLiteral("LieferantIDa"), 96, true, ColumnAlignment::Left,
         QStringLiteral("Fremd-Nr.")},
        {QStringLiteral("Lieferant"), 250, true, ColumnAlignment::Left,
         QStringLiteral("Lieferant")},
        {QStringLiteral("PreisNetto"), 64, true, ColumnAlignment::Right, QStringLiteral("Preis")}};
    for (int n = 1; n <= 5; ++n) {
        columns.append({QStringLiteral("StaffelMenge%1").arg(n), 55, true, ColumnAlignment::Right,
                        QStringLiteral("Menge-%1").arg(n)});
        columns.append({QStringLiteral("StaffelPreis%1").arg(n), 55, true, ColumnAlignment::Right,
                        QStringLiteral("Preis-%1").arg(n)});
    }
    return columns;
}

}  // namespace

// Creates the grid and its pop-up menu; the data comes with bindSupplierPage.
void TFormArtikel::buildSupplierPage() {
    QWidget* page = PageControl->widget(TabSheetLieferanten);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGridLieferanten = new vx::ui::DbGrid(page);
    DBGridLieferanten->setObjectName(QStringLiteral("DBGridLieferanten"));
    DBGridLieferanten->setReadOnly(true);
    // Without this policy the grid does not emit customContextMenuRequested and the menu would not
    // open.
    DBGridLieferanten->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(DBGridLieferanten);
    PopupMenuLieferanten = new QMenu(this);
    PopupMenuLieferanten->setObjectName(QStringLiteral("PopupMenuLieferanten"));
    QMenu* alle =
        PopupMenuLieferanten->addMenu(QStringLiteral("Alle Preise dieses Lieferanten ..."));
    alle->menuAction()->setObjectName(QStringLiteral("AllePreisedesLieferanten1"));
    addItem(alle, "deaktivieren1", QStringLiteral("deaktivieren"));
    addItem(alle, "lschen1", QStringLiteral("löschen"));
    connect(DBGridLieferanten, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // For a scrolling view the reported point is relative to the viewport, so it is mapped
        // from there and not from the grid's outer edge.
        PopupMenuLieferanten->popup(DBGridLieferanten->viewport()->mapToGlobal(p));
    });
}

// Connects the grid to the supplier table of the data module; without the table or its source the
// page stays empty.
void TFormArtikel::bindSupplierPage(TDatenModul& dm) {
    vx::db::Table* t = dm.TArtikelLieferanten;
    vx::db::DataSource* source = t ? dm.dataSource(t) : nullptr;
    if (!source)
        return;
    // The rows follow the current article.
    if (!t->masterSource()) {
        // Index and key field are set before the master source, so the link is complete when the
        // source is attached.
        t->setIndexName(QStringLiteral("ArtikelIdx"));
        t->setMasterFields(QStringLiteral("IDa"));
        t->setMasterSource(source_);
    }
    DBGridLieferanten->setDataSource(source);
    DBGridLieferanten->setGridLayout(supplierColumns());
}
