/*
 * Supplies the display name of a task kind and turns stored captions into shown ones.
 */
#include "shell/tasks/TaskKinds.h"

namespace vx::shell::tasks {

QString TaskKindName(int art) {
    switch (art) {
        case Gruppe:
            return QStringLiteral("Gruppe");
        case Ereignis:
            return QStringLiteral("Ereignis");
        case Wiedervorlage:
            return QStringLiteral("Wiedervorlage");
        default:
            return QStringLiteral("Aufgabe");
    }
}

QString ShownCaption(const QString& stored) {
    QString shown = stored;
    // Pairs are replaced from left to right, so "&&&&" becomes "&&" and a single "&" stays.
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

}  // namespace vx::shell::tasks
