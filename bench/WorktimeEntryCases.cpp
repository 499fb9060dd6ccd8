// Time-recording entries: the total of an order's 5,000 entries priced through cost centre and
// work process, one grid page out of 200,000 entries with its calculated fields, and the monthly
// overview over 200 employees with 8,000 entries, by the data module's cursor, rules and job
// against prepared statements computing the same.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "worktime/entries/OffeneZeiten.h"
#include "worktime/entries/ZeitText.h"
#include "worktime/entries/ZeiterfassungRegeln.h"
#include "worktime/jobs/ArbeitszeitJobs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QHash>
#include <map>

namespace vx::bench {

BenchClient& worktimeClient();
void registerWorktimeEntryCases();
void prepareWorktimeEntryData();

namespace {

// With 40 employees these make 5,000 entries each; at five a day they fill 1,000 days, 2020-01-01
// to 2022-09-26. The overview's entries of early 2024 therefore share no day with them.
constexpr int kEntries = 200000;
constexpr int kEmployees = 40;
constexpr int kOverviewEmployees = 200;
// The overview's employees take the IDs 1001 to 1200, clear of 1 to 40, which the 200,000 entries
// use.
constexpr int kOverviewFirst = 1001;
constexpr int kOverviewEntries = 8000;
const QDate kOverviewMonth(2024, 2, 1);
constexpr int kPage = 40;
const QDate kFirstDay(2020, 1, 1);
// The middle of the entries: 200,000 / 40 employees / 5 a day.
const QDate kPageDay = kFirstDay.addDays(500);

// Fills the database once and holds the rules and modules the cases share. The table objects
// behind dm() are shared as well, so an index or range one case sets stays in force until
// something changes it.
class EntryData {
public:
    static EntryData& instance() {
        // The function-local static runs the constructor at the first call only, so the rows are
        // inserted once however many cases ask for the data. The constructor must not call
        // instance() itself, since that would re-enter the initialisation.
        static EntryData data;
        return data;
    }
    TDatenModul& dm() { return worktimeClient().dm(); }
    sqlite3* handle() { return worktimeClient().handle(); }
    QString table(const db::Table* t) { return worktimeClient().sqlName(t); }

    worktime::ZeiterfassungRegeln regeln;
    core::OptionalModules modules;

private:
    EntryData() : regeln(dm()), modules(dm()) {
        modules.CheckDM(core::OptionalModule::Arbeitsvorgang);
        db::Table* kostAvg =
            modules.module(core::OptionalModule::Arbeitsvorgang)->table(QStringLiteral("KostAvg"));
        // Both callbacks are set before install() is called. The second one captures the KostAvg
        // pointer by value, so it does not depend on the constructor's local variable once the
        // constructor has returned.
        regeln.arbeitsvorgaenge.bezeichnung = [](int id) -> std::optional<QString> {
            return QStringLiteral("Vorgang %1").arg(id);
        };
        regeln.arbeitsvorgaenge.kostAvg = [kostAvg] { return kostAvg; };
        regeln.install();
        sqlite3* h = handle();
        // One transaction spans all inserts. Without it SQLite would commit each of the more than
        // 200,000 rows on its own, which takes far longer.
        exec(h, QStringLiteral("BEGIN"));
        for (int k = 1; k <= 5; ++k) {
            // The cost centres 1 to 5 get the rates 45, 50, 55, 60 and 65. One arg(k) replaces
            // both places marked %2, so the ID and the number in the text agree.
            exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Bezeichnung\", \"Satz\") VALUES "
                                   "(%2, 'Stelle %2', %3)")
                        .arg(table(dm().TKostenstellen))
                        .arg(k)
                        .arg(40 + 5 * k));
            // Every cost centre has four work processes with the rate 50 + k + a, for example 53
            // for centre 2 and process 1. Process 4 is stored with BetragZeit 2, so Rates leaves
            // it out and its entries fall back to the cost centre's rate.
            for (int a = 1; a <= 4; ++a)
                exec(h, QStringLiteral("INSERT INTO %1 (\"KostenstelleID\", \"ArbeitsvorgangID\", "
                                       "\"Satz\", \"BetragZeit\") VALUES (%2, %3, %4, %5)")
                            .arg(table(kostAvg))
                            .arg(k)
                            .arg(a)
                            .arg(50 + k + a)
                            .arg(a == 4 ? 2 : 1));
        }
        Stmt add(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"DatumVon\", \"ZeitVon\", "
                                   "\"ZeitBis\", \"Status\", \"MandantID\", \"BelegGruppeID\", "
                                   "\"BelegID\", \"KostenstelleID\", \"ArbeitsvorgangID\") VALUES "
                                   "(?, ?, ?, ?, 0, 1, 2, ?, ?, ?)")
                        .arg(table(dm().TZeiterfassung)));
        for (int i = 0; i < kEntries; ++i) {
            // j counts rounds over all employees: j / 5 is the day and j % 5 the slot within it,
            // at 07:00, 08:30, 10:00, 11:30 or 13:00.
            const int j = i / kEmployees;
            const QTime von = QTime(7, 0).addSecs((j % 5) * 5400);
            // Lengths run from 20:00 to 83:59 minutes, below the 90 between two slots, so an
            // employee's entries never overlap. For i = 40, j is 1 and employee 1 works from
            // 08:30:00 to 08:50:40. The odd seconds make the handling of part minutes count in the
            // results.
            const QTime bis = von.addSecs((20 + (i * 7) % 70) * 60 + i % 60);
            add.bind(1, 1 + i % kEmployees)
                .bind(2, kFirstDay.addDays(j / 5).toString(Qt::ISODate))
                .bind(3, von.toString(QStringLiteral("hh:mm:ss.zzz")))
                .bind(4, bis.toString(QStringLiteral("hh:mm:ss.zzz")));
            // Employee 1 works on the order measured, the others on 500 further orders.
            add.bind(5, i % kEmployees == 0 ? 1042 : 2000 + i % 500).bind(6, 1 + i % 5);
            // Every third entry has no work process, so both ways of finding a rate occur, also
            // within the order measured.
            add.bind(7, i % 3 == 0 ? QVariant() : QVariant(1 + i % 4));
            add.step();
            add.reset();
        }
        overviewMonth(h);
        exec(h, QStringLiteral("COMMIT"));
        // The rows were written through SQLite directly, past these table objects, so the tables
        // are refreshed once the transaction has been committed.
        for (db::Table* t : {dm().TKostenstellen, kostAvg, dm().TZeiterfassung, dm().TBenutzer})
            t->refresh();
    }

    // The monthly overview's employees: 200 more, every tenth inactive, every seventh without
    // entries; 8,000 entries in January and February 2024.
    void overviewMonth(sqlite3* h) {
        Stmt employee(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Name\", \"Aktiv\") VALUES "
                                        "(?, ?, ?)")
                             .arg(table(dm().TBenutzer)));
        for (int e = 0; e < kOverviewEmployees; ++e) {
            employee.bind(1, kOverviewFirst + e)
                .bind(2, QStringLiteral("Mitarbeiter %1").arg(e))
                .bind(3, e % 10 == 9 ? 0 : 1);
            employee.step();
            employee.reset();
        }
        Stmt entry(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"DatumVon\", \"ZeitVon\", "
                                     "\"ZeitBis\", \"Status\") VALUES (?, ?, ?, ?, 0)")
                          .arg(table(dm().TZeiterfassung)));
        int written = 0;
        // The loop ends on the entries written, not on i, because 29 of the 200 employees are
        // skipped. Each round over the employees writes 171 entries, so the 8,000 are reached
        // during the 47th round.
        for (int i = 0; written < kOverviewEntries; ++i) {
            const int e = i % kOverviewEmployees;
            if (e % 7 == 3)
                continue;
            // With an even number of employees, i and e are both even or both odd: an even e gets
            // all its entries in February, an odd e in January. An odd kOverviewEmployees would
            // mix the months. The remainder by 28 keeps the day inside either month.
            const QDate day = (i % 2 == 0 ? kOverviewMonth : kOverviewMonth.addMonths(-1))
                                  .addDays((i / kOverviewEmployees) % 28);
            // After 28 rounds the days repeat, one hour later. For i = 5602, e is 2 and the round
            // is 28, which gives 1 February at 07:00:02. Entries last half an hour, so the two on
            // one day do not touch.
            const QTime von = QTime(6, 0).addSecs((i / kOverviewEmployees / 28) * 3600 + e);
            entry.bind(1, kOverviewFirst + e)
                .bind(2, day.toString(Qt::ISODate))
                .bind(3, von.toString(QStringLiteral("hh:mm:ss.zzz")))
                .bind(4, von.addSecs(1800).toString(QStringLiteral("hh:mm:ss.zzz")));
            entry.step();
            entry.reset();
            ++written;
        }
    }
};

// The rates as the raw twins read them: the cost centres' and the hourly ones of their work
// processes.
struct Rates {
    std::map<int, double> kostenstelle;
    std::map<int, QString> kostenstelleText;
    std::map<std::pair<int, int>, double> arbeitsvorgang;

    // Reads both rate tables completely. The raw cases build a new object in every iteration, so
    // this reading is part of the time they measure.
    Rates(sqlite3* h, EntryData& d) {
        std::vector<QVariant> row;
        Stmt k(h, QStringLiteral("SELECT \"ID\", \"Satz\", \"Bezeichnung\" FROM %1")
                      .arg(d.table(d.dm().TKostenstellen)));
        while (k.step()) {
            k.read(row);
            kostenstelle[row[0].toInt()] = row[1].toDouble();
            kostenstelleText[row[0].toInt()] = row[2].toString();
        }
        // Rows without a rate are left out rather than stored as 0, so that satz() goes on to the
        // cost centre's rate for them.
        Stmt a(h, QStringLiteral("SELECT \"KostenstelleID\", \"ArbeitsvorgangID\", \"Satz\" FROM "
                                 "%1 WHERE \"BetragZeit\" = 1 AND \"Satz\" IS NOT NULL")
                      .arg(d.table(d.modules.module(core::OptionalModule::Arbeitsvorgang)
                                       ->table(QStringLiteral("KostAvg")))));
        while (a.step()) {
            a.read(row);
            arbeitsvorgang[{row[0].toInt(), row[1].toInt()}] = row[2].toDouble();
        }
    }
    // The work process's rate for this cost centre wins; without a process or a stored pair the
    // cost centre's own rate applies, and an unknown cost centre gives 0. Centre 2 with process 1
    // yields 53, with process 4 or none it yields 50.
    double satz(const QVariant& kst, const QVariant& avg) const {
        if (!avg.isNull()) {
            const auto it = arbeitsvorgang.find({kst.toInt(), avg.toInt()});
            if (it != arbeitsvorgang.end())
                return it->second;
        }
        const auto it = kostenstelle.find(kst.toInt());
        return it != kostenstelle.end() ? it->second : 0;
    }
};

// Null stays distinct from a time. The pattern must match the one the entries are written with,
// milliseconds included; text in another form gives an invalid QTime, not an empty optional.
std::optional<QTime> zeit(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return QTime::fromString(v.toString(), QStringLiteral("hh:mm:ss.zzz"));
}

void orderSumEngine(benchmark::State& state) {
    EntryData& d = EntryData::instance();
    db::Table& t = *d.dm().TZeiterfassung;
    Result res(state);
    for (auto _ : state) {
        t.setIndexName(QStringLiteral("BelegIdx"));
        // Equal lower and upper bounds narrow the table to one document, group 2 and number 1042.
        // The index is chosen first because the range values belong to its leading fields.
        t.setRange({2, 1042}, {2, 1042});
        const std::optional<worktime::ZeitSummeWerte> s = worktime::ZeitSumme(t);
        // SkipWithError() does not leave the loop body, so the lines below still run and must not
        // dereference an empty sum; they add -1 instead.
        if (!s)
            state.SkipWithError("sum cancelled");
        res.add(s ? s->minuten : -1);
        res.add(s ? s->wert : -1);
        res.endIteration();
        // The table is shared, so the range is lifted in each round and does not reach the next
        // round or another case.
        t.cancelRange();
    }
}

void orderSumRaw(benchmark::State& state) {
    EntryData& d = EntryData::instance();
    sqlite3* h = d.handle();
    Stmt rows(h, QStringLiteral("SELECT \"ZeitVon\", \"ZeitBis\", \"Status\", \"KostenstelleID\", "
                                "\"ArbeitsvorgangID\" FROM %1 WHERE \"BelegGruppeID\" = 2 AND "
                                "\"BelegID\" = 1042 ORDER BY \"BelegGruppeID\", \"BelegID\", "
                                "\"Barcode\", \"DatumVon\", \"ZeitVon\"")
                     .arg(d.table(d.dm().TZeiterfassung)));
    const int decimals = d.dm().Mandant.NachKommaWaehrung;
    Result res(state);
    std::vector<QVariant> row;
    for (auto _ : state) {
        const Rates rates(h, d);
        int minuten = 0;
        double wert = 0;
        while (rows.step()) {
            rows.read(row);
            // Bit 128 of the status is passed on as a flag; the entries written here have status
            // 0, so it is clear for them. An entry without a duration adds neither minutes nor
            // value.
            const std::optional<worktime::EintragDauer> dauer =
                worktime::Dauer(zeit(row[0]), zeit(row[1]), row[2].toInt() & 128);
            if (!dauer)
                continue;
            minuten += dauer->inMinuten();
            // Each entry is priced by itself with the currency's decimals and then added. Pricing
            // the summed minutes once could give another total, as rates and rounding apply per
            // entry.
            wert += worktime::ZeitWert(rates.satz(row[3], row[4]), *dauer, decimals);
        }
        rows.reset();
        res.add(minuten);
        res.add(wert);
        res.endIteration();
    }
}

void gridPageEngine(benchmark::State& state) {
    EntryData& d = EntryData::instance();
    db::Table& t = *d.dm().TZeiterfassung;
    t.setIndexName(QStringLiteral("DatumIdx"));
    Result res(state);
    for (auto _ : state) {
        // Positions the cursor at the page's day without limiting the table, so the loop needs
        // both the count of 40 and the eof() test to stop.
        t.findNearest({kPageDay});
        for (int n = 0; n < kPage && !t.eof(); ++n, t.next()) {
            res.add(t.fieldByName("Stunden").value());
            res.add(t.fieldByName("Minuten").value());
            res.add(t.fieldByName("StundenSatz").value());
            res.add(t.fieldByName("Wert").value());
            res.add(t.fieldByName("Kostenstelle").value());
        }
        res.endIteration();
    }
    // Takes the date index off the shared table again, so that later users do not inherit its
    // order.
    t.setIndexName(QString());
}

void gridPageRaw(benchmark::State& state) {
    EntryData& d = EntryData::instance();
    sqlite3* h = d.handle();
    // Each day has 200 of the generated entries, 40 of them starting at 07:00. Sorted by time and
    // then employee, the page is the first slot of 2021-05-15 for employees 1 to 40.
    Stmt page(h, QStringLiteral("SELECT \"ZeitVon\", \"ZeitBis\", \"Status\", \"KostenstelleID\", "
                                "\"ArbeitsvorgangID\" FROM %1 WHERE \"DatumVon\" >= ? ORDER BY "
                                "\"DatumVon\", \"ZeitVon\", \"BenutzerID\" LIMIT %2")
                     .arg(d.table(d.dm().TZeiterfassung))
                     .arg(kPage));
    const int decimals = d.dm().Mandant.NachKommaWaehrung;
    Result res(state);
    std::vector<QVariant> row;
    for (auto _ : state) {
        const Rates rates(h, d);
        page.bind(1, kPageDay.toString(Qt::ISODate));
        while (page.step()) {
            page.read(row);
            const std::optional<worktime::EintragDauer> dauer =
                worktime::Dauer(zeit(row[0]), zeit(row[1]), row[2].toInt() & 128);
            const double satz = rates.satz(row[3], row[4]);
            // An entry without a duration still adds five values, with nulls for hours, minutes
            // and value, as the page shows the row either way. The order sum drops such entries
            // instead.
            res.add(dauer ? QVariant(dauer->stunden) : QVariant());
            res.add(dauer ? QVariant(dauer->minuten) : QVariant());
            res.add(satz);
            res.add(dauer ? QVariant(worktime::ZeitWert(satz, *dauer, decimals)) : QVariant());
            const auto text = rates.kostenstelleText.find(row[3].toInt());
            res.add(text != rates.kostenstelleText.end() ? QVariant(text->second) : QVariant());
        }
        page.reset();
        res.endIteration();
    }
}

// Job 50 over February 2024: its list of each active employee with entries, here the entries the
// list would print.
void overviewEngine(benchmark::State& state) {
    EntryData& d = EntryData::instance();
    batch::ActionRegistry registry;
    batch::RunnerHooks hooks;
    hooks.employeeExists = [](int) { return true; };
    batch::BatchRunner runner(registry, hooks);
    // The list callback holds a reference to this pointer, which is null until the loop sets it.
    // It points to a Result local to one iteration, so the callback may only run during that
    // iteration's Execute().
    Result* res = nullptr;
    worktime::ArbeitszeitJobPorts ports;
    ports.datenModul = [&d] { return &d.dm(); };
    ports.monatsListe = [&d, &res] {
        db::Table& z = *d.dm().TZeiterfassung;
        db::Field& benutzer = z.fieldByName(QStringLiteral("BenutzerID"));
        db::Field& datum = z.fieldByName(QStringLiteral("DatumVon"));
        db::Field& von = z.fieldByName(QStringLiteral("ZeitVon"));
        // Walks whatever rows the table presents at the time of the call and sets no limit of its
        // own. Employee and month must already have been narrowed down by the caller.
        for (z.first(); !z.eof(); z.next()) {
            res->add(benutzer.asInteger());
            // Date and time are added as text in the form they are stored in, because the raw twin
            // adds the column text unchanged.
            res->add(datum.asDate().toString(Qt::ISODate));
            res->add(von.asTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        }
    };
    *ports.monatsWahl = worktime::MonatsWahl{kOverviewMonth.year(), kOverviewMonth.month(), false};
    worktime::registerArbeitszeitJobs(registry, ports);
    for (auto _ : state) {
        Result result(state);
        res = &result;
        if (!runner.SetAktion(worktime::kAktionMonatsUebersicht))
            state.SkipWithError("no job 50");
        runner.Execute();
    }
}

// The same entries by one statement per active employee.
void overviewRaw(benchmark::State& state) {
    EntryData& d = EntryData::instance();
    sqlite3* h = d.handle();
    Stmt employees(h, QStringLiteral("SELECT \"ID\", \"Aktiv\" FROM %1 ORDER BY \"ID\"")
                          .arg(d.table(d.dm().TBenutzer)));
    Stmt entries(h, QStringLiteral("SELECT \"BenutzerID\", \"DatumVon\", \"ZeitVon\" FROM %1 "
                                   "WHERE \"BenutzerID\" = ? AND \"DatumVon\" BETWEEN ? AND ? "
                                   "ORDER BY \"DatumVon\", \"ZeitVon\"")
                        .arg(d.table(d.dm().TZeiterfassung)));
    const QString von = kOverviewMonth.toString(Qt::ISODate);
    // The last day comes from the first of the next month less one day, here 2024-02-29. BETWEEN
    // includes both ends, and ISO dates compare as text in calendar order.
    const QString bis = kOverviewMonth.addMonths(1).addDays(-1).toString(Qt::ISODate);
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        while (employees.step()) {
            employees.read(row);
            if (row[1].toInt() == 0)
                continue;
            entries.bind(1, row[0]).bind(2, von).bind(3, bis);
            while (entries.step()) {
                std::vector<QVariant> e;
                entries.read(e);
                res.add(e[0].toInt());
                res.add(e[1].toString());
                res.add(e[2].toString());
            }
            // SQLite refuses new bindings on a statement that is still being stepped, so it is
            // reset before the next employee is bound.
            entries.reset();
        }
        employees.reset();
    }
}

}  // namespace

// Builds the data at a chosen moment instead of inside whichever case runs first. Further calls do
// nothing.
void prepareWorktimeEntryData() {
    EntryData::instance();
}

void registerWorktimeEntryCases() {
    using benchmark::kMillisecond;
    // The engine cases come first, then their raw twins, under the same names and in the same
    // order. A new case needs an entry in both lists.
    registerPairs({{"96_worktime_order_sum_5000", orderSumEngine, kMillisecond},
                   {"96_worktime_grid_page_200000", gridPageEngine},
                   {"96_worktime_monthly_overview_200", overviewEngine, kMillisecond}},
                  {{"96_worktime_order_sum_5000", orderSumRaw, kMillisecond},
                   {"96_worktime_grid_page_200000", gridPageRaw},
                   {"96_worktime_monthly_overview_200", overviewRaw, kMillisecond}});
}

}  // namespace vx::bench
