#pragma once

#include "calendar/tasks/TaskList.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

class QLabel;
class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::calendar::tasks {

class TaskRules;

// The tasks of one record, group or employee, on a task cursor of its own that carries the
// task rules; a double click edits a task in the task editor, F7 deletes it.
class TFormAufgaben : public ui::Form {
    Q_OBJECT
public:
    // `edit` shows the editor on the task view's row in editing; absent: no editing.
    TFormAufgaben(TDatenModul& dm, TaskRules& rules, const AufgabenFilter& filter,
                  std::function<void()> edit, QWidget* parent = nullptr);
    ~TFormAufgaben() override;

    db::Table& cursor() { return *table_; }
    ui::DbGrid* DBGridAE = nullptr;
    QLabel* PanelHeadline = nullptr;

    // The task under the cursor in the editor; afterwards the list is read again.
    void editCurrent();
    void deleteCurrent();

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    ui::CellStyle cellStyle(int row, int column, bool selected) const;

    TDatenModul& dm_;
    TaskRules& rules_;
    AufgabenFilter filter_;
    std::function<void()> edit_;
    std::unique_ptr<db::Table> table_;
    db::DataSource* source_ = nullptr;
};

}  // namespace vx::calendar::tasks
