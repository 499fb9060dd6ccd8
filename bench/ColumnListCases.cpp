// The open-items list of 10,000 receivables in two currencies beside 2,000 credits, built as a
// column list, against aggregate statements that convert and round each amount; both sides give
// the three sums in cents. The representatives' turnover of a month over 120,000 invoice and
// credit positions of that month in two years, against a grouped statement over the documents
// and articles; both sides give the sum row's amounts in cents.

#include "accounting/records/OPRegeln.h"
#include "batch/reports/OPListe.h"
#include "batch/reports/VertreterUmsatz.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/PositionFelder.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

// Builds one in-memory picture of the data per fixture and runs two reports over it, each next to
// hand-written SQL. The two fixture singletons share one client: ColumnListData creates it and
// fills currencies, open items and credits, and VertreterData adds groups, articles, documents and
// positions through it. The fixtures write through the raw SQLite handle inside one transaction,
// commit, and then refresh the table objects the reports read. Each engine case picks the sum
// amounts out of the finished report, and its raw twin adds the same amounts in the same order, in
// whole cents, so constants in the SQL have to follow the values the fixtures insert.
void registerColumnListCases();
void prepareColumnListData();

namespace {

constexpr int kPosten = 10000;
constexpr int kGuthaben = 2000;

class ColumnListData {
public:
    // Filled on the first call and kept until the program ends. VertreterData calls this too, so
    // both reports work on the same client and database.
    static ColumnListData& instance() {
        static ColumnListData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }

private:
    ColumnListData() : client_(QByteArray()) {
        // The client's currency is EUR with two decimals. The raw statements have this built in:
        // they leave EUR amounts as they are and round to two places.
        dm().Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm().Mandant.NachKommaWaehrung = 2;
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        // The USD rate of 1.25 is repeated as a literal in openItemsRaw; change both together.
        // Amounts are divided by it, so 5.00 USD become 4.00 EUR.
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2), ('USD', 1.25, 2)")
                    .arg(sql(dm().TWaehrungen)));
        Stmt op(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Status\", \"AdresseID\", "
                                  "\"MatchCode\", \"BelegID\", \"BelegDatum\", \"WaehrungIDa\", "
                                  "\"Betrag\", \"Gebuehren\", \"BisherBezahlt\") VALUES (?, 'O', "
                                  "'O', ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(sql(dm().TOffenePosten)));
        for (int i = 1; i <= kPosten; ++i) {
            // Spreads the amounts over 1.00 to 5000.99 without a random generator, so each run
            // gets the same rows. Item 1 gives 100 + 7919 = 8019 cents, or 80.19.
            const qint64 cent = 100 + (qint64(i) * 7919) % 500000;
            op.bind(1, i).bind(2, 1000 + i % 300).bind(3, QStringLiteral("K%1").arg(i % 300));
            op.bind(4, 50000 + i).bind(5, QDate(2024, 1, 1).addDays(i % 700).toString(Qt::ISODate));
            // Every third item is in USD, so the list has to convert as well as add.
            op.bind(6, i % 3 ? QStringLiteral("EUR") : QStringLiteral("USD"));
            op.bind(7, double(cent) / 100).bind(8, i % 5 ? 0.0 : 5.0);
            // Every fourth item is partly paid. The integer division keeps the payment in whole
            // cents: item 4 has 31776 cents, of which 10592 are paid, which leaves 211.84 open.
            op.bind(9, i % 4 ? 0.0 : double(cent / 3) / 100);
            op.step();
            op.reset();
        }
        Stmt z(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Erledigt\", \"AdresseID\", "
                                 "\"Datum\", \"WaehrungIDa\", \"Betrag\", \"BetragFrei\") VALUES "
                                 "(?, 'O', ?, ?, ?, ?, ?, ?)")
                      .arg(sql(dm().TZahlungen)));
        for (int i = 1; i <= kGuthaben; ++i) {
            // Gives credits of 5.00 to 2004.99. The free part bound below is half of that in whole
            // cents: credit 1 has 105229 cents, of which 52614 are free.
            const qint64 cent = 500 + (qint64(i) * 104729) % 200000;
            // Every fifth credit is used up and left out.
            z.bind(1, i).bind(2, i % 5 ? QStringLiteral("N") : QStringLiteral("J"));
            z.bind(3, 1000 + i % 300)
                .bind(4, QDate(2024, 6, 1).addDays(i % 300).toString(Qt::ISODate));
            z.bind(5, i % 4 ? QStringLiteral("EUR") : QStringLiteral("USD"));
            z.bind(6, double(cent) / 100).bind(7, double(cent / 2) / 100);
            z.step();
            z.reset();
        }
        // Both insert statements were reset after their last step, so no write is still pending
        // when the transaction is committed.
        exec(h, QStringLiteral("COMMIT"));
        // The rows went in through the SQLite handle and not through these table objects, so the
        // refresh has to come after the inserts.
        for (db::Table* t :
             {dm().TWaehrungen, dm().TAdressenLink, dm().TOffenePosten, dm().TZahlungen})
            t->refresh();
        regeln_ = std::make_unique<accounting::records::OPRegeln>(dm());
        regeln_->install();
        dm().TOffenePosten->refresh();
    }

    // Declared before the rules, which were built on its data module: members are destroyed in
    // reverse order, so the rules go first.
    BenchClient client_;
    std::unique_ptr<accounting::records::OPRegeln> regeln_;
};

void openItemsEngine(benchmark::State& state) {
    ColumnListData& d = ColumnListData::instance();
    for (auto _ : state) {
        Result res(state);
        const batch::reports::ReportTable r =
            batch::reports::BuildOPListe(d.dm(), *d.dm().TOffenePosten, u'O');
        // The list is read by its layout: a sum row has the label in cell 6 and the amount in cell
        // 7. The raw twin adds receivables, free credits and their difference, so the sum rows
        // have to come in that order. A sum row without an amount counts as -1 and is not passed
        // over.
        for (const batch::reports::ReportRow& row : r.rows)
            if (row.cells.size() > 7 && row.cells[6].text == u"Summe :")
                res.add(row.cells[7].cents.value_or(-1));
    }
}

// Each amount converted into the client's currency and rounded to the cent, then summed.
void openItemsRaw(benchmark::State& state) {
    ColumnListData& d = ColumnListData::instance();
    // A factor of 0.8 for USD and 1 for anything else, which is enough because the fixture writes
    // EUR and USD only. The placeholder takes the table alias, so both statements share the
    // expression.
    const QString faktor = QStringLiteral(
        "(CASE WHEN %1.\"WaehrungIDa\" = 'USD' THEN 1 / 1.25 "
        "ELSE 1 END)");
    // The inner ROUND fixes the converted amount to the cent; the outer one clears binary
    // remainders before CAST, which would cut them off downwards. Item 12 has 951.28 less 317.09
    // paid, so 634.19 USD, which is 507.352 and counts as 50735. COALESCE is needed because the
    // insert leaves BisherBezahltSkonto out, and one null term would drop the whole item from the
    // sum.
    Stmt offen(
        d.handle(),
        QStringLiteral("SELECT SUM(CAST(ROUND(ROUND((o.\"Betrag\" + COALESCE(o.\"Gebuehren\", 0) "
                       "- COALESCE(o.\"BisherBezahlt\", 0) - "
                       "COALESCE(o.\"BisherBezahltSkonto\", 0)) * %1, 2) * 100) AS "
                       "INTEGER)) FROM %2 o")
            .arg(faktor.arg(QStringLiteral("o")), d.sql(d.dm().TOffenePosten)));
    // The filter on Erledigt leaves 1,600 of the 2,000 credits, since the fixture marks every
    // fifth with 'J'.
    Stmt frei(
        d.handle(),
        QStringLiteral("SELECT SUM(CAST(ROUND(ROUND(z.\"BetragFrei\" * %1, 2) * 100) AS INTEGER)) "
                       "FROM %2 z WHERE z.\"OPArt\" = 'O' AND z.\"Erledigt\" = 'N'")
            .arg(faktor.arg(QStringLiteral("z")), d.sql(d.dm().TZahlungen)));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        // An aggregate without GROUP BY returns exactly one row, even for an empty table, so the
        // result of step needs no check.
        offen.step();
        offen.read(row);
        offen.reset();
        // Taken out before the second statement reads into the same row vector.
        const qint64 s1 = row[0].toLongLong();
        frei.step();
        frei.read(row);
        frei.reset();
        const qint64 s2 = row[0].toLongLong();
        res.add(s1);
        res.add(s2);
        res.add(s1 - s2);
    }
}

constexpr int kJahr = 2025;
// A month of 31 days is required: the fixture computes days up to 31, and a shorter month would
// produce invalid dates.
constexpr int kMonat = 3;
// With 30 positions to a document this makes 2,000 documents in each of the two years.
constexpr int kPositionenJeJahr = 60000;
constexpr int kPositionenJeBeleg = 30;
constexpr int kGruppen = 50;
constexpr int kArtikel = 1000;

// Beside the open items in the same client: one settings module per program.
class VertreterData {
public:
    static VertreterData& instance() {
        static VertreterData data;
        return data;
    }
    TDatenModul& dm() { return base_.dm(); }
    sqlite3* handle() const { return base_.handle(); }
    QString sql(const db::Table* t) const { return base_.sql(t); }

private:
    // Fetching the base first means that its own transaction is committed before BEGIN here, and
    // that it outlives this object at program end.
    VertreterData() : base_(ColumnListData::instance()) {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt gruppe(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\") VALUES (?, ?)")
                           .arg(sql(dm().TWarengruppen)));
        for (int g = 1; g <= kGruppen; ++g) {
            gruppe.bind(1, QString::number(g)).bind(2, QStringLiteral("Gruppe %1").arg(g));
            gruppe.step();
            gruppe.reset();
        }
        // Some articles without a group or with one that is not kept: the row "ohne".
        Stmt artikel(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"WarenGruppeIDa\") VALUES (?, ?)")
                            .arg(sql(dm().TArtikel)));
        for (int a = 1; a <= kArtikel; ++a) {
            artikel.bind(1, QStringLiteral("A%1").arg(a));
            // Of 1,000 articles, 27 have no group and 24 point to group 99, which does not exist
            // because groups end at 50. No number up to 1,000 is a multiple of both 37 and 41. The
            // others cycle through the groups: article 49 is in group 50, article 50 in group 1.
            artikel.bind(2, a % 37 == 0   ? QString()
                            : a % 41 == 0 ? QStringLiteral("99")
                                          : QString::number(a % kGruppen + 1));
            artikel.step();
            artikel.reset();
        }
        Stmt beleg(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Status\", "
                                     "\"MitarbeiterID\", \"Belegdatum\") VALUES (?, ?, ?, ?, ?, ?)")
                          .arg(sql(dm().TBelege)));
        Stmt pos(h,
                 QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", \"ID2\", "
                                "\"ArtikelIDa\", \"Belegdatum\", \"Menge\", \"EinzelPreis\") "
                                "VALUES (?, ?, ?, 0, ?, ?, 1, ?)")
                     .arg(sql(dm().TBelegPositionen)));
        // Runs on through both years, from 1 to 4000, so document numbers do not repeat in the
        // second year.
        int id = 0;
        for (int jahr : {kJahr - 1, kJahr}) {
            for (int n = 0; n < kPositionenJeJahr / kPositionenJeBeleg; ++n) {
                ++id;
                // Every tenth a credit note, every twentieth not booked, three representatives
                // of whom the report counts two.
                const int art = id % 10 ? 4 : 5;
                const QString datum = QDate(jahr, kMonat, 1 + id % 31).toString(Qt::ISODate);
                // A number divisible by 20 is also divisible by 10, so the documents with status 2
                // are all credit notes. Document 10 is a booked credit note, document 20 an
                // unbooked one, and the invoices are all booked.
                beleg.bind(1, art).bind(2, id).bind(3, art).bind(4, id % 20 ? 5 : 2);
                // Gives representatives 12, 15 and 18; 18 is the one that neither the selection
                // nor the raw statement asks for.
                beleg.bind(5, 12 + 3 * (id % 3)).bind(6, datum);
                beleg.step();
                beleg.reset();
                for (int k = 1; k <= kPositionenJeBeleg; ++k) {
                    // Prices run from 0.01 to 3000.00. Position 1 of document 1 gives 1 + 7919 +
                    // 104729 = 112649 cents, or 1126.49.
                    const qint64 cent = 1 + (qint64(id) * 7919 + k * 104729) % 300000;
                    pos.bind(1, art).bind(2, id).bind(3, k);
                    // Stays within A1 to A1000, so each position finds its article. The 30
                    // positions of a document take 30 different ones, starting with A33 for
                    // document 1.
                    pos.bind(4, QStringLiteral("A%1").arg(1 + (id * 31 + k) % kArtikel));
                    pos.bind(5, datum).bind(6, double(cent) / 100);
                    pos.step();
                    pos.reset();
                }
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        felder_ = std::make_unique<documents::PositionFelder>(dm());
        felder_->install();
        for (db::Table* t : {dm().TWarengruppen, dm().TArtikel, dm().TArtikelLink, dm().TBelege,
                             dm().TBelegeLink, dm().TBelegPositionen})
            t->refresh();
    }

    ColumnListData& base_;
    std::unique_ptr<documents::PositionFelder> felder_;
};

// Has to name the same month and representatives as the raw statement. Only the later year is set;
// the report brings the year before by itself.
batch::reports::VertreterUmsatzAuswahl vertreterAuswahl() {
    batch::reports::VertreterUmsatzAuswahl a;
    a.jahr = kJahr;
    a.monat = kMonat;
    a.mitarbeiter = QStringLiteral("12;15");
    return a;
}

void representativesEngine(benchmark::State& state) {
    VertreterData& d = VertreterData::instance();
    for (auto _ : state) {
        Result res(state);
        const batch::reports::ReportTable r =
            batch::reports::BuildVertreterUmsatz(d.dm(), vertreterAuswahl());
        // The sum row: both representatives and their sum of each year, then the difference.
        const batch::reports::ReportRow& summen = r.rows.back();
        for (std::size_t c = 0; c < 7 && c < summen.cells.size(); ++c)
            res.add(qint64(summen.cells[c].cents.value_or(-1)));
    }
}

// Invoices less credit notes of the month per representative, of booked documents whose
// article exists, each position rounded to the cent.
void representativesRaw(benchmark::State& state) {
    VertreterData& d = VertreterData::instance();
    // Positions of group 4 count as plus and the others, which the filter limits to group 5, as
    // minus. Each is turned into whole cents before the sum, so the addition is exact.
    Stmt jahr(
        d.handle(),
        QStringLiteral(
            "SELECT b.\"MitarbeiterID\", SUM(CASE WHEN p.\"BelegGruppeID\" = 4 THEN 1 ELSE -1 "
            "END * CAST(ROUND(p.\"Menge\" * p.\"EinzelPreis\" * 100) AS INTEGER)) FROM %1 p "
            "JOIN %2 b ON b.\"GruppeID\" = p.\"BelegGruppeID\" AND b.\"ID\" = p.\"BelegID\" "
            "JOIN %3 a ON a.\"IDa\" = p.\"ArtikelIDa\" WHERE p.\"BelegGruppeID\" IN (4, 5) "
            "AND p.\"Belegdatum\" BETWEEN ? AND ? AND b.\"Status\" BETWEEN 4 AND 19 AND "
            "b.\"MitarbeiterID\" IN (12, 15) GROUP BY b.\"MitarbeiterID\" ORDER BY "
            "b.\"MitarbeiterID\"")
            .arg(d.sql(d.dm().TBelegPositionen), d.sql(d.dm().TBelege), d.sql(d.dm().TArtikel)));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        qint64 summe[2] = {0, 0};
        for (int j = 0; j < 2; ++j) {
            // The first pass takes the earlier year. Dates are stored as ISO text, which sorts in
            // date order, so BETWEEN works on strings: here '2024-03-01' to '2024-03-31'.
            const QDate von(kJahr - 1 + j, kMonat, 1);
            jahr.bind(1, von.toString(Qt::ISODate));
            jahr.bind(2, von.addDays(von.daysInMonth() - 1).toString(Qt::ISODate));
            // Starts at zero because GROUP BY returns no row for a representative without
            // turnover, and the value still has to be added in its place.
            qint64 je[2] = {0, 0};
            while (jahr.step()) {
                jahr.read(row);
                je[row[0].toInt() == 12 ? 0 : 1] = row[1].toLongLong();
            }
            // SQLite accepts new parameters only after a reset, so this has to come before the
            // next year is bound.
            jahr.reset();
            summe[j] = je[0] + je[1];
            res.add(je[0]);
            res.add(je[1]);
            res.add(summe[j]);
        }
        res.add(summe[1] - summe[0]);
    }
}

}  // namespace

// Builds both fixtures ahead of the cases, so that filling the tables does not fall into the first
// case that asks for them.
void prepareColumnListData() {
    ColumnListData::instance();
    VertreterData::instance();
}

void registerColumnListCases() {
    using benchmark::kMillisecond;
    registerPairs({{"97_reports_open_items_list", openItemsEngine, kMillisecond},
                   {"97_reports_representatives_month", representativesEngine, kMillisecond}},
                  {{"97_reports_open_items_list", openItemsRaw, kMillisecond},
                   {"97_reports_representatives_month", representativesRaw, kMillisecond}});
}

}  // namespace vx::bench
