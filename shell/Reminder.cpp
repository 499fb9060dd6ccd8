#include "shell/Reminder.h"

#include "core/datamodule/MandantFolders.h"
#include "platform/os/InstanceGuard.h"
#include "platform/os/Shell.h"
#include "platform/ui/DialogService.h"

#include <QDir>

namespace vx::shell {

namespace {

QString withSeparator(const QString& folder) {
    if (folder.isEmpty())
        return folder;
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

}  // namespace

ReminderLaunch systemReminderLaunch() {
    ReminderLaunch l;
    l.running = [] { return os::InstanceGuard::held(QStringLiteral("VelmarixReminder")); };
    l.start = [](const QString& program, const QStringList& arguments, const QString& folder) {
        return os::startProgram(program, arguments, folder);
    };
    return l;
}

QString reminderParameter(int benutzerId, const core::MandantVerzeichnisse& v, bool termineGlobal,
                          const QString& programDir) {
    return QStringLiteral("vxr") + QString::number(benutzerId) + u'#' +
           withSeparator(v.addressFolder()) + u'#' +
           withSeparator(termineGlobal ? programDir : v.clientFolder());
}

bool StartReminderProgram(bool checkOnly, const QString& parameter, const QString& programDir,
                          const ReminderLaunch& launch) {
    if (launch.running && launch.running())
        return true;
    if (checkOnly)
        return false;
    const QString program = QDir(programDir).filePath(QStringLiteral("Reminder"));
    if (launch.start && launch.start(program, {parameter}, programDir))
        return true;
    ui::showError(QStringLiteral("Fehler beim Laden der Terminerinnerung \"Reminder.exe\"!"));
    return false;
}

}  // namespace vx::shell
