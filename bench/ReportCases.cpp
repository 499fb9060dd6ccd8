// The VAT pre-registration of a year of 20,000 invoices and credit notes in three rates (with
// gross prices, down payments, VAT-free and unbooked documents) and 6,000 payables, through job
// 155, against aggregate statements that sum the cents by group and rate, rates within 0.009
// merged; both sides give the report's lines.

#include "accounting/reports/FinanzReportJobs.h"
#include "batch/jobs/CoreJobs.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <map>

namespace vx::bench {

void registerReportCases();
void prepareReportData();

namespace {

constexpr int kBelege = 20000;
constexpr int kPosten = 6000;
constexpr int kJahr = 2025;

QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

class ReportData {
public:
    static ReportData& instance() {
        static ReportData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString belege() { return client_.sqlName(client_.dm().TBelege); }
    QString posten() { return client_.sqlName(client_.dm().TOffenePosten); }

    batch::BatchRunner& runner() { return *runner_; }
    accounting::reports::FinanzReportJobs& jobs() { return *jobs_; }

private:
    ReportData() : client_("") {
        dm().Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm().Mandant.NachKommaWaehrung = 2;
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt beleg(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"Typ\", \"ArtID\", "
                                     "\"Belegdatum\", \"Status\", \"WaehrungIDa\", "
                                     "\"Bruttopreise\", \"MwStfrei\", \"BetragNetto\", "
                                     "\"AbschlagNetto\", \"AbschlagMwSt\", \"MwStProzent1\", "
                                     "\"MwStPosSumme1\", \"MwStBetrag1\", \"MwStProzent2\", "
                                     "\"MwStPosSumme2\", \"MwStBetrag2\", \"MwStProzent3\", "
                                     "\"MwStPosSumme3\", \"MwStBetrag3\") VALUES (?, ?, 1, ?, ?, "
                                     "?, 'EUR', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(belege()));
        const double saetze[] = {19.0, 7.0, 16.0, 19.004};
        for (int i = 1; i <= kBelege; ++i) {
            const int gruppe = i % 6 == 0 ? 5 : 4;
            const QDate tag = QDate(kJahr, 1, 1).addDays((i * 7) % 365);
            const int status = std::array{8, 9, 17, 8, 5, 20, 8}[size_t(i % 7)];
            const bool brutto = i % 3 == 0, frei = i % 29 == 0,
                       abschlag = gruppe == 4 && i % 11 == 0;
            beleg.bind(1, gruppe).bind(2, i).bind(3, gruppe).bind(4, iso(tag)).bind(5, status);
            beleg.bind(6, brutto ? 1 : 0).bind(7, frei ? 1 : 0);
            beleg.bind(8, frei ? double(100 + (i * 131) % 90000) / 100 : 0.0);
            for (int k = 0; k < 3; ++k) {
                const bool da = !frei && k <= i % 3;
                // The earliest documents carry 19.0 first, so that 19.004 joins its entry.
                double satz = saetze[i < 10 ? k % 3 : (i + k) % 4];
                if (satz > 19 && tag.dayOfYear() <= 100)
                    satz = 19.0;
                const qint64 pos = 100 + (i * 37 + k * 101) % 400000;
                const qint64 mwst = std::llround(pos * satz / (brutto ? 100 + satz : 100));
                beleg.bind(11 + 3 * k, da ? QVariant(satz) : QVariant());
                beleg.bind(12 + 3 * k, da ? QVariant(double(pos) / 100) : QVariant());
                beleg.bind(13 + 3 * k, da ? QVariant(double(mwst) / 100) : QVariant());
                if (k == 0) {
                    const qint64 an = da && abschlag ? pos / 4 : 0;
                    beleg.bind(9, double(an) / 100);
                    beleg.bind(10, double(std::llround(an * satz / 100)) / 100);
                }
            }
            beleg.step();
            beleg.reset();
        }
        Stmt op(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Jahr\", \"LfdNr\", "
                                  "\"BelegDatum\", \"Status\", \"Gutschrift\", \"Netto1\", "
                                  "\"MwSt1\", \"Netto2\", \"MwSt2\") VALUES (?, 'V', ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?)")
                       .arg(posten()));
        for (int i = 1; i <= kPosten; ++i) {
            const qint64 n1 = 100 + (i * 53) % 300000, n2 = (i % 4) ? 0 : 100 + (i * 17) % 5000;
            op.bind(1, i).bind(2, kJahr).bind(3, i);
            op.bind(4, iso(QDate(kJahr, 1, 1).addDays((i * 11) % 365)));
            op.bind(5, i % 13 == 0 ? QStringLiteral("S") : QStringLiteral("O"));
            op.bind(6, i % 9 == 0 ? 1 : 0);
            op.bind(7, double(n1) / 100).bind(8, double(std::llround(n1 * 0.19)) / 100);
            op.bind(9, double(n2) / 100).bind(10, double(std::llround(n2 * 0.07)) / 100);
            op.step();
            op.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        batch::installRunnerHooks(dm(), hooks_);
        jobs_ = std::make_unique<accounting::reports::FinanzReportJobs>(dm());
        jobs_->registerJobs(registry_);
        runner_ = std::make_unique<batch::BatchRunner>(registry_, hooks_);
    }

    BenchClient client_;
    batch::ActionRegistry registry_;
    batch::RunnerHooks hooks_;
    std::unique_ptr<accounting::reports::FinanzReportJobs> jobs_;
    std::unique_ptr<batch::BatchRunner> runner_;
};

void zeile(Result& res, const QString& text) {
    res.add(QVariant(text));
}

void vatEngine(benchmark::State& state) {
    ReportData& d = ReportData::instance();
    batch::BatchRunner& r = d.runner();
    for (auto _ : state) {
        r.SetAktion(accounting::reports::kAktionUmsatzsteuer);
        r.state().JobYear = kJahr;
        d.jobs().VonMonat = 1;
        d.jobs().BisMonat = 12;
        r.Execute();
        Result res(state);
        for (const QString& line : r.logLines())
            zeile(res, line);
    }
}

QString betrag(qint64 cent) {
    return core::FormatAmount(double(cent) / 100, 2);
}

void vatRaw(benchmark::State& state) {
    ReportData& d = ReportData::instance();
    const QString von = iso(QDate(kJahr, 1, 1)), bis = iso(QDate(kJahr, 12, 31));
    const auto cent = [](const QString& x) {
        return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 100) AS INTEGER)").arg(x);
    };
    // Each slot of the booked documents: its group, rate and the net and VAT in cents.
    QStringList teile;
    for (int k = 1; k <= 3; ++k) {
        const QString n = QString::number(k);
        const QString pos = cent(QStringLiteral("\"MwStPosSumme") + n + u'"');
        const QString mwst = cent(QStringLiteral("\"MwStBetrag") + n + u'"');
        const QString an = k == 1 ? cent(QStringLiteral("\"AbschlagNetto\"")) : QStringLiteral("0");
        const QString am = k == 1 ? cent(QStringLiteral("\"AbschlagMwSt\"")) : QStringLiteral("0");
        teile << QStringLiteral(
                     "SELECT \"GruppeID\" g, \"MwStProzent%1\" satz, SUM(CASE WHEN \"GruppeID\" "
                     "= 4 THEN %2 - CASE WHEN \"Bruttopreise\" THEN %3 ELSE 0 END - %4 ELSE -(%2 "
                     "- CASE WHEN \"Bruttopreise\" THEN %3 ELSE 0 END) END) netto, SUM(CASE WHEN "
                     "\"GruppeID\" = 4 THEN %3 - %5 ELSE -%3 END) mwst FROM %6 WHERE \"GruppeID\" "
                     "IN (4, 5) AND \"Belegdatum\" BETWEEN ?1 AND ?2 AND \"Status\" BETWEEN 8 AND "
                     "19 AND NOT \"MwStfrei\" AND NOT (%2 = 0 AND %3 = 0) GROUP BY 1, 2")
                     .arg(n, pos, mwst, an, am, d.belege());
    }
    Stmt saetze(d.handle(), QStringLiteral("SELECT satz, SUM(netto), SUM(mwst) FROM (") +
                                teile.join(QStringLiteral(" UNION ALL ")) +
                                QStringLiteral(") GROUP BY satz ORDER BY satz"));
    Stmt frei(d.handle(),
              QStringLiteral("SELECT SUM(CASE WHEN \"GruppeID\" = 4 THEN %1 ELSE -%1 END), "
                             "(SELECT COUNT(*) FROM %2 WHERE \"GruppeID\" IN (4, 5) AND "
                             "\"Belegdatum\" BETWEEN ?1 AND ?2 AND \"Status\" < 8) FROM %2 WHERE "
                             "\"GruppeID\" IN (4, 5) AND \"Belegdatum\" BETWEEN ?1 AND ?2 AND "
                             "\"Status\" BETWEEN 8 AND 19 AND \"MwStfrei\"")
                  .arg(cent(QStringLiteral("\"BetragNetto\"")), d.belege()));
    QStringList netto, mwst;
    for (int k = 1; k <= 5; ++k) {
        netto << cent(QStringLiteral("\"Netto%1\"").arg(k));
        mwst << cent(QStringLiteral("\"MwSt%1\"").arg(k));
    }
    Stmt ausgaben(d.handle(),
                  QStringLiteral("SELECT SUM(CASE WHEN \"Gutschrift\" THEN -(%1) ELSE %1 END), "
                                 "SUM(CASE WHEN \"Gutschrift\" THEN -(%2) ELSE %2 END) FROM %3 "
                                 "WHERE \"OPArt\" = 'V' AND \"BelegDatum\" BETWEEN ?1 AND ?2 AND "
                                 "\"Status\" <> 'S'")
                      .arg(netto.join(u'+'), mwst.join(u'+'), d.posten()));
    std::vector<QVariant> row;
    const QString strich(40, u'-');
    for (auto _ : state) {
        Result res(state);
        zeile(res, QStringLiteral("Summe der Umsatzsteuer 1-12/%1").arg(kJahr));
        zeile(res, QString());
        zeile(res, QStringLiteral("Umsätze in Ausgangsbelegen (MwSt in Klammern)"));
        frei.bind(1, von).bind(2, bis);
        frei.step();
        frei.read(row);
        frei.reset();
        const qint64 ohne = row[0].toLongLong();
        const int ungebucht = row[1].toInt();
        if (std::llabs(ohne) > 0)
            zeile(res, QStringLiteral("ohne MwSt:  \t") + betrag(ohne));
        // Rates within 0.009 of the entry before share it.
        std::vector<std::tuple<double, qint64, qint64>> eintraege;
        saetze.bind(1, von).bind(2, bis);
        while (saetze.step()) {
            saetze.read(row);
            const double satz = row[0].toDouble();
            if (!eintraege.empty() && std::fabs(std::get<0>(eintraege.back()) - satz) <= 0.009) {
                std::get<1>(eintraege.back()) += row[1].toLongLong();
                std::get<2>(eintraege.back()) += row[2].toLongLong();
            } else {
                eintraege.emplace_back(satz, row[1].toLongLong(), row[2].toLongLong());
            }
        }
        saetze.reset();
        qint64 einnahmen = ohne, ust = 0;
        for (const auto& [satz, n, m] : eintraege) {
            einnahmen += n;
            ust += m;
            zeile(res, core::FormatNumber(satz, 5, false, true) + QStringLiteral("% MwSt:  \t") +
                           betrag(n) + QStringLiteral(" (") + core::TrimText(betrag(m)) + u')');
        }
        zeile(res, strich);
        zeile(res, QStringLiteral("Einnahmen:  \t") + betrag(einnahmen));
        zeile(res, QString());
        zeile(res, QStringLiteral("Eingangsbelege"));
        ausgaben.bind(1, von).bind(2, bis);
        ausgaben.step();
        ausgaben.read(row);
        ausgaben.reset();
        const qint64 aN = row[0].toLongLong(), aM = row[1].toLongLong();
        zeile(res, QStringLiteral("Netto-Summe:  \t") + betrag(aN));
        zeile(res, QStringLiteral("Vorsteuer:       \t") + betrag(aM));
        zeile(res, strich);
        const qint64 ueberschuss = einnahmen - aN;
        zeile(res, (ueberschuss > 0 ? QStringLiteral("Überschuss:       \t")
                                    : QStringLiteral("Defizit:       \t")) +
                       betrag(ueberschuss) + QStringLiteral("EUR"));
        zeile(res, QStringLiteral("Umsatzsteuer:  \t") + betrag(ust - aM) + QStringLiteral("EUR"));
        if (ungebucht > 0) {
            zeile(res, strich);
            zeile(res, QString::number(ungebucht) +
                           QStringLiteral(" ungebuchte Ausgangsbelege im Zeitraum!"));
        }
    }
}

}  // namespace

void prepareReportData() {
    ReportData::instance();
}

void registerReportCases() {
    using benchmark::kMillisecond;
    registerPairs({{"95_reports_vat_year", vatEngine, kMillisecond}},
                  {{"95_reports_vat_year", vatRaw, kMillisecond}});
}

}  // namespace vx::bench
