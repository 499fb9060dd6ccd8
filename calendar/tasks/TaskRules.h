#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::calendar::tasks {

// What the task rules reach in modules that come later or live elsewhere; an empty entry is
// a module not present, and its step is left out.
struct TaskRuleHooks {
    // The group dialog recounts a group's tasks (empty while the dialog does not exist).
    std::function<void(int gruppeId)> groupRecount;
    // The processes module recomputes the deadline of process `id` of the active client; false
    // when it has no such process.
    std::function<bool(int processId)> processDeadline;
    // The inventory brings its task view up to date.
    std::function<void()> inventoryRefresh;
    // The short text of the task's record link (the desk's column indented).
    std::function<QString(db::Table& task, bool indent)> linkText;
    // The text of a reference (`BelegGruppeID`, `BelegID`).
    std::function<QString(int code, int key)> verweisText;
    // Whether the desk lists the offer follow-up tasks (their rows name the employee).
    std::function<bool()> deskShowsFollowUps;
};

// The flags the rules keep for the run.
struct TaskRuleState {
    // The administrator logged in again: the next new entry warns once.
    bool adminWarnung = false;
    // Cleared by a caller that saves in bulk: the next save or delete skips the linked views.
    bool nachbearbeitung = true;
    // The per-user switch that leaves a linked process's deadline as it is.
    bool vorgangBuchenAus = false;
};

// The rules of every cursor that writes tasks: defaults, derived status and sort fields, the
// marks of unseen changes, first numbering, group counts and the linked process, each save or
// deletion in one transaction with what follows from it.
class TaskRules {
public:
    explicit TaskRules(TDatenModul& dm);
    ~TaskRules();
    TaskRules(const TaskRules&) = delete;
    TaskRules& operator=(const TaskRules&) = delete;

    // The data module's task views, with their calculated fields.
    void install();
    // Any other cursor on the task table; its rules go with it or with `detach`.
    void attachTaskRules(db::Table& t);
    void detach(db::Table& t);
    // A task list of its own (the tasks of a record): the list's calculated fields and the
    // employee's name, then the rules. Before the cursor opens.
    void attachListCursor(db::Table& t);

    TaskRuleHooks& hooks() { return hooks_; }
    TaskRuleState& state() { return state_; }

private:
    struct Cursor;
    Cursor& cursor(db::Table& t);
    void newRecord(db::Table& t);
    void beforeInsert(db::Table& t);
    void beforePost(Cursor& c);
    void afterPost(Cursor& c);
    void beforeDelete(Cursor& c);
    void afterDelete(Cursor& c);
    void followUpCheck(Cursor& c);
    void numberFirstSave(Cursor& c);
    // The group counts and the linked processes after a save or deletion.
    void nachSpeichern(Cursor& c);
    void taskCalcFields(db::Table& t);
    void deskCalcFields(db::Table& t);
    void listCalcFields(db::Table& t);
    void failed(Cursor& c);
    void refreshDesk(db::Table& saved);

    TDatenModul& dm_;
    TaskRuleHooks hooks_;
    TaskRuleState state_;
    std::vector<std::unique_ptr<Cursor>> cursors_;
};

// Adds the calculated fields of the task views to `t` when missing: of the task being worked on
// (`StatusText`, `Link`, `Verweis`) or of a list (`desk`: the desk's columns).
void addTaskCalcFields(db::Table& t, bool desk);

}  // namespace vx::calendar::tasks
