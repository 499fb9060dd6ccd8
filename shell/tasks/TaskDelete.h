#pragma once

#include <QString>
#include <optional>

namespace vx::shell::tasks {

// Why a desk row may not be deleted here: a task linked to an address, document, process or
// inventory item, or a group that still holds tasks of the employee. Nothing: it may, after
// the two questions.
std::optional<QString> TaskDeleteRefusal(int art, int linkTable, int groupTasks);

// The group's refusal for the number of its tasks (1 or more).
QString GroupNotEmptyText(int tasks);

// The first of the two questions before deleting.
QString TaskDeleteQuestion(int art);

}  // namespace vx::shell::tasks
