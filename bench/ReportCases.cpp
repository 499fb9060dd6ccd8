// The VAT pre-registration of a year of 20,000 invoices and credit notes in three rates (with
// gross prices, down payments, VAT-free and unbooked documents) and 6,000 payables, through job
// 155, against aggregate statements that sum the cents by group and rate, rates within 0.009
// merged; both sides give the report's lines. The financial status of 10,000 receivables in two
// currencies, those payables, 2,000 orders with 4,000 billed documents, 5,000 services and 300
// contracts through job 157, against aggregate statements; both sides give the totals' rows.

#include "accounting/reports/FinanzReportJobs.h"
#include "batch/jobs/CoreJobs.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/tools/Clock.h"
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

// Row counts of the shared data. Sets that lie in a common table are kept apart by ID: VAT
// documents and payables count from 1, receivables from 100001, billed documents from 900001 and
// contracts from 950001, so a larger count must stay below the next start.
constexpr int kBelege = 20000;
constexpr int kPosten = 6000;
constexpr int kJahr = 2025;
constexpr int kForderungen = 10000;
constexpr int kAuftraege = 2000;
constexpr int kLeistungen = 5000;
constexpr int kVertraege = 300;
// The day the financial status is taken on.
const QDate kHeute(2026, 3, 31);

// Gives yyyy-MM-dd, in which text order is date order; the BETWEEN conditions of the raw
// statements rely on it.
QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// The table as it stands when the financial status says it is done (the runner empties it
// when it closes).
struct StatusTabelle : batch::RunnerDisplay {
    // Matches the headline to the letter. The rows are taken while Execute runs, through `runner`,
    // which has to be set before the first job; under any other headline zeilen keeps what it had.
    void headlineChanged(const QString& text) override {
        if (text == u"Finanz-Status (fertig)")
            zeilen = runner->listRows();
    }
    batch::BatchRunner* runner = nullptr;
    QList<QStringList> zeilen;
};

// One database for all four cases, with the runner and the jobs that the engine sides use. The raw
// sides read the same tables over the same handle, so apart from the payables, which both reports
// use, the rows of one must stay out of the other's conditions: receivables are no 'V' items,
// orders lie in group 2 and billed documents are dated 2024.
class ReportData {
public:
    // A function static is built on the first call and then reused, so prepareReportData can pay
    // for the filling before a case asks for it.
    static ReportData& instance() {
        static ReportData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString belege() { return client_.sqlName(client_.dm().TBelege); }
    QString posten() { return client_.sqlName(client_.dm().TOffenePosten); }
    QString positionen() { return client_.sqlName(client_.dm().TBelegPositionen); }

    batch::BatchRunner& runner() { return *runner_; }
    accounting::reports::FinanzReportJobs& jobs() { return *jobs_; }
    const QList<QStringList>& statusZeilen() const { return tabelle_.zeilen; }

private:
    ReportData() : client_("Vertraege=1\n"), clock_(kHeute) {
        dm().Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm().Mandant.NachKommaWaehrung = 2;
        sqlite3* h = handle();
        // One transaction for all rows, those of statusDaten included, which therefore opens none
        // of its own; SQLite would refuse a nested BEGIN.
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
            // 7 and 365 have no common factor, so the dates run through every day of 2025 and stay
            // within it; document 1 falls on 8 January.
            const QDate tag = QDate(kJahr, 1, 1).addDays((i * 7) % 365);
            // Chosen by i % 7. The raw statements take 8 to 19 as booked and less than 8 as
            // unbooked, so 5 lands in the unbooked count and 20 in neither.
            const int status = std::array{8, 9, 17, 8, 5, 20, 8}[size_t(i % 7)];
            const bool brutto = i % 3 == 0, frei = i % 29 == 0,
                       abschlag = gruppe == 4 && i % 11 == 0;
            beleg.bind(1, gruppe).bind(2, i).bind(3, gruppe).bind(4, iso(tag)).bind(5, status);
            beleg.bind(6, brutto ? 1 : 0).bind(7, frei ? 1 : 0);
            beleg.bind(8, frei ? double(100 + (i * 131) % 90000) / 100 : 0.0);
            for (int k = 0; k < 3; ++k) {
                // i % 3 gives one to three filled slots, the rest are NULL. Gross prices also hang
                // on i % 3 == 0, so a gross document has only the first slot.
                const bool da = !frei && k <= i % 3;
                // The earliest documents carry 19.0 first, so that 19.004 joins its entry.
                double satz = saetze[i < 10 ? k % 3 : (i + k) % 4];
                if (satz > 19 && tag.dayOfYear() <= 100)
                    satz = 19.0;
                const qint64 pos = 100 + (i * 37 + k * 101) % 400000;
                // VAT in whole cents, taken out of a gross price or put on a net one. Document 3
                // is gross with 211 cents at 19 %: 211 * 19 / 119 rounds to 34, which leaves 177
                // net.
                const qint64 mwst = std::llround(pos * satz / (brutto ? 100 + satz : 100));
                beleg.bind(11 + 3 * k, da ? QVariant(satz) : QVariant());
                beleg.bind(12 + 3 * k, da ? QVariant(double(pos) / 100) : QVariant());
                beleg.bind(13 + 3 * k, da ? QVariant(double(mwst) / 100) : QVariant());
                if (k == 0) {
                    // A down payment is a quarter of the first slot, in whole cents, with VAT at
                    // that slot's rate. Document 22 has 914 cents at 16 %, so 228 and 36 are paid
                    // down, and 686 net and 110 VAT remain to report.
                    const qint64 an = da && abschlag ? pos / 4 : 0;
                    beleg.bind(9, double(an) / 100);
                    beleg.bind(10, double(std::llround(an * satz / 100)) / 100);
                }
            }
            beleg.step();
            beleg.reset();
        }
        Stmt op(h, QStringLiteral(
                       "INSERT INTO %1 (\"ID\", \"OPArt\", \"Jahr\", \"LfdNr\", "
                       "\"BelegDatum\", \"Status\", \"Gutschrift\", \"Netto1\", "
                       "\"MwSt1\", \"Netto2\", \"MwSt2\", \"Betrag\") VALUES (?, 'V', ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?)")
                       .arg(posten()));
        for (int i = 1; i <= kPosten; ++i) {
            // Only each fourth payable has an amount at the second rate. Each VAT amount is
            // rounded by itself and Betrag is the sum of the rounded parts: payable 4 is 312 + 59
            // + 168 + 12 = 551 cents.
            const qint64 n1 = 100 + (i * 53) % 300000, n2 = (i % 4) ? 0 : 100 + (i * 17) % 5000;
            op.bind(1, i).bind(2, kJahr).bind(3, i);
            op.bind(4, iso(QDate(kJahr, 1, 1).addDays((i * 11) % 365)));
            // Status S drops the payable from both raw results: the VAT statement excludes it and
            // the financial one asks for O.
            op.bind(5, i % 13 == 0 ? QStringLiteral("S") : QStringLiteral("O"));
            op.bind(6, i % 9 == 0 ? 1 : 0);
            op.bind(7, double(n1) / 100).bind(8, double(std::llround(n1 * 0.19)) / 100);
            op.bind(9, double(n2) / 100).bind(10, double(std::llround(n2 * 0.07)) / 100);
            op.bind(11, double(n1 + std::llround(n1 * 0.19) + n2 + std::llround(n2 * 0.07)) / 100);
            op.step();
            op.reset();
        }
        statusDaten();
        exec(h, QStringLiteral("COMMIT"));
        batch::installRunnerHooks(dm(), hooks_);
        jobs_ = std::make_unique<accounting::reports::FinanzReportJobs>(dm());
        jobs_->registerJobs(registry_);
        runner_ = std::make_unique<batch::BatchRunner>(registry_, hooks_);
        tabelle_.runner = runner_.get();
        runner_->setDisplay(&tabelle_);
    }

    // Receivables (EUR amounts in multiples of 16 cents, so that their USD form is whole cents),
    // orders with invoices and credit notes of the year before, services, contracts due once
    // within the horizon.
    void statusDaten() {
        sqlite3* h = handle();
        // 1.25 USD to the euro; statusRaw has the same factor written into its SQL, so both must
        // change together.
        exec(h, QStringLiteral("INSERT OR REPLACE INTO %1 (\"IDa\", \"Umrechnung\") VALUES "
                               "('EUR', 1), ('USD', 1.25)")
                    .arg(client_.sqlName(dm().TWaehrungen)));
        Stmt op(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Status\", \"Jahr\", "
                                  "\"LfdNr\", \"BelegDatum\", \"WaehrungIDa\", \"Betrag\", "
                                  "\"Bankeinzug\", \"NaechsteFaelligkeit\", \"Netto1\", "
                                  "\"MwSt1\") VALUES (?, 'O', 'O', 2026, ?, ?, ?, ?, ?, ?, 1, ?)")
                       .arg(posten()));
        for (int i = 1; i <= kForderungen; ++i) {
            const bool usd = i % 3 == 0;
            // 16 cents times 1.25 are 20, so no USD amount ends in a fraction of a cent.
            // Receivable 3 is 35.68 in EUR and 44.60 in USD, which divided by 1.25 is 35.68 again.
            const qint64 cent = 16 * (10 + (i * 71) % 20000);
            const double f = usd ? 1.25 : 1.0;
            op.bind(1, 100000 + i).bind(2, i).bind(3, iso(kHeute.addDays(-(i % 90))));
            op.bind(4, usd ? QStringLiteral("USD") : QStringLiteral("EUR"));
            op.bind(5, double(cent) * f / 100).bind(6, i % 5 == 0 ? 1 : 0);
            op.bind(7, iso(kHeute.addDays(i % 60 - 40))).bind(8, double(cent / 8) * f / 100);
            op.step();
            op.reset();
        }
        Stmt beleg(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"Typ\", \"ArtID\", "
                                     "\"Belegdatum\", \"Status\", \"StatusGruppe\", "
                                     "\"WaehrungIDa\", \"BetragNetto\", \"UebernommenAusArtID\", "
                                     "\"UebernommenAusID\", \"VertragJahr\", \"VertragMonat\", "
                                     "\"VertragTurnus\", \"VertragErstellung\", \"VertragNext\") "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, 'EUR', ?, ?, ?, ?, ?, ?, 0, ?)")
                          .arg(belege()));
        // Binds the values by position to the 14 parameters. Each list has to be complete, with
        // `leer` for an empty column, because a reset in SQLite keeps the old bindings and a
        // missing value would carry over from the row before.
        const auto schreiben = [&beleg](const QVariantList& werte) {
            for (int k = 0; k < werte.size(); ++k)
                beleg.bind(k + 1, werte[k]);
            beleg.step();
            beleg.reset();
        };
        const QVariant leer;
        int billed = 0;
        for (int i = 1; i <= kAuftraege; ++i) {
            const qint64 wert = 100 * (10 + (i * 13) % 5000);
            schreiben({2, i, 1, 2, iso(kHeute.addDays(-(i % 700))), 2, i % 3 == 0 ? 4 : 1,
                       double(wert) / 100, leer, leer, leer, leer, leer, leer});
            // Each order gets two billed documents of a third, a quarter or a fifth of its value,
            // never the same fraction twice, so together they reach at most 7/12 and stay under
            // the 95 % limit of statusRaw. Order 1 with 2300 cents gets 575 and 460. Some are
            // credit notes, and those with status 5 do not count as billed.
            for (int k = 0; k < 2; ++k) {
                const int gruppe = (i + k) % 5 == 0 ? 5 : 4;
                schreiben({gruppe, 900000 + ++billed, 1, gruppe, iso(QDate(2024, 6, 1)),
                           (i + k) % 7 == 0 ? 5 : 8, 3, double(wert / (3 + (i + k) % 3)) / 100, 2,
                           i, leer, leer, leer, leer});
            }
        }
        for (int i = 1; i <= kVertraege; ++i) {
            // Group -4 goes into the contract invoices, -5 into the contract credit notes. Each
            // tenth contract has a Turnus of 0 and is left out by the raw statement; the next date
            // lies 0 to 44 days ahead, inside the 60-day horizon.
            const int gruppe = i % 4 == 0 ? -5 : -4;
            schreiben({gruppe, 950000 + i, 2, gruppe, leer, 0, 0, double(100 * (1 + i % 90)) / 100,
                       leer, leer, 2026, 3, i % 10 == 0 ? 0 : 12, iso(kHeute.addDays(i % 45))});
        }
        const QString adressen = client_.sqlName(dm().TAdressen);
        for (int a = 1; a <= 100; ++a)
            exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\") VALUES (%2, 'L%2')")
                        .arg(adressen)
                        .arg(70000 + a));
        // Group 4 with document -1 marks the rows that statusRaw sums as unbilled services. Their
        // addresses, 70001 to 70100, are the ones inserted above.
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"ID2\", \"AdresseID\", \"Menge\", \"EinzelPreis\") VALUES "
                                   "(4, -1, ?, 0, ?, ?, ?)")
                        .arg(positionen()));
        for (int i = 1; i <= kLeistungen; ++i) {
            pos.bind(1, i).bind(2, 70001 + i % 100).bind(3, double(1 + i % 9));
            pos.bind(4, double(100 + (i * 29) % 20000) / 100);
            pos.step();
            pos.reset();
        }
    }

    // Members are built in this order and destroyed in reverse, so client_ comes before everything
    // that works on its data module, and registry_ and hooks_ before the runner built from them.
    BenchClient client_;
    core::FixedClock clock_;
    batch::ActionRegistry registry_;
    batch::RunnerHooks hooks_;
    std::unique_ptr<accounting::reports::FinanzReportJobs> jobs_;
    std::unique_ptr<batch::BatchRunner> runner_;
    StatusTabelle tabelle_;
};

void zeile(Result& res, const QString& text) {
    res.add(QVariant(text));
}

void vatEngine(benchmark::State& state) {
    ReportData& d = ReportData::instance();
    batch::BatchRunner& r = d.runner();
    for (auto _ : state) {
        // Year and months are set anew in each round and cover the same span as the two dates
        // vatRaw binds.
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

// Amounts stay whole cents up to this point, so the sums are exact and only the printed value
// passes through a double.
QString betrag(qint64 cent) {
    return core::FormatAmount(double(cent) / 100, 2);
}

// Prepares three statements once, then in each round runs them and puts the report together:
// VAT-free sum, one line for each rate, payables, result and the note on unbooked documents.
// Wording, tabs and order follow the job's log, as both sides hand over whole lines.
void vatRaw(benchmark::State& state) {
    ReportData& d = ReportData::instance();
    const QString von = iso(QDate(kJahr, 1, 1)), bis = iso(QDate(kJahr, 12, 31));
    // Rounds each column to cents before it is summed and takes NULL as 0, so that an empty slot
    // does not turn the whole expression NULL.
    const auto cent = [](const QString& x) {
        return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 100) AS INTEGER)").arg(x);
    };
    // Each slot of the booked documents: its group, rate and the net and VAT in cents.
    QStringList teile;
    for (int k = 1; k <= 3; ++k) {
        const QString n = QString::number(k);
        const QString pos = cent(QStringLiteral("\"MwStPosSumme") + n + u'"');
        const QString mwst = cent(QStringLiteral("\"MwStBetrag") + n + u'"');
        // Down payments belong to the first slot; slots 2 and 3 get a literal 0, so that they are
        // subtracted only once.
        const QString an = k == 1 ? cent(QStringLiteral("\"AbschlagNetto\"")) : QStringLiteral("0");
        const QString am = k == 1 ? cent(QStringLiteral("\"AbschlagMwSt\"")) : QStringLiteral("0");
        // Net is the slot's sum, less its VAT when prices are gross and less the down payment on
        // invoices; credit notes count negative. Credit note 6 is gross with 322 cents and 51 VAT,
        // and so adds -271 and -51. A slot with neither sum nor VAT is skipped, which keeps unused
        // slots from forming a NULL rate.
        teile << QStringLiteral(
                     "SELECT \"GruppeID\" g, \"MwStProzent%1\" satz, SUM(CASE WHEN \"GruppeID\" "
                     "= 4 THEN %2 - CASE WHEN \"Bruttopreise\" THEN %3 ELSE 0 END - %4 ELSE -(%2 "
                     "- CASE WHEN \"Bruttopreise\" THEN %3 ELSE 0 END) END) netto, SUM(CASE WHEN "
                     "\"GruppeID\" = 4 THEN %3 - %5 ELSE -%3 END) mwst FROM %6 WHERE \"GruppeID\" "
                     "IN (4, 5) AND \"Belegdatum\" BETWEEN ?1 AND ?2 AND \"Status\" BETWEEN 8 AND "
                     "19 AND NOT \"MwStfrei\" AND NOT (%2 = 0 AND %3 = 0) GROUP BY 1, 2")
                     .arg(n, pos, mwst, an, am, d.belege());
    }
    // UNION ALL keeps rows that happen to be equal in two slots; UNION would drop one. The merging
    // below needs the order by rate, as it compares neighbours only.
    Stmt saetze(d.handle(), QStringLiteral("SELECT satz, SUM(netto), SUM(mwst) FROM (") +
                                teile.join(QStringLiteral(" UNION ALL ")) +
                                QStringLiteral(") GROUP BY satz ORDER BY satz"));
    // Sums the VAT-free documents and, in a subquery over the same span, counts the unbooked ones.
    // An aggregate without GROUP BY gives one row even if nothing matches, with a NULL sum that
    // toLongLong turns into 0.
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
            // An entry keeps the rate it was opened with, and the following rates are compared to
            // that one. 7, 16, 19 and 19.004 thus become three entries, the last under 19.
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
        // Net against net, with the VAT-free turnover on the income side; a result of exactly 0
        // takes the deficit wording.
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

// The rows the twin gives too: the sections' totals, the billed shares and the sums.
bool summenZeile(const QString& caption) {
    // Captions are compared whole, leading blanks included. The contract lines end in the
    // horizon's date and are therefore matched by their beginning.
    static const QStringList namen = {QStringLiteral(" Offene Posten"),
                                      QStringLiteral(" Verbindlichkeiten"),
                                      QStringLiteral(" Offene Aufträge"),
                                      QStringLiteral("    davon bisher berechnet"),
                                      QStringLiteral(" Aufträge fertig zur Berechnung"),
                                      QStringLiteral(" Unberechnete Leistungen"),
                                      QStringLiteral(" Summen")};
    return namen.contains(caption) || caption.startsWith(u" Vertrags-");
}

// Used by both sides: statusEngine hands the options to the job, and statusRaw takes its horizon
// from VertragWert, 31 March plus 60 days being 30 May 2026. The twin has no statement for the
// three parts switched off.
accounting::reports::FinanzStatusOptionen statusOptionen() {
    accounting::reports::FinanzStatusOptionen o;
    o.OPX = false;
    o.UStVA = false;
    o.Guthaben = false;
    o.VertragWert = 60;
    return o;
}

void statusEngine(benchmark::State& state) {
    ReportData& d = ReportData::instance();
    batch::BatchRunner& r = d.runner();
    for (auto _ : state) {
        d.jobs().FinanzStatus = statusOptionen();
        r.SetAktion(accounting::reports::kAktionFinanzStatus);
        r.Execute();
        Result res(state);
        // These rows are the display's copy, taken while the job ran. value(0) yields an empty
        // text for a row without cells, which no caption matches.
        for (const QStringList& row : d.statusZeilen())
            if (summenZeile(row.value(0)))
                zeile(res, row.join(u'|'));
    }
}

void statusRaw(benchmark::State& state) {
    ReportData& d = ReportData::instance();
    const auto cent = [](const QString& x) {
        return QStringLiteral("CAST(ROUND(%1 * 100) AS INTEGER)").arg(x);
    };
    // Amount and charges less payments and discount. Each term needs its COALESCE, since a single
    // NULL would turn the whole sum NULL.
    const QString offen = QStringLiteral(
        "(COALESCE(\"Betrag\", 0) + COALESCE(\"Gebuehren\", 0) - COALESCE(\"BisherBezahlt\", 0) "
        "- COALESCE(\"BisherBezahltSkonto\", 0))");
    // USD amounts are divided row by row before the rounding. Ordering by OPArt puts O before V
    // and so the receivables first.
    Stmt posten(d.handle(),
                QStringLiteral("SELECT \"OPArt\", COUNT(*), SUM(CASE WHEN \"WaehrungIDa\" = 'USD' "
                               "THEN %1 ELSE %2 END) FROM %3 WHERE \"OPArt\" IN ('O', 'V') AND "
                               "\"Status\" = 'O' GROUP BY 1 ORDER BY 1")
                    .arg(cent(offen + QStringLiteral(" / 1.25")), cent(offen), d.posten()));
    const QString netto = cent(QStringLiteral("\"BetragNetto\""));
    // b adds up what was booked against each order, credit notes negative; the LEFT JOIN keeps
    // orders without any. An order stays if nothing is billed or less than 95 % of it is, worked
    // out in integers: for order 1, 1035 * 100 is below 2300 * 95. The fourth column counts orders
    // with a billing, not documents.
    Stmt auftraege(
        d.handle(),
        QStringLiteral(
            "WITH b AS (SELECT \"UebernommenAusID\" id, SUM(CASE WHEN \"GruppeID\" = 4 THEN %1 "
            "ELSE -%1 END) s, COUNT(*) n FROM %2 WHERE \"UebernommenAusArtID\" = 2 AND "
            "\"GruppeID\" IN (4, 5) AND \"Status\" BETWEEN 8 AND 19 GROUP BY 1) SELECT "
            "o.\"StatusGruppe\", COUNT(*), SUM(%3), SUM(CASE WHEN b.n > 0 THEN 1 ELSE 0 END), "
            "SUM(COALESCE(b.s, 0)) FROM %2 o LEFT JOIN b ON b.id = o.\"ID\" WHERE o.\"GruppeID\" = "
            "2 AND o.\"StatusGruppe\" IN (1, 4) AND (b.n IS NULL OR (%3 > b.s AND b.s * 100 < %3 "
            "* 95)) GROUP BY 1 ORDER BY 1")
            .arg(netto, d.belege(), cent(QStringLiteral("o.\"BetragNetto\""))));
    Stmt leistungen(d.handle(),
                    QStringLiteral("SELECT COUNT(*), SUM(%1) FROM %2 WHERE \"BelegGruppeID\" = 4 "
                                   "AND \"BelegID\" = -1")
                        .arg(cent(QStringLiteral("\"Menge\" * \"EinzelPreis\"")), d.positionen()));
    const QDate horizont = kHeute.addDays(statusOptionen().VertragWert);
    Stmt vertraege(
        d.handle(),
        QStringLiteral("SELECT \"GruppeID\", COUNT(*), SUM(%1) FROM %2 WHERE \"Typ\" = 2 "
                       "AND \"VertragNext\" BETWEEN '1899-12-31' AND '%3' AND "
                       "\"GruppeID\" IN (-4, -5) AND \"VertragTurnus\" > 0 GROUP BY 1 "
                       "ORDER BY 1")
            .arg(netto, d.belege(), iso(horizont)));
    std::vector<QVariant> row;
    // Builds the count, the amount and the two side columns. A seite of 1 puts the amount under
    // soll, 2 under haben and -2 under haben with a minus; the column not used holds one blank, as
    // the rows are handed over as joined text.
    const auto zelle = [](qint64 n, qint64 c, int seite) -> QString {
        const QString b = betrag(c);
        QString soll = QStringLiteral(" "), haben = QStringLiteral(" ");
        if (seite == 1)
            soll = b;
        else if (seite == 2)
            haben = b;
        else if (seite == -2)
            haben = u'-' + b;
        return vx::core::IntToDottedText(n) + QStringLiteral(" |") + b + u'|' + soll + u'|' + haben;
    };
    for (auto _ : state) {
        Result res(state);
        qint64 soll = 0, haben = 0;
        while (posten.step()) {
            posten.read(row);
            const bool forderung = row[0].toString() == u"O";
            const qint64 c = row[2].toLongLong();
            zeile(res, (forderung ? QStringLiteral(" Offene Posten|")
                                  : QStringLiteral(" Verbindlichkeiten|")) +
                           zelle(row[1].toLongLong(), c, forderung ? 2 : 1));
            (forderung ? haben : soll) += c;
        }
        posten.reset();
        while (auftraege.step()) {
            auftraege.read(row);
            const bool erster = row[0].toInt() == 1;
            const qint64 c = row[2].toLongLong(), bn = row[3].toLongLong(),
                         bc = row[4].toLongLong();
            zeile(res, (erster ? QStringLiteral(" Offene Aufträge|")
                               : QStringLiteral(" Aufträge fertig zur Berechnung|")) +
                           zelle(row[1].toLongLong(), c, 2));
            haben += c;
            // The billed share has its own line and comes off haben, so the total holds what is
            // still to be billed. Order 1 alone would add 23.00 and take off 10.35.
            if (bn > 0) {
                zeile(res, QStringLiteral("    davon bisher berechnet|") + zelle(bn, bc, -2));
                haben -= bc;
            }
        }
        auftraege.reset();
        leistungen.step();
        leistungen.read(row);
        leistungen.reset();
        zeile(res, QStringLiteral(" Unberechnete Leistungen|") +
                       zelle(row[0].toLongLong(), row[1].toLongLong(), 2));
        haben += row[1].toLongLong();
        const QString bis = horizont.toString(QStringLiteral("dd.MM.yyyy"));
        // The statement gives -5 before -4, but the invoices are written first, hence the map.
        // Without rows in group -4, v[-4] creates zeros and its line is still given; the credit
        // notes appear only with a count above 0.
        std::map<int, std::pair<qint64, qint64>> v;
        while (vertraege.step()) {
            vertraege.read(row);
            v[row[0].toInt()] = {row[1].toLongLong(), row[2].toLongLong()};
        }
        vertraege.reset();
        zeile(res, QStringLiteral(" Vertrags-Rechnungen bis ") + bis + u'|' +
                       zelle(v[-4].first, v[-4].second, 2));
        haben += v[-4].second;
        if (v[-5].first > 0) {
            zeile(res, QStringLiteral(" Vertrags-Gutschriften bis ") + bis + u'|' +
                           zelle(v[-5].first, v[-5].second, 1));
            soll += v[-5].second;
        }
        zeile(res, QStringLiteral(" Summen| | |") + betrag(soll) + u'|' + betrag(haben));
    }
}

}  // namespace

void prepareReportData() {
    ReportData::instance();
}

void registerReportCases() {
    using benchmark::kMillisecond;
    // Each case carries the same name in both lists, the engine's and the raw one's; a new report
    // needs an entry in each.
    registerPairs({{"95_reports_vat_year", vatEngine, kMillisecond},
                   {"96_reports_financial_status", statusEngine, kMillisecond}},
                  {{"95_reports_vat_year", vatRaw, kMillisecond},
                   {"96_reports_financial_status", statusRaw, kMillisecond}});
}

}  // namespace vx::bench
