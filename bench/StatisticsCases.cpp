// The turnover statistics' years: ten years added over 50,000 turnover rows of 5,000 customers
// (with suppliers' rows beside them), each year's months summed in cents, against a plain
// SQLite statement that sums each month of a year over the range of the turnover index. Both
// sides give every year's months and total in cents. The customers' page of the last year: its
// first rows by turnover with their address lines, against a statement over the same index
// joined to the addresses.

#include "accounting/records/OPRegeln.h"
#include "batch/statistics/UmsatzJahre.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>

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

// The customers' and suppliers' turnover rows of `jahre` years from `erstes`, in one transaction.
void fillTurnover(sqlite3* h, const QString& umsatz, int erstes, int jahre) {
    exec(h, QStringLiteral("BEGIN"));
    QStringList spalten{QStringLiteral("\"Code\""), QStringLiteral("\"AdresseID\""),
                        QStringLiteral("\"Jahr\""), QStringLiteral("\"Summe\"")};
    QStringList fragen(4, QStringLiteral("?"));
    for (int m = 1; m <= 12; ++m) {
        spalten << QStringLiteral("\"Monat%1\"").arg(m);
        fragen << QStringLiteral("?");
    }
    Stmt ins(h, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(umsatz, spalten.join(u','), fragen.join(u',')));
    const auto zeile = [&ins](int code, int adresse, int jahr) {
        ins.bind(1, code).bind(2, adresse).bind(3, jahr);
        double summe = 0;
        for (int m = 1; m <= 12; ++m) {
            // Amounts whose binary sums drift; some months empty, some credits.
            const qint64 cent =
                (qint64(adresse) * 7919 + jahr * 104729 + m * 31) % 200000 - (m == 3 ? 50000 : 0);
            const QVariant v = (adresse + m) % 5 ? QVariant(double(cent) / 100) : QVariant();
            summe += v.toDouble();
            ins.bind(4 + m, v);
        }
        ins.bind(4, summe);
        ins.step();
        ins.reset();
    };
    for (int j = erstes; j < erstes + jahre; ++j) {
        for (int a = 1; a <= kKunden; ++a)
            zeile(1, a, j);
        for (int a = 1; a <= kLieferanten; ++a)
            zeile(2, 100000 + a, j);
    }
    exec(h, QStringLiteral("COMMIT"));
}

class StatisticsData {
public:
    static StatisticsData& instance() {
        static StatisticsData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString umsatz() { return client_.sqlName(client_.dm().TUmsatz); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }

private:
    StatisticsData() : client_(QByteArray()) {
        fillTurnover(handle(), umsatz(), kErstesJahr, kJahre);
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

constexpr int kSeite = 40;  // rows the customers' page shows
constexpr int kSeitenJahr = kErstesJahr + kJahre - 1;

// The customers' addresses beside the same turnover, every fiftieth customer without one; one
// settings module per program.
class PageData {
public:
    static PageData& instance() {
        static PageData data;
        return data;
    }
    TDatenModul& dm() { return base_.dm(); }
    sqlite3* handle() const { return base_.handle(); }
    QString sql(const db::Table* t) { return base_.sql(t); }

private:
    PageData() : base_(StatisticsData::instance()) {
        exec(handle(), QStringLiteral("BEGIN"));
        Stmt adresse(handle(),
                     QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\", \"Plz\", \"Ort\") VALUES "
                                    "(?, ?, ?, ?)")
                         .arg(sql(dm().TAdressen)));
        for (int a = 1; a <= kKunden; ++a) {
            if (a % 50 == 0)
                continue;
            adresse.bind(1, a).bind(2, QStringLiteral("KUNDE%1").arg(a));
            adresse.bind(3, QString::number(10000 + a))
                .bind(4, QStringLiteral("Ort %1").arg(a % 97));
            adresse.step();
            adresse.reset();
        }
        exec(handle(), QStringLiteral("COMMIT"));
        dm().TAdressen->refresh();
    }

    StatisticsData& base_;
};

// One row of the page: the address line, then the total and the months in cents.
struct SeitenZeile {
    QString adresse;
    std::vector<qint64> cents;
};

// The page's rows, those of an equal total by their address line, so that both sides' order of
// equal totals does not count.
void addPage(Result& res, std::vector<SeitenZeile>& rows) {
    std::sort(rows.begin(), rows.end(), [](const SeitenZeile& a, const SeitenZeile& b) {
        return a.cents[0] != b.cents[0] ? a.cents[0] > b.cents[0] : a.adresse < b.adresse;
    });
    for (const SeitenZeile& z : rows) {
        res.add(z.adresse);
        for (qint64 c : z.cents)
            res.add(c);
    }
}

void addressPageEngine(benchmark::State& state) {
    PageData& d = PageData::instance();
    // The open-item rules name each row's address in the statistics' order; here only, so that
    // the years are read as before.
    accounting::records::OPRegeln regeln(d.dm());
    regeln.install();
    db::Table& u = *d.dm().TUmsatz;
    u.refresh();
    for (auto _ : state) {
        Result res(state);
        // As the customers' page opens on a year: its range on the order by turnover.
        u.setIndexName(QStringLiteral("UmsatzIdx"));
        u.setRange({1, kSeitenJahr}, {1, kSeitenJahr});
        std::vector<SeitenZeile> rows;
        int n = 0;
        for (u.first(); !u.eof() && n < kSeite; u.next(), ++n) {
            SeitenZeile z;
            z.adresse = u.fieldByName(QStringLiteral("Adresse")).asString();
            z.cents.push_back(qRound64(u.fieldByName(QStringLiteral("Summe")).asFloat() * 100));
            for (int m = 1; m <= 12; ++m)
                z.cents.push_back(
                    qRound64(u.fieldByName(QStringLiteral("Monat%1").arg(m)).asFloat() * 100));
            rows.push_back(std::move(z));
        }
        u.cancelRange();
        u.setIndexName(QString());
        addPage(res, rows);
    }
}

void addressPageRaw(benchmark::State& state) {
    PageData& d = PageData::instance();
    QStringList monate;
    for (int m = 1; m <= 12; ++m)
        monate << QStringLiteral("u.\"Monat%1\"").arg(m);
    Stmt seite(
        d.handle(),
        QStringLiteral("SELECT u.\"AdresseID\", a.\"ID\", a.\"Name1\", a.\"Plz\", a.\"Ort\", "
                       "u.\"Summe\", %1 FROM %2 u INDEXED BY \"Umsatz$UmsatzIdx\" LEFT JOIN %3 a "
                       "ON a.\"ID\" = u.\"AdresseID\" WHERE u.\"Code\" = 1 AND u.\"Jahr\" = ? "
                       "ORDER BY u.\"Summe\" DESC LIMIT %4")
            .arg(monate.join(u','), d.sql(d.dm().TUmsatz), d.sql(d.dm().TAdressen))
            .arg(kSeite));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        std::vector<SeitenZeile> rows;
        seite.bind(1, kSeitenJahr);
        while (seite.step()) {
            seite.read(row);
            SeitenZeile z;
            z.adresse = row[1].isNull() ? QStringLiteral("Adresse-Nr. ") + row[0].toString()
                                        : QString(row[2].toString() + QStringLiteral(",  ") +
                                                  row[3].toString() + u' ' + row[4].toString());
            for (std::size_t c = 5; c < row.size(); ++c)
                z.cents.push_back(qRound64(row[c].toDouble() * 100));
            rows.push_back(std::move(z));
        }
        seite.reset();
        addPage(res, rows);
    }
}

}  // namespace

void prepareStatisticsData() {
    StatisticsData::instance();
    PageData::instance();
}

void registerStatisticsCases() {
    using benchmark::kMillisecond;
    registerPairs({{"97_statistics_ten_years", yearsEngine, kMillisecond},
                   {"97_statistics_customers_page", addressPageEngine, kMillisecond}},
                  {{"97_statistics_ten_years", yearsRaw, kMillisecond},
                   {"97_statistics_customers_page", addressPageRaw, kMillisecond}});
}

}  // namespace vx::bench
