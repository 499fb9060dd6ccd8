// A second program for the booking tests: books or cancels one document of client 1 in a
// process of its own, with every question answered yes, and dies by SIGKILL at the n-th write to
// the booking's tables (n 0: inside the commit of the first transaction that wrote). Prints
// "done" when it got through.
#include "documents/booking/BelegBuchung.h"
#include "documents/booking/tests/BuchungsFakes.h"

#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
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

int killAt = -1, writes = 0;

void zaehlen(sqlite3_context* c, int, sqlite3_value**) {
    if (++writes == killAt)
        ::kill(::getpid(), SIGKILL);
    sqlite3_result_int(c, 0);
}

int imCommit(void*) {
    if (killAt == 0 && writes > 0)
        ::kill(::getpid(), SIGKILL);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AlwaysYes yes;
    vx::ui::installDialogService(&yes);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 5)
        return 2;
    const QString folder = args[1];
    vx::core::InitSettingDefaults();
    if (!vx::core::GetProgrammVersion())
        return 3;
    vx::core::toolsGlobals().ReportDir = folder;
    TDatenModulIni ini;
    TDatenModul dm(folder);
    // The client as the test opened it.
    if (const int failed = vx::test::openProbeClient(dm))
        return failed;
    if (!dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {args[2].toInt(), args[3].toInt()}))
        return 7;

    vx::test::BuchungsFakes fakes(dm);
    fakes.wahlen = {1};
    vx::documents::BelegBuchung buchung(dm, fakes.dienste());
    sqlite3* h = dm.database()->handle();
    sqlite3_create_function(h, "vx_schreiben", 0, SQLITE_UTF8, nullptr, &zaehlen, nullptr, nullptr);
    int i = 0;
    for (const char* t : {"Belege", "BelegPositionen", "Artikel", "ArtikelUmsatz", "OffenePosten",
                          "Kasse", "Zahlungen", "BuchungsJournal"}) {
        vx::db::Table* like = dm.table(QStringLiteral("T") + QLatin1String(t));
        const QString store = dm.database()->storeOf((like ? like : dm.TBelege)->folder());
        for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
            const QByteArray sql =
                QStringLiteral(
                    "CREATE TEMP TRIGGER vx_tod_%1 BEFORE %2 ON \"%3\".\"%4\" BEGIN "
                    "SELECT vx_schreiben(); END")
                    .arg(i++)
                    .arg(QLatin1String(op), store, QLatin1String(t))
                    .toUtf8();
            // A table the client does not keep (no cash book) has no write to die at.
            char* fehler = nullptr;
            const bool ok =
                sqlite3_exec(h, sql.constData(), nullptr, nullptr, &fehler) == SQLITE_OK ||
                QByteArray(fehler).startsWith("no such table");
            sqlite3_free(fehler);
            if (!ok)
                return 4;
        }
    }
    killAt = args[4].toInt();
    sqlite3_commit_hook(h, &imCommit, nullptr);
    if (args[0] == QLatin1String("cancel"))
        buchung.BelegStornieren();
    else
        buchung.BelegBuchen(true);
    std::printf("done %d\n", writes);
    std::fflush(stdout);
    return 0;
}
