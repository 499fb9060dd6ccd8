/*
 * Decides whether a task may be deleted and words the refusals and the question, leaving the
 * asking and deleting to the caller.
 */
#include "shell/tasks/TaskDelete.h"

#include "shell/tasks/TaskKinds.h"

namespace vx::shell::tasks {

std::optional<QString> TaskDeleteRefusal(int art, int linkTable, int groupTasks) {
    // The link is tested before the group's content, so a linked group gets this text even when it
    // also holds tasks.
    if (art != Wiedervorlage &&
        (linkTable == 10 || linkTable == 30 || linkTable == 100 || linkTable == 110))
        return QStringLiteral(
            "Aufgaben mit Verknüpfung zu Adresse, Beleg, Vorgang oder Inventar "
            "können hier nicht gelöscht werden!");
    if (art == Gruppe && groupTasks >= 1)
        return GroupNotEmptyText(groupTasks);
    return std::nullopt;
}

QString GroupNotEmptyText(int tasks) {
    // 1 gives "ist eine Aufgabe", 3 gives "sind 3 Aufgaben".
    return QStringLiteral("Dieser Gruppe ") +
           (tasks == 1 ? QStringLiteral("ist eine") : QStringLiteral("sind %1").arg(tasks)) +
           QStringLiteral(" Aufgabe") + (tasks > 1 ? QStringLiteral("n") : QString()) +
           QStringLiteral(" zugeordnet.\rLöschen nicht möglich!");
}

QString TaskDeleteQuestion(int art) {
    return TaskKindName(art) + QStringLiteral(" wirklich löschen?");
}

}  // namespace vx::shell::tasks
