// A second program for the allocation crash test: allocates payment <z> of client 1 to open item
// <op> as the dialog proposes it, in a process of its own with every question answered yes, and
// dies by SIGKILL at the n-th write to the open-item tables (n > 0) or inside the -n-th commit
// that wrote (n < 0). With "storno" it undoes that allocation instead. Prints "done" when it got
// through.
//   <folder> <n> <op> <z> [storno]
#include "accounting/payments/VerrechnungStornieren.h"
#include "accounting/payments/ZahlungVerbuchen.h"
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
    if (args.size() < 4)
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
    using vx::accounting::payments::VerrechnungsDaten;
    using vx::accounting::payments::VerrechnungsWerte;
    vx::accounting::payments::ZahlungVerbuchung verbuchung(
        dm, regeln, [](const VerrechnungsDaten& d) -> std::optional<VerrechnungsWerte> {
            return VerrechnungsWerte{d.rechnung.Betrag, d.rechnung.BetragSkonto};
        });
    if (!dm.TOffenePosten->locate(QStringLiteral("ID"), {args[2].toInt()}) ||
        !dm.TZahlungen->locate(QStringLiteral("ID"), {args[3].toInt()}))
        return 7;
    std::vector<std::pair<QString, QString>> watched;
    for (vx::db::Table* t : {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen})
        watched.emplace_back(dm.database()->storeOf(t->folder()), t->tableName());
    if (!vx::test::killAtWrite(*dm.database(), watched, args[1].toInt()))
        return 4;
    if (args.size() > 4 && args[4] == u"storno") {
        if (!vx::accounting::payments::VerrechnungStornieren(dm, {args[3].toInt(), args[2].toInt()},
                                                             0))
            return 9;
    } else {
        std::optional<vx::accounting::payments::OffeneZahlung> keine;
        double rest = 0;
        if (!verbuchung.ZahlungVerbuchen(0, keine, rest))
            return 9;
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
