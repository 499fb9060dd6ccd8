// The open-items list of 10,000 receivables in two currencies beside 2,000 credits, built as a
// column list, against aggregate statements that convert and round each amount; both sides give
// the three sums in cents.

#include "accounting/records/OPRegeln.h"
#include "batch/reports/OPListe.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

void registerColumnListCases();
void prepareColumnListData();

namespace {

constexpr int kPosten = 10000;
constexpr int kGuthaben = 2000;

class ColumnListData {
public:
    static ColumnListData& instance() {
        static ColumnListData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }

private:
    ColumnListData() : client_(QByteArray()) {
        dm().Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm().Mandant.NachKommaWaehrung = 2;
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2), ('USD', 1.25, 2)")
                    .arg(sql(dm().TWaehrungen)));
        Stmt op(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Status\", \"AdresseID\", "
                                  "\"MatchCode\", \"BelegID\", \"BelegDatum\", \"WaehrungIDa\", "
                                  "\"Betrag\", \"Gebuehren\", \"BisherBezahlt\") VALUES (?, 'O', "
                                  "'O', ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(sql(dm().TOffenePosten)));
        for (int i = 1; i <= kPosten; ++i) {
            const qint64 cent = 100 + (qint64(i) * 7919) % 500000;
            op.bind(1, i).bind(2, 1000 + i % 300).bind(3, QStringLiteral("K%1").arg(i % 300));
            op.bind(4, 50000 + i).bind(5, QDate(2024, 1, 1).addDays(i % 700).toString(Qt::ISODate));
            op.bind(6, i % 3 ? QStringLiteral("EUR") : QStringLiteral("USD"));
            op.bind(7, double(cent) / 100).bind(8, i % 5 ? 0.0 : 5.0);
            op.bind(9, i % 4 ? 0.0 : double(cent / 3) / 100);
            op.step();
            op.reset();
        }
        Stmt z(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Erledigt\", \"AdresseID\", "
                                 "\"Datum\", \"WaehrungIDa\", \"Betrag\", \"BetragFrei\") VALUES "
                                 "(?, 'O', ?, ?, ?, ?, ?, ?)")
                      .arg(sql(dm().TZahlungen)));
        for (int i = 1; i <= kGuthaben; ++i) {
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
        exec(h, QStringLiteral("COMMIT"));
        for (db::Table* t :
             {dm().TWaehrungen, dm().TAdressenLink, dm().TOffenePosten, dm().TZahlungen})
            t->refresh();
        regeln_ = std::make_unique<accounting::records::OPRegeln>(dm());
        regeln_->install();
        dm().TOffenePosten->refresh();
    }

    BenchClient client_;
    std::unique_ptr<accounting::records::OPRegeln> regeln_;
};

void openItemsEngine(benchmark::State& state) {
    ColumnListData& d = ColumnListData::instance();
    for (auto _ : state) {
        Result res(state);
        const batch::reports::ReportTable r =
            batch::reports::BuildOPListe(d.dm(), *d.dm().TOffenePosten, u'O');
        for (const batch::reports::ReportRow& row : r.rows)
            if (row.cells.size() > 7 && row.cells[6].text == u"Summe :")
                res.add(row.cells[7].cents.value_or(-1));
    }
}

// Each amount converted into the client's currency and rounded to the cent, then summed.
void openItemsRaw(benchmark::State& state) {
    ColumnListData& d = ColumnListData::instance();
    const QString faktor = QStringLiteral(
        "(CASE WHEN %1.\"WaehrungIDa\" = 'USD' THEN 1 / 1.25 "
        "ELSE 1 END)");
    Stmt offen(
        d.handle(),
        QStringLiteral("SELECT SUM(CAST(ROUND(ROUND((o.\"Betrag\" + COALESCE(o.\"Gebuehren\", 0) "
                       "- COALESCE(o.\"BisherBezahlt\", 0) - "
                       "COALESCE(o.\"BisherBezahltSkonto\", 0)) * %1, 2) * 100) AS "
                       "INTEGER)) FROM %2 o")
            .arg(faktor.arg(QStringLiteral("o")), d.sql(d.dm().TOffenePosten)));
    Stmt frei(
        d.handle(),
        QStringLiteral("SELECT SUM(CAST(ROUND(ROUND(z.\"BetragFrei\" * %1, 2) * 100) AS INTEGER)) "
                       "FROM %2 z WHERE z.\"OPArt\" = 'O' AND z.\"Erledigt\" = 'N'")
            .arg(faktor.arg(QStringLiteral("z")), d.sql(d.dm().TZahlungen)));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        offen.step();
        offen.read(row);
        offen.reset();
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

}  // namespace

void prepareColumnListData() {
    ColumnListData::instance();
}

void registerColumnListCases() {
    using benchmark::kMillisecond;
    registerPairs({{"97_reports_open_items_list", openItemsEngine, kMillisecond}},
                  {{"97_reports_open_items_list", openItemsRaw, kMillisecond}});
}

}  // namespace vx::bench
