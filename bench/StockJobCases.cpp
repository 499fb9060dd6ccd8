// The reservation check (job 95) and the customers' turnover check (job 55) of a client with
// 20,000 documents of 5 positions each: activated orders with part delivered, unbooked delivery
// notes that took part of them, invoices of kinds 4 and 5 and credit notes, some of them dated
// before the stock-taking. Each round starts from the same wrong reservations, set outside the
// measured time. The raw twins compute the same values with aggregate statements and write them
// in one transaction; both sides' reservations per article and turnover months are compared.
// The article statistics' re-booking of the year (job 150) books the same documents again
// through the booking's rules; its twin sums the delivered, invoiced and credited quantities per
// article and month with one aggregate statement each, and both sides' sums are compared.

#include "bench/StockJobCases.h"

#include "accounting/records/OPRegeln.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/NumberGapCases.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "stock/booking/ArtikelReservierung.h"
#include "stock/booking/LagerBuchungen.h"
#include "stock/jobs/ReservierungsPruefung.h"
#include "stock/jobs/UmsatzNeuBuchung.h"
#include "stock/jobs/UmsatzPruefung.h"

#include <sqlite3.h>
#include <QDate>
#include <memory>

namespace vx::bench {

namespace {

// Times the stock jobs against raw SQL on one shared test client and collects digests of what each
// side leaves in the tables. JobData builds the database and the job objects once. The engine
// functions run each round through lauf, which supplies a fresh batch runner, while the raw
// functions execute statements on the same SQLite handle. After its loop, each of them hands a
// digest of the result table to Result. As both sides write the same tables, a round has to
// restore its starting state or replace what an earlier round wrote.
constexpr int kPositionen = 5, kArtikel = 500, kAdressen = 100, kJahr = 2026;

// One client for the whole run, together with the modules the jobs need. The tables are filled
// before the job objects are created, and the members refer to each other, so the order of the
// constructor's steps and of the member declarations matters.
class JobData {
public:
    // The local static is built on the first call, including all of fill(), and lives until the
    // program ends. Later calls only return the reference.
    static JobData& instance() {
        static JobData data;
        return data;
    }
    TDatenModul& dm() { return *dm_; }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }
    stock::ReservierungsPruefung& reservierung() { return *pruefung_; }
    stock::UmsatzPruefung& umsatz() { return *umsatz_; }
    stock::UmsatzNeuBuchung& statistik() { return *statistik_; }
    BenchClient& client() { return client_; }

    // The same wrong reservations before every round.
    void zuruecksetzen() {
        // Every article gets the 1, also those without any open position, so each round has stale
        // values to remove and none can start from the correct result of the round before. The
        // statement goes straight to SQLite, past the table object, hence the refresh.
        exec(handle(), QStringLiteral("UPDATE %1 SET \"Reserviert\" = 1").arg(sql(dm_->TArtikel)));
        dm_->TArtikel->refresh();
    }

private:
    JobData() : client_(QByteArray()), dm_(&client_.dm()), module_(*dm_) {
        dm_->Mandant.WaehrungIDa = QStringLiteral("EUR");
        // Has to agree with the literal '2025-12-31' in reservierungRaw, which takes only
        // documents dated after it.
        dm_->Mandant.InventurDatum = QDate(2025, 12, 31);
        // reservierungRaw counts the full quantity of delivery positions before the goods issue,
        // which depends on this setting. With the setting changed, that term of the raw statement
        // would have to change too.
        DatenModulIni()->Belege.ArtikelReservierung = true;
        fill();
        fillNumberGapData(client_);
        openItems_ = std::make_unique<accounting::records::OPRegeln>(*dm_);
        openItems_->install();
        module_.install();
        // The later objects borrow the earlier ones: ReservierungsPruefung works on *artikel_,
        // which uses the position rules of module_, and UmsatzNeuBuchung takes mengen() and
        // umsatz() from lager_.
        artikel_ = std::make_unique<stock::ArtikelReservierung>(*dm_, module_.positionRegeln());
        pruefung_ = std::make_unique<stock::ReservierungsPruefung>(*dm_, *artikel_);
        umsatz_ = std::make_unique<stock::UmsatzPruefung>(*dm_);
        lager_ = std::make_unique<stock::LagerBuchungen>(*dm_);
        statistik_ =
            std::make_unique<stock::UmsatzNeuBuchung>(*dm_, lager_->mengen(), lager_->umsatz());
    }

    // Writes all rows in one transaction through prepared statements that are reset after each
    // step. Without the transaction SQLite would commit every single insert on its own.
    void fill() {
        sqlite3* h = handle();
        const int belege = scaledRows(20'000, 200);
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2)")
                    .arg(sql(dm_->TWaehrungen)));
        // The keys run from A0001 to A0500. The positions below build theirs with the same padding
        // and range, so each position refers to an existing article.
        Stmt artikel(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"ArtikelTyp\", \"Bestand\") "
                                       "VALUES (?, 2, 100)")
                            .arg(sql(dm_->TArtikel)));
        for (int i = 1; i <= kArtikel; ++i) {
            artikel.bind(1, QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')));
            artikel.step();
            artikel.reset();
        }
        // A wrong year of turnover, replaced by the first run.
        exec(h, QStringLiteral("INSERT INTO %1 (\"Code\", \"AdresseID\", \"Jahr\", \"Monat1\", "
                               "\"Summe\") VALUES (1, 1, %2, 5, 5), (1, -1, %2, 7, 7)")
                    .arg(sql(dm_->TUmsatz))
                    .arg(kJahr));
        Stmt head(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                    "\"AdresseID\", \"WaehrungIDa\", \"Belegdatum\", \"Status\", "
                                    "\"StatusGruppe\", \"BetragNetto\", \"AbschlagNetto\") VALUES "
                                    "(?1, ?2, ?3, 1, ?4, 'EUR', ?5, ?6, ?7, ?8, ?9)")
                         .arg(sql(dm_->TBelege)));
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", \"Menge\", "
                                   "\"Geliefert\", \"PreisEinheit\", \"Multiplikator\", "
                                   "\"MultiplikatorJN\", \"Belegdatum\") VALUES (?1, ?2, ?3, ?4, "
                                   "?5, 2, ?6, ?7, 1, 1, 0, ?8)")
                        .arg(sql(dm_->TBelegPositionen)));
        // The start value is fixed and the draws follow one another, so an added, removed or moved
        // r.below() changes all the data after it.
        Random r(95);
        // Kind, group and status of each document, in turns.
        const struct {
            int art, gruppe, status;
        } arten[] = {{2, 2, 3}, {3, 3, 1}, {3, 3, 4}, {5, 4, 2}, {4, 4, 8}, {8, 5, 8}, {3, 3, 2}};
        for (int b = 1; b <= belege; ++b) {
            // The seven entries repeat with b % 7: document 1 takes {3, 3, 1}, document 6 the last
            // entry and document 7 the first one, an order.
            const auto& a = arten[size_t(b) % std::size(arten)];
            // Days end at 28, so each month gives a valid date. Document 46 is a multiple of 23
            // and gets 2025-11-30, which lies before the stock-taking and outside kJahr, so none
            // of the raw statements below counts it.
            const QDate datum =
                b % 23 == 0 ? QDate(2025, 11, 30) : QDate(kJahr, 1 + r.below(12), 1 + r.below(28));
            head.bind(1, a.gruppe).bind(2, b).bind(3, a.art).bind(4, 1 + r.below(kAdressen));
            head.bind(5, datum.toString(Qt::ISODate)).bind(6, a.status);
            // Only the {4, 4, 8} and {8, 5, 8} documents get StatusGruppe 2. The raw reservation
            // statement reads StatusGruppe 1 alone.
            head.bind(7, a.status >= 8 && a.gruppe != 2 ? 2 : 1);
            // Net amounts run from 10 to 5000.75. Every fifth document also has a deduction of 2.5
            // and the others have NULL, which is why the turnover statement needs COALESCE around
            // it.
            head.bind(8, 10.0 * (1 + r.below(500)) + 0.25 * r.below(4));
            head.bind(9, b % 5 == 0 ? QVariant(2.5) : QVariant());
            head.step();
            head.reset();
            for (int p = 1; p <= kPositionen; ++p) {
                const double menge = 1 + r.below(9);
                // The fourth value stays unique as long as a document has at most 10 positions:
                // document 12, position 3 gives 123.
                pos.bind(1, a.gruppe).bind(2, b).bind(3, p).bind(4, 10 * b + p);
                pos.bind(5,
                         QStringLiteral("A%1").arg(1 + r.below(kArtikel), 4, 10, QLatin1Char('0')));
                pos.bind(6, menge);
                // Orders delivered in part, notes that took part of an order.
                pos.bind(7,
                         r.below(3) == 0 ? QVariant(double(r.below(int(menge) + 1))) : QVariant());
                pos.bind(8, datum.toString(Qt::ISODate));
                pos.step();
                pos.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        // The inserts went past the table objects, so these are refreshed before a job reads
        // through them.
        for (db::Table* t : {dm_->TArtikel, dm_->TBelege, dm_->TBelegPositionen, dm_->TUmsatz})
            t->refresh();
    }

    // Members are built in this order and destroyed in reverse. dm_ points into client_ and
    // module_ is built from *dm_, so client_ has to come first. The job objects come after the
    // objects they hold on to and are destroyed before them.
    BenchClient client_;
    TDatenModul* dm_;
    documents::DocumentModule module_;
    std::unique_ptr<accounting::records::OPRegeln> openItems_;
    std::unique_ptr<stock::ArtikelReservierung> artikel_;
    std::unique_ptr<stock::ReservierungsPruefung> pruefung_;
    std::unique_ptr<stock::UmsatzPruefung> umsatz_;
    std::unique_ptr<stock::LagerBuchungen> lager_;
    std::unique_ptr<stock::UmsatzNeuBuchung> statistik_;
};

JobData& jobData() {
    return JobData::instance();
}

// Sorting by the key makes the digest independent of the order in which the rows were written.
quint64 reserviertDigest() {
    JobData& d = jobData();
    return digestOf(d.handle(), QStringLiteral("SELECT \"IDa\", \"Reserviert\" FROM %1 ORDER BY "
                                               "\"IDa\"")
                                    .arg(d.sql(d.dm().TArtikel)));
}

// Reads every code, address and year, not just the rows that are rebuilt. A side that touched
// another year or the rows with AdresseID -1 would therefore get a different digest.
quint64 umsatzDigest() {
    JobData& d = jobData();
    QString monate;
    for (int m = 1; m <= 12; ++m)
        monate += QStringLiteral(", \"Monat%1\"").arg(m);
    return digestOf(d.handle(), QStringLiteral("SELECT \"Code\", \"AdresseID\", \"Jahr\"%1 FROM %2 "
                                               "ORDER BY \"Code\", \"AdresseID\", \"Jahr\"")
                                    .arg(monate, d.sql(d.dm().TUmsatz)));
}

// Runs one job as a batch would, with a new registry and runner so that no job state carries over
// from the round before. The runner itself is the JobContext passed to the job. A job reports
// failure through JobOk, which turns into a skipped benchmark here. The set-up of the runner
// counts as measured time.
void lauf(benchmark::State& state, const std::function<void(batch::JobContext&)>& job) {
    QuietDialogs still;
    batch::ActionRegistry registry;
    batch::BatchRunner runner(registry);
    job(runner);
    if (!runner.state().JobOk)
        state.SkipWithError("the job failed");
}

void reservierungEngine(benchmark::State& state) {
    JobData& d = jobData();
    for (auto _ : state) {
        state.PauseTiming();
        d.zuruecksetzen();
        state.ResumeTiming();
        lauf(state, [&d](batch::JobContext& job) { d.reservierung().Pruefen(job); });
    }
    // The digest is taken once, after the last round. That is enough because all rounds start from
    // the same values.
    Result res(state);
    res.set(reserviertDigest());
}

// An order position of 5 with 2 delivered counts 3, and with 5 delivered it counts 0. A note with
// ArtID 3, Status 1, Menge 5 and Geliefert 2 counts 2 + 5 = 7, while at Status 4 neither CASE
// applies and it counts 0. Most positions have no Geliefert, and without COALESCE their difference
// would be NULL and drop out of the sum.
void reservierungRaw(benchmark::State& state) {
    JobData& d = jobData();
    sqlite3* h = d.handle();
    const QString pos = d.sql(d.dm().TBelegPositionen), belege = d.sql(d.dm().TBelege);
    // Per article: the open order quantities, what delivery documents took from orders and, with
    // reservations on, what their positions reserve before the goods issue.
    const QString anteile =
        QStringLiteral(
            "SELECT p.\"ArtikelIDa\" AS a, SUM(CASE "
            "WHEN b.\"GruppeID\" = 2 THEN CASE WHEN p.\"Menge\" - COALESCE(p.\"Geliefert\", 0) > "
            "0.0009 THEN p.\"Menge\" - COALESCE(p.\"Geliefert\", 0) ELSE 0 END "
            "ELSE (CASE WHEN b.\"Status\" IN (1, 2, 8) THEN COALESCE(p.\"Geliefert\", 0) ELSE 0 "
            "END) + (CASE WHEN (b.\"ArtID\" = 3 AND b.\"Status\" < 4) OR (b.\"ArtID\" IN (5, 6) "
            "AND b.\"Status\" < 7) THEN p.\"Menge\" ELSE 0 END) END) AS q FROM %1 b JOIN %2 p ON "
            "p.\"BelegGruppeID\" = b.\"GruppeID\" AND p.\"BelegID\" = b.\"ID\" WHERE "
            "b.\"StatusGruppe\" = 1 AND b.\"Belegdatum\" > '2025-12-31' AND ((b.\"GruppeID\" = 2 "
            "AND b.\"ArtID\" = 2 AND b.\"Status\" = 3) OR (b.\"GruppeID\" IN (3, 4) AND "
            "b.\"ArtID\" IN (3, 5, 6))) GROUP BY p.\"ArtikelIDa\"")
            .arg(belege, pos);
    // An article with no row in the subquery, or with a sum of at most 0.0009 after rounding, gets
    // NULL. One UPDATE over all articles thus writes the new values and also clears the old 1
    // where nothing is reserved.
    const QString schreiben =
        QStringLiteral(
            "UPDATE %1 SET \"Reserviert\" = (SELECT CASE WHEN ROUND(q, 2) > 0.0009 "
            "THEN ROUND(q, 2) END FROM (%2) WHERE a = %1.\"IDa\")")
            .arg(d.sql(d.dm().TArtikel), anteile);
    for (auto _ : state) {
        state.PauseTiming();
        d.zuruecksetzen();
        state.ResumeTiming();
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        exec(h, schreiben);
        exec(h, QStringLiteral("COMMIT"));
    }
    Result res(state);
    res.set(reserviertDigest());
}

void umsatzEngine(benchmark::State& state) {
    JobData& d = jobData();
    for (auto _ : state)
        lauf(state, [&d](batch::JobContext& job) {
            // The runner in lauf is new each time, so the year has to be set again in every round
            // before the check starts.
            job.state().JobYear = kJahr;
            d.umsatz().CheckUmsatzBuchung(job, true);
        });
    Result res(state);
    res.set(umsatzDigest());
}

void umsatzRaw(benchmark::State& state) {
    JobData& d = jobData();
    sqlite3* h = d.handle();
    const QString umsatz = d.sql(d.dm().TUmsatz);
    QString monate, summen;
    for (int m = 1; m <= 12; ++m) {
        monate += QStringLiteral(", \"Monat%1\"").arg(m);
        // The CASE has no ELSE, so a month without documents becomes NULL and not 0.
        summen += QStringLiteral(", ROUND(SUM(CASE WHEN m = %1 THEN w END), 2)").arg(m);
    }
    // Turns one year's documents into one row per address. An invoice of 100.25 with a deduction
    // of 2.5 gives 97.75, and a credit note of 40 in the same month brings that month to 57.75.
    // Group 4 counts from Status 8 and group 5 from Status 5, both up to 19. The date's characters
    // 6 and 7 give the month, so Belegdatum has to be stored in ISO form.
    const QString neu =
        QStringLiteral(
            "INSERT INTO %1 (\"Code\", \"AdresseID\", \"Jahr\"%2, \"Summe\") SELECT 1, an, %3%4, "
            "ROUND(SUM(w), 2) FROM (SELECT \"AdresseID\" AS an, CAST(substr(\"Belegdatum\", 6, 2) "
            "AS INTEGER) AS m, CASE WHEN \"GruppeID\" = 4 THEN 1 ELSE -1 END * "
            "ROUND(\"BetragNetto\" "
            "- COALESCE(\"AbschlagNetto\", 0), 2) AS w FROM %5 WHERE \"Belegdatum\" BETWEEN "
            "'%3-01-01' AND '%3-12-31' AND \"AdresseID\" <> -1 AND ((\"GruppeID\" = 4 AND "
            "\"Status\" > 7 AND \"Status\" < 20) OR (\"GruppeID\" = 5 AND \"Status\" > 4 AND "
            "\"Status\" < 20))) GROUP BY an")
            .arg(umsatz, monate)
            .arg(kJahr)
            .arg(summen, d.sql(d.dm().TBelege));
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        // The rows to be inserted have to go first, or each round would add a second set. The
        // DELETE spares AdresseID -1 just as the INSERT does, so the row seeded for it in fill()
        // stays.
        exec(h, QStringLiteral("DELETE FROM %1 WHERE \"Code\" = 1 AND \"Jahr\" = %2 AND "
                               "\"AdresseID\" <> -1")
                    .arg(umsatz)
                    .arg(kJahr));
        exec(h, neu);
        exec(h, QStringLiteral("COMMIT"));
    }
    Result res(state);
    res.set(umsatzDigest());
}

// The year's delivered, invoiced and credited quantity per article and month, the sums the
// protocol compares.
quint64 statistikDigest() {
    // Each quantity is the sum of several columns, so it doesn't matter which of them a side books
    // into: the raw twin fills only RMengeAS and GMengePN. Rows without any quantity are left out,
    // so a month whose row was merely cleared equals a month that has no row.
    JobData& d = jobData();
    return digestOf(
        d.handle(),
        QStringLiteral("SELECT \"ArtikelIDa\", \"Monat\", ROUND(COALESCE(\"LMenge\", 0), 4), "
                       "ROUND(COALESCE(\"RMenge\", 0) + COALESCE(\"RMengeBG\", 0) + "
                       "COALESCE(\"RMengeAS\", 0), 4), ROUND(COALESCE(\"GMenge\", 0) + "
                       "COALESCE(\"GMengeWR\", 0) + COALESCE(\"GMengeAS\", 0) + "
                       "COALESCE(\"GMengePN\", 0), 4) FROM %1 WHERE \"Jahr\" = %2 AND "
                       "(COALESCE(\"LMenge\", 0) <> 0 OR COALESCE(\"RMenge\", 0) + "
                       "COALESCE(\"RMengeAS\", 0) <> 0 OR COALESCE(\"GMenge\", 0) + "
                       "COALESCE(\"GMengeWR\", 0) + COALESCE(\"GMengeAS\", 0) + "
                       "COALESCE(\"GMengePN\", 0) <> 0) ORDER BY \"ArtikelIDa\", \"Monat\"")
            .arg(d.sql(d.dm().TArtikelUmsatz))
            .arg(kJahr));
}

void statistikEngine(benchmark::State& state) {
    JobData& d = jobData();
    for (auto _ : state)
        lauf(state, [&d](batch::JobContext& job) {
            job.state().JobYear = kJahr;
            d.statistik().ArtikelUmsaetzeBuchen(job);
        });
    Result res(state);
    res.set(statistikDigest());
}

void statistikRaw(benchmark::State& state) {
    JobData& d = jobData();
    sqlite3* h = d.handle();
    const QString statistik = d.sql(d.dm().TArtikelUmsatz);
    const QString mandant = QString::number(d.dm().Mandant.ID);
    // Builds the SET list for clearing, "LMenge" = NULL, "RMenge" = NULL and so on, with a comma
    // before all but the first entry.
    QString leer;
    for (const char* f : {"LMenge", "RMenge", "RMengeAS", "RUmsatz", "GMenge", "GMengeWR",
                          "GMengeAS", "GMengePN", "GUmsatz", "GUmsatzPN"})
        leer += QStringLiteral("%1\"%2\" = NULL").arg(leer.isEmpty() ? "" : ", ", f);
    // Per article and month of the year: delivered (notes 4-19), invoiced (kind 4 from 8) and
    // credited (kind 8 from 8) quantities.
    const QString summen =
        QStringLiteral(
            "SELECT p.\"ArtikelIDa\" AS a, CAST(substr(b.\"Belegdatum\", 6, 2) AS INTEGER) AS m, "
            "SUM(CASE WHEN b.\"ArtID\" = 3 THEN p.\"Menge\" END) AS l, SUM(CASE WHEN "
            "b.\"ArtID\" = 4 THEN p.\"Menge\" END) AS r, SUM(CASE WHEN b.\"ArtID\" = 8 THEN "
            "p.\"Menge\" END) AS g FROM %1 b JOIN %2 p ON p.\"BelegGruppeID\" = b.\"GruppeID\" "
            "AND p.\"BelegID\" = b.\"ID\" WHERE b.\"Belegdatum\" BETWEEN '%3-01-01' AND "
            "'%3-12-31' AND b.\"Status\" BETWEEN 4 AND 19 AND ((b.\"ArtID\" = 3) OR (b.\"ArtID\" "
            "IN (4, 8) AND b.\"Status\" >= 8)) GROUP BY a, m")
            .arg(d.sql(d.dm().TBelege), d.sql(d.dm().TBelegPositionen))
            .arg(kJahr);
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        // Clears the year instead of deleting it. Without this step an article and month that no
        // longer has documents would keep its old sums, because the last UPDATE reaches only keys
        // found in the aggregate.
        exec(h, QStringLiteral("UPDATE %1 SET %2 WHERE \"Jahr\" = %3 AND \"MandantID\" = %4")
                    .arg(statistik, leer)
                    .arg(kJahr)
                    .arg(mandant));
        // Adds the rows still missing for the year, since the UPDATE that follows can only fill
        // existing ones. NOT EXISTS keeps later rounds from inserting the same keys again.
        exec(h, QStringLiteral("INSERT INTO %1 (\"MandantID\", \"ArtikelIDa\", \"Jahr\", "
                               "\"Monat\") SELECT DISTINCT %2, a, %3, m FROM (%4) WHERE NOT "
                               "EXISTS (SELECT 1 FROM %1 u WHERE u.\"MandantID\" = %2 AND "
                               "u.\"ArtikelIDa\" = a AND u.\"Jahr\" = %3 AND u.\"Monat\" = m)")
                    .arg(statistik, mandant)
                    .arg(kJahr)
                    .arg(summen));
        // Joins the aggregate to the rows by article and month. A kind without documents in that
        // month arrives as NULL, as its CASE has no ELSE.
        exec(h, QStringLiteral("UPDATE %1 SET \"LMenge\" = s.l, \"RMengeAS\" = s.r, "
                               "\"GMengePN\" = s.g FROM (%2) s WHERE %1.\"MandantID\" = %3 AND "
                               "%1.\"Jahr\" = %4 AND %1.\"ArtikelIDa\" = s.a AND %1.\"Monat\" "
                               "= s.m")
                    .arg(statistik, summen, mandant)
                    .arg(kJahr));
        exec(h, QStringLiteral("COMMIT"));
    }
    Result res(state);
    res.set(statistikDigest());
}

}  // namespace

// Touching the singleton once builds and fills the client here, so the first measured case doesn't
// have to.
void prepareStockJobData() {
    jobData();
}

void registerStockJobCases() {
    using benchmark::kMillisecond;
    // Each case has the same name in the engine list and in the raw list. The number gap functions
    // take the data module or the client as a second argument, so captureless lambdas adapt them
    // and fetch JobData only when the case runs.
    registerPairs({{"48_reservation_check", reservierungEngine, kMillisecond},
                   {"49_turnover_check", umsatzEngine, kMillisecond},
                   {"50_number_gaps",
                    [](benchmark::State& s) { numberGapEngine(s, jobData().dm()); }, kMillisecond},
                   {"51_article_statistics", statistikEngine, kMillisecond}},
                  {{"48_reservation_check", reservierungRaw, kMillisecond},
                   {"49_turnover_check", umsatzRaw, kMillisecond},
                   {"50_number_gaps",
                    [](benchmark::State& s) { numberGapRaw(s, jobData().client()); }, kMillisecond},
                   {"51_article_statistics", statistikRaw, kMillisecond}});
}

}  // namespace vx::bench
