// A second program for the booking crash tests: books invoice 4/<id> of client 1 into open
// items in a process of its own, with every question answered yes, and dies by SIGKILL at the
// n-th write to the open-item tables or the documents (n > 0) or inside the -n-th commit that
// wrote (n < 0). Prints "done" when it got through.
//   <folder> <n> <id>
#include "accounting/FibuDienste.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "testsupport/client/ProbeClient.h"
#include "testsupport/client/ProbeKill.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Stock and turnover count as booked: the crash is about the accounting rows.
class LagerGebucht final : public vx::documents::LagerDienst {
public:
    bool MengeBuchen(const vx::documents::BelegDaten&, int, QString&) override { return true; }
    bool UmsatzBuchen(const vx::documents::BelegDaten&, bool, QString&) override { return true; }
    bool BelegArtBuchtLager(int) const override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    vx::test::ProbeDialogs yes;
    vx::ui::installDialogService(&yes);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return 2;
    const QString folder = args[0];
    vx::core::InitSettingDefaults();
    if (!vx::core::GetProgrammVersion())
        return 3;
    vx::core::toolsGlobals().ReportDir = folder;
    TDatenModulIni ini;
    TDatenModul dm(folder);
    // The client as the test opened it.
    if (const int failed = vx::test::openProbeClient(dm))
        return failed;
    dm.Mandant.WaehrungIDa = QStringLiteral("EUR");

    vx::accounting::records::OPRegeln regeln(dm);
    regeln.install();
    vx::accounting::FibuDienste fibu(dm);
    fibu.setOPRegeln(&regeln);
    fibu.setZiffer([] { return 2; });
    LagerGebucht lager;
    vx::documents::BuchungsDienste dienste;
    dienste.fibu = &fibu;
    dienste.lager = &lager;

    vx::db::Table& b = *dm.TBelege;
    b.setIndexName(QString());
    if (!b.locate(QStringLiteral("GruppeID;ID"), {4, args[2].toInt()}))
        return 7;
    std::vector<std::pair<QString, QString>> watched;
    for (vx::db::Table* t : {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen, dm.TBelege})
        watched.emplace_back(dm.database()->storeOf(t->folder()), t->tableName());
    if (!vx::test::killAtWrite(*dm.database(), watched, args[1].toInt()))
        return 4;
    vx::documents::BelegBuchung(dm, dienste).BelegBuchen(true);
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
