// A second program for the cancellation crash test: cancels payment 500 of client 1 with the
// fees 5.00 and the debit withdrawn, in a process of its own, and dies by SIGKILL at the n-th
// write to the open-item tables (n > 0) or inside the -n-th commit that wrote (n < 0). Prints
// "done" when it got through.
//   <folder> <n>
#include "accounting/records/OPRegeln.h"
#include "accounting/records/ZahlungStornieren.h"
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeClient.h"
#include "testsupport/client/ProbeKill.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    vx::test::ProbeDialogs yes;
    vx::ui::installDialogService(&yes);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    const QString folder = args[0];
    vx::core::InitSettingDefaults();
    if (!vx::core::GetProgrammVersion())
        return 3;
    vx::core::toolsGlobals().ReportDir = folder;
    TDatenModulIni ini;
    TDatenModul dm(folder);
    if (const int failed = vx::test::openProbeClient(dm))
        return failed;
    dm.Mandant.WaehrungIDa = QStringLiteral("EUR");
    vx::accounting::records::OPRegeln regeln(dm);
    regeln.install();

    std::vector<std::pair<QString, QString>> watched;
    for (vx::db::Table* t : {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen})
        watched.emplace_back(dm.database()->storeOf(t->folder()), t->tableName());
    if (!vx::test::killAtWrite(*dm.database(), watched, args[1].toInt()))
        return 4;
    vx::accounting::records::ZahlungStorno storno;
    storno.ClearBankeinzug = true;
    storno.Gebuehren = 5.0;
    if (!vx::accounting::records::ZahlungStornieren(dm, 500, storno))
        return 9;
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
