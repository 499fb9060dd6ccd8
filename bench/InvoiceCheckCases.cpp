// The service check of booked invoices without an open item over 100,000 invoices, against one
// plain query of the same rule; both report each invoice found as the service menu does.

#include "bench/InvoiceCheckCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "bench/TaskDeskCases.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "shell/service/ServicePruefungen.h"

#include <sqlite3.h>
#include <QDate>

namespace vx::bench {

namespace {

constexpr int kRechnungen = 4;  // the invoices' group

// 100,000 invoices as a client's books hold them: most booked with one open item, some
// cancelled and booked again, a few never booked or archived, a few whose open item is lost or
// only cancelled; payables of the same numbers and the other kinds of documents around them.
class CheckData {
public:
    static CheckData& instance() {
        static CheckData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sqlName(const db::Table* t) const { return client_.sqlName(t); }

private:
    CheckData() : client_(shellClient()) { fill(); }

    void fill() {
        const int invoices = sizes().documents;
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt doc(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                   "\"AdresseID\", \"DebKredKonto\", \"Belegdatum\", \"Status\", "
                                   "\"BetragNetto\", \"BetragBrutto\", \"WaehrungIDa\") VALUES "
                                   "(?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 'EUR')")
                        .arg(sqlName(dm().TBelege)));
        Stmt item(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"BelegID\", \"Status\", "
                                    "\"AdresseID\", \"DebKredKonto\", \"BelegDatum\", "
                                    "\"WaehrungIDa\", \"Betrag\") VALUES "
                                    "(?, ?, ?, ?, ?, ?, ?, 'EUR', ?)")
                         .arg(sqlName(dm().TOffenePosten)));
        Random r(52);
        int itemId = 0;
        auto addItem = [&](const char* art, int belegId, const char* status, int adresse,
                           const QString& datum, double betrag) {
            item.bind(1, ++itemId)
                .bind(2, QString::fromLatin1(art))
                .bind(3, belegId)
                .bind(4, QString::fromLatin1(status))
                .bind(5, adresse)
                .bind(6, 10000 + adresse)
                .bind(7, datum)
                .bind(8, betrag);
            item.step();
            item.reset();
        };
        auto addDoc = [&](int gruppe, int id, int art, int status, int adresse,
                          const QString& datum, double netto) {
            doc.bind(1, gruppe)
                .bind(2, id)
                .bind(3, art)
                .bind(4, adresse)
                .bind(5, 10000 + adresse)
                .bind(6, datum)
                .bind(7, status)
                .bind(8, netto)
                .bind(9, netto * 1.19);
            doc.step();
            doc.reset();
        };
        const QDate first(2020, 1, 1);
        for (int id = 1; id <= invoices; ++id) {
            const int adresse = 1 + r.below(20'000);
            const QString datum = first.addDays(id / 50).toString(Qt::ISODate);
            const double netto = double(r.below(500'000)) / 100;
            const int lage = r.below(100);
            const int status = lage < 3 ? 2 + r.below(2) : lage < 5 ? 20 : 4 + r.below(16);
            addDoc(kRechnungen, id, r.chance(90) ? 4 : 5, status, adresse, datum, netto);
            // 2 in 100 lost, 2 only cancelled, 4 cancelled and booked again, the rest booked.
            const int posten = r.below(100);
            if (posten >= 2 && posten < 8)
                addItem("O", id, "S", adresse, datum, netto * 1.19);
            if (posten >= 4)
                addItem("O", id, r.chance(40) ? "O" : "B", adresse, datum, netto * 1.19);
            if (r.chance(5))
                addItem("V", id, "O", adresse, datum, netto);
        }
        // Offers, delivery notes and credit notes the walk passes over.
        const int andere = invoices / 8;
        for (const auto& [gruppe, art] : {std::pair{1, 1}, {3, 3}, {5, 8}}) {
            for (int id = 1; id <= andere; ++id)
                addDoc(gruppe, id, art, 4 + r.below(16), 1 + r.below(20'000),
                       first.addDays(id / 10).toString(Qt::ISODate),
                       double(r.below(100'000)) / 100);
        }
        exec(h, QStringLiteral("COMMIT"));
        dm().TBelege->refresh();
        dm().TOffenePosten->refresh();
    }

    BenchClient& client_;
};

// How the check reports each invoice it finds.
void melden(int id, Result& res) {
    ui::showError(QStringLiteral("Offener Posten zu Rechnung-Nr. ") + QString::number(id) +
                  QStringLiteral(" nicht gefunden!"));
    res.add(QVariant(qlonglong(id)));
}

// The check as the service menu runs it: a second cursor on the open items, the walk from the
// last document back, each invoice found reported in a box (answered quietly here).
void checkEngine(benchmark::State& state) {
    CheckData& d = CheckData::instance();
    QuietDialogs boxes;
    Result res(state);
    for (auto _ : state) {
        const auto posten = shell::zweiterCursor(*d.dm().TOffenePosten);
        const int n = shell::RechnungenOhneOffenenPosten(*d.dm().TBelege, *posten,
                                                         [&](int id) { melden(id, res); });
        res.add(QVariant(qlonglong(n)));
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * sizes().documents);
}

// The same rule in one query: booked invoices (kinds 4 and 5, status 4 to 19) with no open
// item ('O', their number) that is not cancelled, from the last document back. The lookup goes
// through the open items' number index, whose kind is caseless: the exact kind is checked on top.
// Without statistics the planner would walk another index's whole 'O' range per invoice.
void checkRaw(benchmark::State& state) {
    CheckData& d = CheckData::instance();
    Stmt query(d.handle(),
               QStringLiteral("SELECT b.\"ID\" FROM %1 AS b WHERE b.\"ArtID\" IN (4, 5) AND "
                              "b.\"Status\" > 3 AND b.\"Status\" < 20 AND NOT EXISTS ("
                              "SELECT 1 FROM %2 AS o INDEXED BY \"OffenePosten$BelegIdx\" "
                              "WHERE o.\"OPArt\" COLLATE DE_CI = 'O' AND o.\"BelegID\" = b.\"ID\" "
                              "AND o.\"OPArt\" = 'O' AND o.\"Status\" IS NOT 'S') "
                              "ORDER BY b.\"GruppeID\" DESC, b.\"ID\" DESC")
                   .arg(d.sqlName(d.dm().TBelege), d.sqlName(d.dm().TOffenePosten)));
    QuietDialogs boxes;
    Result res(state);
    for (auto _ : state) {
        int n = 0;
        while (query.step()) {
            melden(sqlite3_column_int(query.get(), 0), res);
            ++n;
        }
        query.reset();
        res.add(QVariant(qlonglong(n)));
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * sizes().documents);
}

}  // namespace

void registerInvoiceCheckCases() {
    registerPairs({{"52_invoices_without_open_item", checkEngine, benchmark::kMillisecond}},
                  {{"52_invoices_without_open_item", checkRaw, benchmark::kMillisecond}});
}

}  // namespace vx::bench
