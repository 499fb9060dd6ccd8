// The turnover statistics' years: ten years added over 50,000 turnover rows of 5,000 customers
// (with suppliers' rows beside them), each year's months summed in cents, against a plain
// SQLite statement that sums each month of a year over the range of the turnover index. Both
// sides give every year's months and total in cents.

#include "batch/statistics/UmsatzJahre.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

void registerStatisticsCases();
void prepareStatisticsData();

namespace {

constexpr int kKunden = 5000;
constexpr int kJahre = 10;
constexpr int kLieferanten = 500;
constexpr int kErstesJahr = 2016;
// The day the statistics are opened on: the last year counts its months before July.
const QDate kHeute(2025, 7, 15);

class StatisticsData {
public:
    static StatisticsData& instance() {
        static StatisticsData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString umsatz() { return client_.sqlName(client_.dm().TUmsatz); }

private:
    StatisticsData() : client_(QByteArray()) {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        QStringList spalten{QStringLiteral("\"Code\""), QStringLiteral("\"AdresseID\""),
                            QStringLiteral("\"Jahr\""), QStringLiteral("\"Summe\"")};
        QStringList fragen(4, QStringLiteral("?"));
        for (int m = 1; m <= 12; ++m) {
            spalten << QStringLiteral("\"Monat%1\"").arg(m);
            fragen << QStringLiteral("?");
        }
        Stmt ins(h, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(umsatz(), spalten.join(u','), fragen.join(u',')));
        const auto zeile = [&ins](int code, int adresse, int jahr) {
            ins.bind(1, code).bind(2, adresse).bind(3, jahr);
            double summe = 0;
            for (int m = 1; m <= 12; ++m) {
                // Amounts whose binary sums drift; some months empty, some credits.
                const qint64 cent = (qint64(adresse) * 7919 + jahr * 104729 + m * 31) % 200000 -
                                    (m == 3 ? 50000 : 0);
                const QVariant v = (adresse + m) % 5 ? QVariant(double(cent) / 100) : QVariant();
                summe += v.toDouble();
                ins.bind(4 + m, v);
            }
            ins.bind(4, summe);
            ins.step();
            ins.reset();
        };
        for (int j = kErstesJahr; j < kErstesJahr + kJahre; ++j) {
            for (int a = 1; a <= kKunden; ++a)
                zeile(1, a, j);
            for (int a = 1; a <= kLieferanten; ++a)
                zeile(2, 100000 + a, j);
        }
        exec(h, QStringLiteral("COMMIT"));
        dm().TUmsatz->refresh();
    }

    BenchClient client_;
};

void yearsEngine(benchmark::State& state) {
    StatisticsData& d = StatisticsData::instance();
    for (auto _ : state) {
        Result res(state);
        batch::statistics::UmsatzJahre jahre(d.dm(), 1, kHeute);
        for (int j = kErstesJahr + kJahre - 1; j >= kErstesJahr; --j)
            jahre.AddYear(j);
        for (const batch::statistics::UmsatzJahr& z : jahre.zeilen()) {
            res.add(z.jahr);
            for (qint64 m : z.monate)
                res.add(m);
            res.add(z.summe);
        }
    }
}

void yearsRaw(benchmark::State& state) {
    StatisticsData& d = StatisticsData::instance();
    QStringList summen;
    for (int m = 1; m <= 12; ++m)
        summen
            << QStringLiteral("SUM(CAST(ROUND(COALESCE(\"Monat%1\", 0) * 100) AS INTEGER))").arg(m);
    Stmt jahr(d.handle(), QStringLiteral("SELECT %1 FROM %2 INDEXED BY \"Umsatz$UmsatzIdx\" WHERE "
                                         "\"Code\" = 1 AND \"Jahr\" = ?")
                              .arg(summen.join(u','), d.umsatz()));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        for (int j = kErstesJahr + kJahre - 1; j >= kErstesJahr; --j) {
            jahr.bind(1, j);
            jahr.step();
            jahr.read(row);
            jahr.reset();
            qint64 summe = 0;
            res.add(j);
            for (const QVariant& v : row) {
                res.add(v.toLongLong());
                summe += v.toLongLong();
            }
            res.add(summe);
        }
    }
}

}  // namespace

void prepareStatisticsData() {
    StatisticsData::instance();
}

void registerStatisticsCases() {
    using benchmark::kMillisecond;
    registerPairs({{"97_statistics_ten_years", yearsEngine, kMillisecond}},
                  {{"97_statistics_ten_years", yearsRaw, kMillisecond}});
}

}  // namespace vx::bench
