/*
 * Takes a child program from its arguments to its exit code: it installs the dialogs, starts the
 * modules on the given folder, opens client 1 and hands it to the step. Only a step returning 0
 * reaches the "done" line, by which ProbeRuns tells a finished run from a killed one.
 */
#include "testsupport/client/ProbeMain.h"

#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeClient.h"

#include <QCoreApplication>
#include <cstdio>

namespace vx::test {

int runProbe(int argc, char** argv, int minArgs, int folderArg, ProbeDialogs& dialogs,
             const std::function<int(TDatenModul&, const QStringList&)>& step) {
    QCoreApplication app(argc, argv);
    ui::installDialogService(&dialogs);
    // The program's name is dropped, so folderArg counts from 0 at the first real argument and has
    // to be below minArgs to stay in range.
    const QStringList args = app.arguments().mid(1);
    if (args.size() < minArgs)
        return 2;
    const QString folder = args[folderArg];
    core::InitSettingDefaults();
    if (!core::GetProgrammVersion())
        return 3;
    core::toolsGlobals().ReportDir = folder;
    TDatenModulIni ini;
    TDatenModul dm(folder);
    // The client as the test opened it.
    if (const int failed = openProbeClient(dm))
        return failed;
    if (const int failed = step(dm, args))
        return failed;
    std::printf("done %d\n", writesSeen());
    std::fflush(stdout);
    return 0;
}

bool killAtWrite(TDatenModul& dm, std::initializer_list<db::Table*> tables, int killAt) {
    std::vector<std::pair<QString, QString>> watched;
    // The triggers address a table by its store's name on the connection, not by the folder its
    // cursor holds.
    for (db::Table* t : tables)
        watched.emplace_back(dm.database()->storeOf(t->folder()), t->tableName());
    return killAtWrite(*dm.database(), watched, killAt);
}

}  // namespace vx::test
