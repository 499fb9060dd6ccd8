#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vx::core {
struct MandantVerzeichnisse;
}

namespace vx::shell {

// How the reminder program is found running and started; the program's own by default.
struct ReminderLaunch {
    // True while the reminder holds its lock "VelmarixReminder".
    std::function<bool()> running;
    std::function<bool(const QString& program, const QStringList& arguments,
                       const QString& workingFolder)>
        start;
};
ReminderLaunch systemReminderLaunch();

// The reminder's one argument: "vxr" and the employee, then "#" and the address folder, then "#"
// and the folder of the appointments (the program folder when they are kept for all clients).
QString reminderParameter(int benutzerId, const core::MandantVerzeichnisse& v, bool termineGlobal,
                          const QString& programDir);

// True when the reminder runs, already or started now. With `checkOnly` it is never started. A
// start that fails is reported.
bool StartReminderProgram(bool checkOnly, const QString& parameter, const QString& programDir,
                          const ReminderLaunch& launch);

}  // namespace vx::shell
