#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::calendar::tasks {

class TaskRules;

// A task group of the logged-in employee: its row's `ID` and the first line of its description.
struct TaskGroup {
    int id = 0;
    QString name;
    bool operator==(const TaskGroup&) const = default;
};

// The logged-in employee's task groups and their task counts, on a task cursor of its own
// that carries the task rules. The list follows the employee and the table: it is read afresh
// when either changed since.
class TaskGroups {
public:
    TaskGroups(TDatenModul& dm, TaskRules& rules);
    ~TaskGroups();
    TaskGroups(const TaskGroups&) = delete;
    TaskGroups& operator=(const TaskGroups&) = delete;

    // In the order the groups were found (by their position).
    const std::vector<TaskGroup>& groups();
    // The name of group `id`, empty when it is not the employee's; nullopt while he has none.
    std::optional<QString> name(int id);
    // The first group of that name, 0 when none.
    int idOf(const QString& name);
    // Counts the tasks of group `id` over all states, the group's owner's only, into the
    // group row's `VorAufgabeID`.
    void recount(int id);

    // "Name" from a group row's description: its first line, at most 50 characters, trimmed.
    static QString groupName(const QString& beschreibung);

private:
    db::Table& cursor();
    void load();

    TDatenModul& dm_;
    TaskRules& rules_;
    std::unique_ptr<db::Table> table_;
    std::vector<TaskGroup> groups_;
    int loadedFor_ = -1;
    quint64 loadedAt_ = 0;
};

}  // namespace vx::calendar::tasks
