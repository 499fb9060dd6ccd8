// A second program for the stock bookings' crash tests, on client 1 of <folder>:
//   <folder> <n> book|cancel <group> <document>
// books or cancels the document with the real stock services, every question answered yes, and
// dies by SIGKILL at the n-th write to the tables a stock booking writes (n > 0) or inside the
// -n-th commit (n < 0). Prints "done" when it got through.
//   <folder> <n> statistics <year> 0
// books the year's article statistics again instead.
#include "articles/batches/BatchRules.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "stock/booking/LagerBuchungen.h"
#include "stock/jobs/UmsatzNeuBuchung.h"
#include "stock/jobs/tests/AbbruchLauf.h"
#include "testsupport/client/ProbeMain.h"

#include <vector>

int main(int argc, char** argv) {
    vx::test::ProbeDialogs ja;
    return vx::test::runProbe(argc, argv, 5, 0, ja, [](TDatenModul& dm, const QStringList& args) {
        vx::articles::BatchRules lose(dm);
        lose.install();
        vx::test::BuchungsFakes fakes(dm);
        fakes.wahlen = {1};
        vx::stock::LagerBuchungen lager(dm);
        vx::documents::BuchungsDienste dienste = fakes.dienste();
        dienste.lager = &lager;
        vx::documents::BelegBuchung buchung(dm, dienste);
        vx::db::Database& db = *dm.database();
        const bool statistik = args[2] == u"statistics";
        const std::vector<const char*> namen =
            statistik ? std::vector<const char*>{"BelegPositionen", "ArtikelUmsatz"}
                      : std::vector<const char*>{
                            "Belege",      "BelegPositionen", "Artikel",        "ArtikelUmsatz",
                            "ArtikelLose", "LagerArtikel",    "BuchungsJournal"};
        std::vector<std::pair<QString, QString>> tabellen;
        for (const char* t : namen) {
            // The assignments lie with the articles, the journal with the documents.
            const vx::db::Table* like = dm.table(QStringLiteral("T") + QLatin1String(t));
            if (!like)
                like = QLatin1String(t) == QLatin1String("LagerArtikel") ? dm.TArtikel : dm.TBelege;
            tabellen.emplace_back(db.storeOf(like->folder()), QString::fromLatin1(t));
        }
        if (!vx::test::killAtWrite(db, tabellen, args[1].toInt()))
            return 4;
        if (statistik) {
            vx::stock::UmsatzNeuBuchung job(dm, lager.mengen(), lager.umsatz());
            vx::test::AbbruchLauf lauf;
            lauf.state().JobOk = true;
            lauf.state().JobYear = qint16(args[3].toInt());
            job.ArtikelUmsaetzeBuchen(lauf);
            return lauf.state().JobOk ? 0 : 6;
        }
        if (!dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {args[3].toInt(), args[4].toInt()}))
            return 7;
        if (args[2] == u"cancel")
            buchung.BelegStornieren();
        else
            buchung.BelegBuchen(true);
        return 0;
    });
}
