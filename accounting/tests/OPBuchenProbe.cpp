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

#include <sqlite3.h>

#include <unistd.h>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>

namespace {

class AlwaysYes final : public vx::ui::DialogService {
public:
    vx::ui::DialogResult message(const vx::ui::MessageRequest& r) override {
        std::printf("box %s\n", qPrintable(QString(r.text).replace(QLatin1Char('\n'), '|')));
        std::fflush(stdout);
        return r.buttons.contains(vx::ui::DialogResult::Yes) ? vx::ui::DialogResult::Yes
                                                             : vx::ui::DialogResult::Ok;
    }
    std::optional<QString> input(const vx::ui::InputRequest&) override { return QString(); }
    QStringList chooseFiles(const vx::ui::FileRequest&) override { return {}; }
};

// Stock and turnover count as booked: the crash is about the accounting rows.
class LagerGebucht final : public vx::documents::LagerDienst {
public:
    bool MengeBuchen(const vx::documents::BelegDaten&, int, QString&) override { return true; }
    bool UmsatzBuchen(const vx::documents::BelegDaten&, bool, QString&) override { return true; }
    bool BelegArtBuchtLager(int) const override { return true; }
};

int killAt = 0, writes = 0, commits = 0;

void zaehlen(sqlite3_context* c, int, sqlite3_value**) {
    if (++writes == killAt)
        ::kill(::getpid(), SIGKILL);
    sqlite3_result_int(c, 0);
}

int imCommit(void*) {
    if (killAt < 0 && ++commits == -killAt)
        ::kill(::getpid(), SIGKILL);
    return 0;
}

bool todAnSchreiben(TDatenModul& dm) {
    sqlite3* h = dm.database()->handle();
    sqlite3_create_function(h, "vx_schreiben", 0, SQLITE_UTF8, nullptr, &zaehlen, nullptr, nullptr);
    int i = 0;
    for (vx::db::Table* like :
         {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen, dm.TBelege}) {
        const QString store = dm.database()->storeOf(like->folder());
        for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
            const QByteArray sql = QStringLiteral(
                                       "CREATE TEMP TRIGGER vx_tod_%1 BEFORE %2 ON \"%3\".\"%4\" "
                                       "BEGIN SELECT vx_schreiben(); END")
                                       .arg(i++)
                                       .arg(QLatin1String(op), store, like->tableName())
                                       .toUtf8();
            if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        }
    }
    sqlite3_commit_hook(h, &imCommit, nullptr);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AlwaysYes yes;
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
    killAt = args[1].toInt();
    if (!todAnSchreiben(dm))
        return 4;
    vx::documents::BelegBuchung(dm, dienste).BelegBuchen(true);
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
