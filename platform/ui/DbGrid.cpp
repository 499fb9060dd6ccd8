/*
 * Shows the records of a data source as table rows and keeps the selected row and the source's
 * current record together. Cursor moves reach showCurrent through the model's signals, while a row
 * picked by the user goes through currentChanged to the model's moveTo; syncing_ keeps the first
 * path from setting off the second. A delegate asks the grid for each cell's colours and for
 * columns that must not open an editor. The free functions at the end fit column widths and switch
 * a grid between browsing and editing.
 */
#include "platform/ui/DbGrid.h"

#include "platform/db/DataSource.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/ScreenClass.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace vx::ui {

namespace {
// Applies the grid's cell styles.
class StyleDelegate : public QStyledItemDelegate {
public:
    explicit StyleDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // A column shown only opens no editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (grid_->columnReadOnly(index.column()))
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool selected = option->state & QStyle::State_Selected;
        const CellStyle s =
            grid_->cellStyle(index.row(), index.column(), selected, grid_->hasFocus());
        // A selected cell is painted with the highlight colour, so the style's background goes
        // into both places; otherwise it would vanish on the selected row. The foreground below is
        // doubled for the same reason.
        if (s.background.isValid()) {
            option->backgroundBrush = s.background;
            option->palette.setColor(QPalette::Highlight, s.background);
        }
        if (s.foreground.isValid()) {
            option->palette.setColor(QPalette::Text, s.foreground);
            option->palette.setColor(QPalette::HighlightedText, s.foreground);
        }
        if (s.bold)
            option->font.setBold(true);
    }

private:
    DbGrid* grid_;
};

}  // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent), model_(new CursorModel(this)) {
    setModel(model_);
    setItemDelegate(new StyleDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Matches the initial readOnly_ of true; setReadOnly(false) brings the triggers in.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setWordWrap(false);
    connect(model_, &CursorModel::currentRowChanged, this, &DbGrid::showCurrent);
    connect(model_, &CursorModel::insertRowShown, this, &DbGrid::showCurrent);
    // A model reset drops the view's current index and selection, so the row is selected again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { showCurrent(shownRow()); });
}

void DbGrid::setDataSource(vx::db::DataSource* source) {
    // Drops the link to the former source, so that its saves no longer commit this grid's editor.
    disconnect(updateConn_);
    model_->setDataSource(source);
    // A save begun by a key or a button takes the cell still being typed in along.
    if (source)
        updateConn_ =
            connect(source, &vx::db::DataSource::updateData, this, &DbGrid::commitOpenEditor);
    showCurrent(shownRow());
}

void DbGrid::commitOpenEditor() {
    if (state() != QAbstractItemView::EditingState)
        return;
    // The cell being typed in is the current one.
    if (QWidget* editor = indexWidget(currentIndex())) {
        // Commit comes before close, since closing gives up the editor and the text in it. NoHint
        // keeps the view from moving on to another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

vx::db::DataSource* DbGrid::dataSource() const {
    return model_->dataSource();
}

CellStyle DbGrid::cellStyle(int row, int column, bool selected, bool focused) const {
    return styler_ ? styler_(row, column, selected, focused) : CellStyle{};
}

void DbGrid::setGridLayout(const GridLayout& layout) {
    model_->setColumns(layout);
    // Read back from the model, so that the indexes used for widths and visibility are those of
    // its columns.
    const GridLayout cols = model_->columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnWidth(i, cols[i].width);
        setColumnHidden(i, !cols[i].visible);
    }
    showCurrent(shownRow());
}

GridLayout DbGrid::gridLayout() const {
    GridLayout out = model_->columns();
    for (int i = 0; i < out.size(); ++i) {
        out[i].visible = !isColumnHidden(i);
        // A hidden column reports width 0, so the width kept in the model stays and the column
        // regains it when shown again.
        if (out[i].visible)
            out[i].width = columnWidth(i);
    }
    return out;
}

bool DbGrid::saveLayout(const QString& path) const {
    return saveGridLayout(path, gridLayout());
}

bool DbGrid::loadLayout(GridLayoutLoader& loader, const QStringList& candidates) {
    const std::optional<GridLayout> layout = loader.loadFirst(candidates);
    // When nothing could be loaded, the present layout stays as it is.
    if (!layout)
        return false;
    setGridLayout(*layout);
    return true;
}

void DbGrid::setReadOnly(bool on) {
    readOnly_ = on;
    model_->setEditable(!on);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
}

void DbGrid::setAlwaysShowSelection(bool on) {
    QPalette p = palette();
    const QPalette app = QApplication::palette();
    // Only the inactive colour group is changed: it takes the application's active colours when on
    // and its own inactive ones when off.
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               app.color(on ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               app.color(on ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText));
    setPalette(p);
}

void DbGrid::setIndicator(bool on) {
    verticalHeader()->setVisible(on);
}

bool DbGrid::hasIndicator() const {
    return verticalHeader()->isVisible();
}

int DbGrid::shownRow() const {
    const int row = model_->currentRow();
    // While no row is current, the row of a record being inserted stands in; a negative result
    // makes showCurrent clear the selection.
    return row >= 0 ? row : model_->insertRow();
}

void DbGrid::showCurrent(int row) {
    // Setting the current index calls currentChanged at once; the flag tells it that the cursor
    // already stands there and must not be moved.
    syncing_ = true;
    if (row < 0) {
        selectionModel()->clear();
    } else {
        // The column is kept, so moving between records stays in the same cell column. With no
        // current cell the column is -1 and becomes 0.
        const QModelIndex at = model_->index(row, qMax(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(
            at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(at);
    }
    syncing_ = false;
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // A step to another column of the same row ends here too, as the record does not change.
    if (syncing_ || !current.isValid() || current.row() == shownRow())
        return;
    // When the move is refused, the old row must be selected again, but the selection model is
    // still in the middle of this change, so that waits for the event loop.
    if (!model_->moveTo(current.row()))
        QMetaObject::invokeMethod(
            this, [this] { showCurrent(shownRow()); }, Qt::QueuedConnection);
}

void DbGrid::wheelEvent(QWheelEvent* event) {
    event->accept();
    const int delta = event->angleDelta().y();
    // A turn the other way starts counting anew.
    if ((delta > 0) != (wheelRest_ > 0))
        wheelRest_ = 0;
    wheelRest_ += delta;
    // One notch of a common wheel is 120. Three touchpad deltas of 40 add up to 120 and move one
    // record; a single delta of 240 also moves just one, as the rest is dropped.
    if (qAbs(wheelRest_) < 120 || model_->currentRow() < 0)
        return;
    const int step = wheelRest_ > 0 ? 1 : -1;
    wheelRest_ = 0;
    // A positive delta means turning away from the user and goes up: from row 5 to row 4. At
    // either end the row stays within the table.
    model_->moveTo(qBound(0, model_->currentRow() - step, model_->rowCount() - 1));
}

void fitGridColumns(DbGrid* grid, int flexibleColumn) {
    if (!grid || screenDpi() != 1)
        return;
    QList<int> widths;
    QList<int> shown;
    for (int i = 0; i < grid->model()->columnCount(); ++i) {
        if (grid->isColumnHidden(i))
            continue;
        shown << i;
        widths << grid->columnWidth(i);
    }
    // The widths list skips hidden columns, so the flexible column is given by its place among the
    // shown ones. With column 1 of 0 to 3 hidden, column 2 becomes place 1. A hidden flexible
    // column gives -1, the same as none.
    const int flexible = int(shown.indexOf(flexibleColumn));
    const QList<int> fitted =
        fitGridColumnWidths(widths, grid->width(), flexibleColumn < 0 ? -1 : flexible,
                            grid->hasIndicator(), screenDpi());
    for (int i = 0; i < shown.size(); ++i)
        grid->setColumnWidth(shown[i], fitted[i]);
}

void setGridEditMode(DbGrid* grid, bool editing) {
    if (!grid)
        return;
    grid->setReadOnly(!editing);
    // Starting from the grid's own palette keeps the highlight colours set by
    // setAlwaysShowSelection.
    QPalette p = grid->palette();
    p.setColor(QPalette::Base,
               QApplication::palette().color(editing ? QPalette::Base : QPalette::ToolTipBase));
    grid->setPalette(p);
    grid->setTabKeyNavigation(editing);
    grid->setSelectionBehavior(editing ? QAbstractItemView::SelectItems
                                       : QAbstractItemView::SelectRows);
    if (editing)
        grid->setFocus();
    if (vx::db::DataSource* s = grid->dataSource())
        s->setAutoEdit(editing);
}

bool DbGrid::columnReadOnly(int column) const {
    // Matched by field name rather than position, so a new column layout does not shift which
    // columns are locked.
    return !readOnlyFields_.isEmpty() && model_ &&
           readOnlyFields_.contains(model_->fieldOf(column));
}

}  // namespace vx::ui
