// A second program for the crash tests of credits and cancellations: in a process of its own,
// with every question answered yes, it books credit note 8/<id> of client 1 with its offset
// ("gutschrift"), cancels payable <id> ("eingang") or supplier credit <id> ("verbindlichkeit"),
// and dies by SIGKILL at the n-th write to the open-item tables or the documents (n > 0) or
// inside the -n-th commit that wrote (n < 0). Prints "done" when it got through.
//   <folder> <n> <what> <id>
#include "accounting/FibuDienste.h"
#include "accounting/Storno.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Database.h"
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
    vx::accounting::FibuDienste fibu(dm);
    fibu.setOPRegeln(&regeln);
    LagerGebucht lager;
    vx::documents::BuchungsDienste dienste;
    dienste.fibu = &fibu;
    dienste.lager = &lager;

    const QString was = args[2];
    const int id = args[3].toInt();
    vx::db::Table& b = *dm.TBelege;
    b.setIndexName(QString());
    if (was == u"gutschrift" && !b.locate(QStringLiteral("GruppeID;ID"), {8, id}))
        return 7;
    std::vector<std::pair<QString, QString>> watched;
    for (vx::db::Table* t : {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen, dm.TBelege})
        watched.emplace_back(dm.database()->storeOf(t->folder()), t->tableName());
    if (!vx::test::killAtWrite(*dm.database(), watched, args[1].toInt()))
        return 4;
    if (was == u"gutschrift")
        vx::documents::BelegBuchung(dm, dienste).BelegBuchen(true);
    else if (was == u"eingang")
        vx::accounting::EingangsrechnungStornieren(dm, id);
    else
        vx::accounting::VerbindlichkeitStornieren(dm, id);
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
