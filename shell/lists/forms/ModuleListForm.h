#pragma once

#include "platform/ui/ColumnLayout.h"
#include "platform/ui/Form.h"

#include <QStringList>

namespace vx::db {
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
}  // namespace vx::ui

namespace vx::shell {

// What the module list windows (addresses, articles, documents and the lists to come) share:
// the shared column files of their grid. Each window keeps its own pages, columns and
// commands.
class ModuleListForm : public vx::ui::Form {
    Q_OBJECT

public:
    using vx::ui::Form::Form;

protected:
    // The columns of the first column file `stem`+screen class that names fields of `table`;
    // a file shared by every workstation may name fields this table lacks, and those columns
    // are left out. Empty: no file, or none with a usable column.
    static vx::ui::GridLayout loadColumnFile(const QString& stem, int dpiMode,
                                             const vx::db::Table& table);
    static vx::ui::GridLayout knownColumns(const vx::ui::GridLayout& layout,
                                           const vx::db::Table& table);
    // The column files are every workstation's: only employee 1 changes the columns.
    static void addGridColumn(vx::ui::DbGrid& grid, const QStringList& fieldNames);
    static void removeGridColumn(vx::ui::DbGrid& grid);
    // Writes the grid's columns to the current class's file after `question`.
    static void saveColumnFile(const vx::ui::DbGrid& grid, const QString& stem, int dpiMode,
                               const QString& question);
};

}  // namespace vx::shell
