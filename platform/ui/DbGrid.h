#pragma once

#include "platform/ui/ColumnLayout.h"

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <functional>

namespace vx::db {
class DataSource;
}

namespace vx::ui {

class CursorModel;

// How one cell looks; invalid colours keep the standard ones.
struct CellStyle {
    QColor background;
    QColor foreground;
    bool bold = false;
};

// A grid over a data source (see CursorModel). The selected row is the table's current record
// in both directions. Cells are styled by a function of the row, column and selection instead
// of drawing them; the wheel moves one record a turn, the small deltas of touchpads and fine
// wheels added up to one.
class DbGrid : public QTableView {
    Q_OBJECT

public:
    using CellStyler = std::function<CellStyle(int row, int column, bool selected, bool focused)>;

    explicit DbGrid(QWidget* parent = nullptr);

    void setDataSource(vx::db::DataSource* source);
    vx::db::DataSource* dataSource() const;
    CursorModel* cursorModel() const { return model_; }

    void setCellStyler(CellStyler styler) { styler_ = std::move(styler); }
    CellStyle cellStyle(int row, int column, bool selected, bool focused) const;

    // Columns with widths, visibility, alignments and titles.
    void setGridLayout(const GridLayout& layout);
    GridLayout gridLayout() const;
    bool saveLayout(const QString& path) const;
    // The first existing candidate through `loader`; false when none was loaded.
    bool loadLayout(GridLayoutLoader& loader, const QStringList& candidates);

    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    // Columns of these fields are shown only, also while the grid edits.
    void setReadOnlyFields(const QStringList& fields) { readOnlyFields_ = fields; }
    bool columnReadOnly(int column) const;
    // The selection stays coloured while the grid has no focus.
    void setAlwaysShowSelection(bool on);
    void setIndicator(bool on);
    bool hasIndicator() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void showCurrent(int row);
    // Writes the text of the cell being edited into its field and closes the cell's editor.
    void commitOpenEditor();
    // The current record's row, or the row of the record being inserted.
    int shownRow() const;

    CursorModel* model_;
    CellStyler styler_;
    bool readOnly_ = true;
    QStringList readOnlyFields_;
    bool syncing_ = false;
    // The wheel's deltas since the last move, in eighths of a degree.
    int wheelRest_ = 0;
    QMetaObject::Connection updateConn_;
};

// Widens the columns on 120-dpi screens (see fitGridColumnWidths); -1: no flexible column.
void fitGridColumns(DbGrid* grid, int flexibleColumn);

// Switches a grid between browsing (read-only, rows selected, info colour) and editing.
void setGridEditMode(DbGrid* grid, bool editing);

}  // namespace vx::ui
