// The payment behaviour's three totals for a customer with 3,000 receivables in two currencies
// and 400 open orders with 1,200 documents taken over from them: the open amount and the
// order volume less what was billed, each amount converted and rounded, against one aggregate
// statement each. Both sides give the totals in cents.

#include "accounting/records/OPRegeln.h"
#include "accounting/views/AdressStand.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

void registerZahlungsmoralCases();
void prepareZahlungsmoralData();

namespace {

constexpr int kKunde = 4711;
constexpr int kPosten = 3000;
constexpr int kAuftraege = 400;
// Three documents for each of the 400 orders make 1,200.
constexpr int kJeAuftrag = 3;

// One data set for both sides, built at the first call of instance() and kept until the process
// ends. The amounts follow from the loop counters alone, so each run sees the same figures.
class MoralData {
public:
    static MoralData& instance() {
        static MoralData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }
    accounting::views::AdressStand& stand() { return *stand_; }

private:
    MoralData() : client_(QByteArray()) {
        dm().Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm().Mandant.NachKommaWaehrung = 2;
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        // A currency's factor divides the one for EUR: 1 / 1.25 = 0.8, so 100 USD count as 80 EUR.
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2), ('USD', 1.25, 2)")
                    .arg(sql(dm().TWaehrungen)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\", \"Kreditlimit\") VALUES (%2, "
                               "'Kunde', 50000)")
                    .arg(sql(dm().TAdressen))
                    .arg(kKunde));
        Stmt op(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Status\", \"AdresseID\", "
                                  "\"BelegNummer\", \"BelegDatum\", \"WaehrungIDa\", \"Betrag\", "
                                  "\"Gebuehren\", \"BisherBezahlt\") VALUES (?, 'O', ?, ?, ?, ?, "
                                  "?, ?, ?, ?)")
                       .arg(sql(dm().TOffenePosten)));
        for (int i = 1; i <= kPosten; ++i) {
            // Amounts are made in whole cents, from 100 to 500,099; item 1 gets 100 + 7919 = 8019,
            // or 80.19.
            const qint64 cent = 100 + (qint64(i) * 7919) % 500000;
            // Every sixth item has status E and stays out of the open amount, which asks for O.
            op.bind(1, i).bind(2, i % 6 ? QStringLiteral("O") : QStringLiteral("E"));
            // Every tenth item is another customer's.
            op.bind(3, i % 10 ? kKunde : kKunde + 1).bind(4, QString::number(10000 + i));
            op.bind(5, QDate(2024, 1, 1).addDays(i % 700).toString(Qt::ISODate));
            op.bind(6, i % 3 ? QStringLiteral("EUR") : QStringLiteral("USD"));
            op.bind(7, double(cent) / 100).bind(8, i % 5 ? 0.0 : 5.0);
            // Every fourth item is a third paid. The integer division keeps whole cents: item 4
            // has 31,776 cents, of which 10,592 are paid.
            op.bind(9, i % 4 ? 0.0 : double(cent / 3) / 100);
            op.step();
            op.reset();
        }
        Stmt beleg(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", "
                                     "\"Status\", \"AdresseID\", \"WaehrungIDa\", "
                                     "\"BetragNetto\", \"UebernommenAusArtID\", "
                                     "\"UebernommenAusID\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(sql(dm().TBelegeLink)));
        // Picked by a % 4: the orders with remainder 3 get status 5, which totalsRaw does not
        // count, so 100 of the 400 add nothing to the volume.
        const int stati[] = {3, 4, 12, 5};
        // Documents are numbered from 100001, well clear of the orders' 1 to 400.
        int id = 100000;
        for (int a = 1; a <= kAuftraege; ++a) {
            const QString waehrung = a % 4 ? QStringLiteral("EUR") : QStringLiteral("USD");
            const qint64 netto = 10000 + (qint64(a) * 104729) % 900000;
            beleg.bind(1, 2).bind(2, a).bind(3, 2).bind(4, stati[a % 4]).bind(5, kKunde);
            // The order itself was taken over from nothing, so both link columns are null.
            beleg.bind(6, waehrung).bind(7, double(netto) / 100).bind(8, QVariant());
            beleg.bind(9, QVariant());
            beleg.step();
            beleg.reset();
            for (int k = 0; k < kJeAuftrag; ++k) {
                // The first two documents fall into group 4, which totalsRaw adds to the billed
                // sum, and the third into group 5, which it subtracts.
                const int gruppe = k == 2 ? 5 : 4;
                beleg.bind(1, gruppe).bind(2, ++id).bind(3, gruppe);
                // The status runs from 6 to 21 while only 8 to 19 count as billed. Order 1 gets 7,
                // 8 and 9, so its first document is left out: 38,243 - 28,682 = 9,561 cents billed
                // of 114,729, and 105,168 stay open.
                beleg.bind(4, 6 + (a + k) % 16).bind(5, kKunde).bind(6, waehrung);
                beleg.bind(7, double(netto / (2 + k)) / 100).bind(8, 2).bind(9, a);
                beleg.step();
                beleg.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        // The rows went in through the SQLite handle, past these tables, so they are refreshed
        // before the rules and the view are built on them.
        for (db::Table* t : {dm().TWaehrungen, dm().TAdressen, dm().TAdressenLink,
                             dm().TOffenePosten, dm().TOPMahn, dm().TBelegeLink})
            t->refresh();
        regeln_ = std::make_unique<accounting::records::OPRegeln>(dm());
        regeln_->install();
        // The view is given the state held by regeln_, so the rules have to exist first.
        stand_ = std::make_unique<accounting::views::AdressStand>(dm(), regeln_->zustand());
    }

    // Members are destroyed from the last to the first: the view goes before the rules whose state
    // it was given, and the client with the data module goes last.
    BenchClient client_;
    std::unique_ptr<accounting::records::OPRegeln> regeln_;
    std::unique_ptr<accounting::views::AdressStand> stand_;
};

void totalsEngine(benchmark::State& state) {
    MoralData& d = MoralData::instance();
    for (auto _ : state) {
        Result res(state);
        const std::optional<accounting::views::ZahlungsmoralWerte> w =
            d.stand().ZahlungsmoralBerechnen(kKunde);
        // A missing result is reported as -1, which neither sum in totalsRaw can reach, so it
        // cannot pass for a customer with nothing open.
        res.add(w ? w->offenCent : -1);
        res.add(w ? w->auftragCent : -1);
        res.add(w && w->limitRot);
    }
}

// The open amount by currency factor; each order's net less its billed documents.
void totalsRaw(benchmark::State& state) {
    MoralData& d = MoralData::instance();
    // The first arg fills both %1 with the currency table and leaves %2 open; a later arg puts in
    // the alias of the statement that uses the factor.
    const QString faktor =
        QStringLiteral(
            "(SELECT w.\"Umrechnung\" FROM %1 w WHERE w.\"IDa\" = 'EUR') / (SELECT "
            "w.\"Umrechnung\" FROM %1 w WHERE w.\"IDa\" = %2.\"WaehrungIDa\")")
            .arg(d.sql(d.dm().TWaehrungen));
    // Each item is converted and rounded to cents before the sum, since rounding only the total
    // could differ by some cents. Item 3, 238.57 USD, gives 19,085.6 and counts as 19,086.
    Stmt offen(d.handle(),
               QStringLiteral("SELECT COALESCE(SUM(ROUND(MAX(0, o.\"Betrag\" + "
                              "COALESCE(o.\"Gebuehren\", 0) - COALESCE(o.\"BisherBezahlt\", 0) - "
                              "COALESCE(o.\"BisherBezahltSkonto\", 0)) * %1 * 100)), 0) FROM %2 o "
                              "WHERE o.\"OPArt\" = 'O' AND o.\"Status\" = 'O' AND "
                              "o.\"AdresseID\" = ?")
                   .arg(faktor.arg(QStringLiteral("o")), d.sql(d.dm().TOffenePosten)));
    const QString b = d.sql(d.dm().TBelegeLink);
    // An order with no counted document has a null n and counts in full. One billed to its net or
    // beyond counts as 0, so it never lowers the volume of the others.
    Stmt auftraege(
        d.handle(),
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN n IS NULL OR netto > n THEN netto - "
                       "COALESCE(n, 0) ELSE 0 END), 0) FROM (SELECT ROUND(a.\"BetragNetto\" * %1 "
                       "* 100) AS netto, (SELECT SUM(ROUND(r.\"BetragNetto\" * %2 * 100) * CASE "
                       "WHEN r.\"GruppeID\" = 4 THEN 1 ELSE -1 END) FROM %3 r WHERE "
                       "r.\"UebernommenAusArtID\" = a.\"ArtID\" AND r.\"UebernommenAusID\" = "
                       "a.\"ID\" AND r.\"GruppeID\" IN (4, 5) AND r.\"Status\" BETWEEN 8 AND 19) "
                       "AS n FROM %3 a WHERE a.\"GruppeID\" = 2 AND a.\"Status\" IN (3, 4, 12) "
                       "AND a.\"AdresseID\" = ?)")
            .arg(faktor.arg(QStringLiteral("a")), faktor.arg(QStringLiteral("r")), b));
    Stmt limit(d.handle(), QStringLiteral("SELECT \"Kreditlimit\" FROM %1 WHERE \"ID\" = ?")
                               .arg(d.sql(d.dm().TAdressen)));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        qint64 summe[2] = {};
        Stmt* s[2] = {&offen, &auftraege};
        // Both statements take the customer as their one parameter, and an aggregate without GROUP
        // BY gives exactly one row, so the step is not checked.
        for (int i = 0; i < 2; ++i) {
            s[i]->bind(1, kKunde);
            s[i]->step();
            s[i]->read(row);
            s[i]->reset();
            summe[i] = row[0].toLongLong();
            res.add(summe[i]);
        }
        limit.bind(1, kKunde);
        limit.step();
        limit.read(row);
        limit.reset();
        // The limit of 50,000 becomes 5,000,000 cents and is flagged only when the two sums
        // together exceed it, not when they equal it. This third value has the same place as
        // limitRot in totalsEngine.
        res.add(qint64(std::llround(row[0].toDouble() * 100)) < summe[0] + summe[1]);
    }
}

}  // namespace

// Builds the data set ahead of the cases, so its inserts do not fall into the first one that asks
// for it.
void prepareZahlungsmoralData() {
    MoralData::instance();
}

void registerZahlungsmoralCases() {
    using benchmark::kMillisecond;
    registerPairs({{"95_zahlungsmoral_totals", totalsEngine, kMillisecond}},
                  {{"95_zahlungsmoral_totals", totalsRaw, kMillisecond}});
}

}  // namespace vx::bench
