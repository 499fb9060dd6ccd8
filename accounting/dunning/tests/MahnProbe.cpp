// A second program for the dunning crash tests, in a process of its own on client 1 of the
// test's folder: "lauf" dunns every customer due on 03.03.2025 (the letter counts as printed),
// "loeschen" deletes the last letter of open item <id>. It dies by SIGKILL at the n-th write to
// the open items, the letters or the addresses (n > 0) or inside the -n-th commit that wrote
// (n < 0). Prints "done" when it got through.
//   <folder> <n> lauf | loeschen <id>
#include "accounting/dunning/MahnLauf.h"
#include "accounting/dunning/MahnungRegeln.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "testsupport/client/ProbeClient.h"
#include "testsupport/client/ProbeKill.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    vx::test::ProbeDialogs yes;
    vx::ui::installDialogService(&yes);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return 2;
    vx::core::InitSettingDefaults();
    if (!vx::core::GetProgrammVersion())
        return 3;
    vx::core::toolsGlobals().ReportDir = args[0];
    TDatenModulIni ini;
    TDatenModul dm(args[0]);
    if (const int failed = vx::test::openProbeClient(dm))
        return failed;
    vx::accounting::records::OPRegeln regeln(dm);
    regeln.install();
    vx::accounting::dunning::MahnungRegeln briefe(dm);
    briefe.install();
    std::vector<std::pair<QString, QString>> watched;
    for (vx::db::Table* t : {dm.TOffenePosten, dm.TMahnungen, dm.TAdressen})
        watched.emplace_back(dm.database()->storeOf(t->folder()), t->tableName());
    if (args[2] == u"lauf") {
        vx::accounting::dunning::MahnLaufPorts p;
        const QDate tag(2025, 3, 3);
        p.optionen = [tag](int, const QDate&, bool) {
            return std::optional(std::pair(tag, false));
        };
        p.drucken = [](const vx::accounting::dunning::MahnBrief&, bool) { return true; };
        p.heute = [tag] { return tag; };
        vx::accounting::dunning::MahnLauf lauf(dm, regeln, p);
        if (!vx::test::killAtWrite(*dm.database(), watched, args[1].toInt()))
            return 4;
        lauf.Mahnung(0, false);
    } else {
        if (args.size() < 4)
            return 2;
        vx::db::Table& op = *dm.TOffenePosten;
        if (!op.locate(QStringLiteral("ID"), {args[3].toInt()}))
            return 7;
        dm.TMahnungen->last();
        if (!vx::test::killAtWrite(*dm.database(), watched, args[1].toInt()))
            return 4;
        dm.TMahnungen->deleteRecord();
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
