#pragma once

#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"

#include <QStringList>

class QLineEdit;
class QPushButton;

namespace vx::batch {
class BatchRunner;
}
namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::articles {

// What both stock-taking grids share: a grid that edits its cursor's records in place (Enter
// saves and moves on, closing saves a pending entry), the search field "Suchtext" above it and
// the runner's reset of the counted stocks.
class StockTakingForm : public ui::Form {
    Q_OBJECT

public:
    StockTakingForm(const QString& className, db::DataSource& source, batch::BatchRunner& runner,
                    QWidget* parent = nullptr);

    db::Table& table() const;

    // Saves the entry of the current record, which stays current; false when refused.
    bool SaveEntry();
    // Saves the entry of the current record and moves to the next; at the end it stays.
    bool NextRecord();
    // Looks the search field's text up and gives the grid the focus.
    virtual void Search() = 0;
    // The runner is free and its window may be opened here.
    bool RunnerMayOpen() const;
    // Runs a runner action with its parameter; true when it completed. `started` tells whether
    // the runner took the action at all.
    bool RunAction(int code, int param, bool* started = nullptr);
    // "Alle bereits erfassten Inventur-Bestände zurücksetzen?", the second question, the
    // runner's action 2 for `param`, then the count reset and the first record.
    void ResetCounts(int param);

    QLineEdit* EditSuchtext = nullptr;
    ui::DbGrid* DBGrid = nullptr;

protected:
    // Shows `columns`; only the fields of `editable` can be typed into.
    void setColumns(const ui::GridLayout& columns, const QStringList& editable);
    bool isEditableColumn(int column) const;
    int columnOf(const QString& field) const;
    // Selects `column` in the current row.
    void selectColumn(int column);
    // Read-only columns have the info colour, editable ones the window colour.
    virtual ui::CellStyle cellStyle(int row, int column, bool selected);
    // Escape outside the search field: the search field, its text selected.
    virtual void escapeElsewhere();

    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

    db::DataSource& source_;
    batch::BatchRunner& runner_;

private:
    QStringList editable_;
};

}  // namespace vx::articles
