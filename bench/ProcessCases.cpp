// Processes: a page of the list of one type with its calculated fields, in each of the four
// orders, over 20,000 processes of that type; the recount of 100,000 processes of 50 types; and
// the deadline check over 5,000 expired processes, each closed with its task and its type's
// count in one transaction. Against prepared statements on the same tables.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/VorgangFelder.h"
#include "calendar/processes/VorgangJobs.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "core/tools/MarkedText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QDir>

namespace vx::bench {

// Compares the processes module with hand-written SQLite on the same tables, for list pages, the
// recount of types and the deadline check. A single ProcessData instance builds the folder once
// and is shared by both sides, so a case that changes rows has to set its starting state again
// before each measured pass. The engine functions go through the module's tables and jobs, while
// the raw ones run prepared statements and, where they write, take locks of their own. Each pass
// ends in a digest of what was read or left in the database, computed the same way for both sides.
// Registration pairs the two by case name.
void registerProcessCases();
void prepareProcessData();

namespace {

using calendar::processes::TDatenModulVorgang;

// Must stay above 2, because the filling takes id % (kTypen - 2), and at most 100, because typOf
// pads to two digits.
constexpr int kTypen = 50;
constexpr int kSeite = 40;
// The fixed "today" of the data. reopenExpired writes the day before it as the literal 2025-05-14,
// so the two have to be changed together.
const QDate kHeute(2025, 5, 15);

// Together with expired() this has to stay below processesInAll(), since the ids are handed out in
// that order: 5,000 + 20,000 of 100,000, or 50 + 2,000 of 10,000 in a quick run.
int processesOfTheListType() {
    return sizes().quick ? 2000 : 20000;
}
int processesInAll() {
    return sizes().quick ? 10000 : 100000;
}
// Also the highest id of an expired process, as they take the ids from 1 on. reopenExpired relies
// on that with its "ID" <= condition.
int expired() {
    return sizes().quick ? 50 : 5000;
}

// Pads with zeros so that the keys sort as text in the order of their numbers: 7 gives T07, which
// comes before T10.
QString typOf(int n) {
    return QStringLiteral("T%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Owns the program folder and the modules for the whole run. Its methods write with plain SQL past
// the table objects, so those are refreshed after a change.
class ProcessData {
public:
    static ProcessData& instance() {
        static ProcessData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    TDatenModulVorgang& module() { return *module_; }
    calendar::tasks::TaskRules& rules() { return *rules_; }
    QString vorgaenge() { return client_.sqlName(&module().TVorgaenge); }
    QString typen() { return client_.sqlName(&module().TVorgangTypen); }
    QString aufgaben() { return client_.sqlName(dm().TAufgaben); }
    int client() { return dm().Mandant.ID; }
    // The expired processes open again, without their notes, and every count at its real value.
    void reopenExpired() {
        // Everything up to the COMMIT is one transaction, with the counts last, because they are
        // computed from the Status the first UPDATE restores. The five columns set here are the
        // ones checkRaw changes when it closes a process; a further column changed there would
        // have to be restored here too.
        exec(handle(), QStringLiteral("BEGIN"));
        exec(handle(), QStringLiteral("UPDATE %1 SET \"Status\" = 1, \"Aktion\" = 1, \"Datum\" = "
                                      "'2025-05-14', \"DatumIndex\" = '2025-05-14', "
                                      "\"ErledigtDatum\" = NULL WHERE \"ID\" <= %2")
                           .arg(vorgaenge())
                           .arg(expired()));
        // Empties the whole task table, not just the notes of the expired processes, so the next
        // pass counts only its own notes.
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(aufgaben()));
        resetCounts();
        exec(handle(), QStringLiteral("COMMIT"));
        // The table object did not see the SQL above; without the refresh the engine side could
        // work from rows as they were before the reopening.
        module().TVorgaenge.refresh();
        module().refreshCounter();
    }
    // Opens no transaction of its own; both callers run it between BEGIN and COMMIT. In the
    // subquery %1."IDa" refers to the type row being updated, so a type without open processes
    // gets 0.
    void resetCounts() {
        exec(handle(), QStringLiteral("UPDATE %1 SET \"Aktive\" = (SELECT COUNT(*) FROM %2 WHERE "
                                      "\"VorgangsTypIDa\" = %1.\"IDa\" AND \"Status\" = 1)")
                           .arg(typen(), vorgaenge()));
    }
    // What the deadline check leaves: the processes' states, the notes and the counts.
    quint64 checked() {
        // The first sum weighs an open process with three times its ID and a closed one with
        // twice: closing process 7 turns 21 into 14. A closed row still counts, so a missing row
        // shows as well. The smallest note text brings the wording into the digest, and the sum of
        // the counts shows whether each closing lowered its type's count.
        return digestOf(
            handle(), QStringLiteral("SELECT (SELECT SUM(\"ID\" * (\"Status\" + 2)) FROM %1), "
                                     "(SELECT COUNT(*) FROM %1 WHERE \"Aktion\" IS NULL), "
                                     "(SELECT COUNT(*) FROM %2 WHERE \"LinkTable\" = 100), "
                                     "(SELECT SUM(\"LinkID\") FROM %2 WHERE \"LinkTable\" = 100), "
                                     "(SELECT MIN(\"Beschreibung\") FROM %2 WHERE \"LinkTable\" "
                                     "= 100), (SELECT SUM(\"Aktive\") FROM %3)")
                          .arg(vorgaenge(), aufgaben(), typen()));
    }
    // Sorted by key, so the digest does not depend on the order in which the rows are stored.
    quint64 counts() {
        return digestOf(handle(), QStringLiteral("SELECT \"IDa\", \"Aktive\" FROM %1 ORDER BY "
                                                 "\"IDa\"")
                                      .arg(typen()));
    }

private:
    // The order matters: the rules exist before the module that is given them, and the deadline
    // hook is set once module_ points to something. The hook keeps this object's address, which
    // stays valid because the instance is a static that is not moved.
    ProcessData()
        : client_("Vorgaenge=1\n"), clock_(QDateTime(kHeute, QTime(12, 0))), modules_(dm()) {
        rules_ = std::make_unique<calendar::tasks::TaskRules>(dm());
        rules_->install();
        module_ = calendar::processes::CheckDMVorgang(modules_, rules_.get());
        rules_->hooks().processDeadline = [this](int id) { return module_->FristNachAufgabe(id); };
        sqlite3* h = handle();
        // One transaction for all the rows; otherwise SQLite would commit after every single
        // INSERT.
        exec(h, QStringLiteral("BEGIN"));
        Stmt typ(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"Aktive\", "
                                   "\"NaechsteNummer\") VALUES (?, ?, 0, 1)")
                        .arg(typen()));
        for (int t = 0; t < kTypen; ++t) {
            typ.bind(1, typOf(t)).bind(2, QStringLiteral("Typ %1").arg(t));
            typ.step();
            typ.reset();
        }
        Stmt vorgang(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Position\", \"VorgangsTypIDa\", "
                                       "\"Status\", \"Aktion\", \"Datum\", \"DatumIndex\", "
                                       "\"Nummer\", \"Beschreibung\", \"BeschreibungIndex\", "
                                       "\"BelegGruppeID\", \"BelegID\") VALUES (?, ?, ?, ?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?)")
                            .arg(vorgaenge()));
        // A constant seed. The draws are taken in a fixed order per process (date, text, position,
        // with no date draw for an expired one), so an added or moved draw changes all the data
        // after it.
        Random zufall(36);
        const int liste = processesOfTheListType();
        for (int id = 1; id <= processesInAll(); ++id) {
            // The expired ones first, then the list's type, then the other types in turn.
            const bool abgelaufen = id <= expired();
            // With full sizes, ids 1 to 5000 get T01 and 5001 to 25000 get T00. After that id
            // 25001 gives 2 + 25001 % 48 = 43, so T43. The remainder never reaches T00 or T01,
            // which keeps the sizes of these two exact.
            const QString t = abgelaufen                ? typOf(1)
                              : id <= expired() + liste ? typOf(0)
                                                        : typOf(2 + id % (kTypen - 2));
            // Every fifth process is closed unless it is expired, so 16,000 of the 20,000 in the
            // list's type are open and can appear on a page.
            const int status = abgelaufen || id % 5 != 0 ? 1 : 0;
            // Yesterday, because the check looks for a date before today and would pass over one
            // that equals it.
            const QDate datum = abgelaufen ? kHeute.addDays(-1) : kHeute.addDays(zufall.below(90));
            const QString text =
                QStringLiteral("Vorgang %1\nzweite Zeile %2").arg(zufall.below(100000)).arg(id);
            vorgang.bind(1, id).bind(2, zufall.below(1000000)).bind(3, t).bind(4, status);
            // Only the expired processes get an Aktion, which is one of the conditions checkRaw
            // selects them by.
            vorgang.bind(5, abgelaufen ? QVariant(1) : QVariant());
            vorgang.bind(6, datum.toString(Qt::ISODate))
                .bind(7, datum.toString(Qt::ISODate))
                .bind(8, id);
            vorgang.bind(9, text).bind(10, core::TextToOneLine(text, 30, true));
            // Every third process refers to a document with its own id as the number. The others
            // bind NULL explicitly, since SQLite keeps a parameter's last value across a reset and
            // the link of the row before would be stored again.
            vorgang.bind(11, id % 3 == 0 ? QVariant(4) : QVariant())
                .bind(12, id % 3 == 0 ? QVariant(id) : QVariant());
            vorgang.step();
            vorgang.reset();
        }
        // The types were inserted with a count of 0; the real counts can only be taken once all
        // the processes are in.
        resetCounts();
        exec(h, QStringLiteral("COMMIT"));
        module().TVorgaenge.refresh();
        module().TVorgangTypen.refresh();
        module().refreshCounter();
    }

    BenchClient client_;
    core::FixedClock clock_;
    // Before the modules: the processes module lets go of the task rules when it goes.
    std::unique_ptr<calendar::tasks::TaskRules> rules_;
    core::OptionalModules modules_;
    // Not owned here: it is what CheckDMVorgang returned for modules_, and it is null until the
    // constructor has called that.
    TDatenModulVorgang* module_ = nullptr;
};

// One sort order as each side names it: the index the engine selects and the column the raw
// statement sorts by.
struct Order {
    const char* index;
    const char* column;
};
// The position in this array is the case number. The names in registerProcessCases follow the same
// order, and pageRaw treats number 2 as the text column, so an entry cannot be moved on its own.
constexpr Order kOrders[] = {{"DatumIdx", "DatumIndex"},
                             {"NummerIdx", "Nummer"},
                             {"BeschreibungIdx", "BeschreibungIndex"},
                             {"SortierungIdx", "Position"}};

// A page of the list of the type with the most processes, open ones, with the window's
// calculated fields live.
void pageEngine(benchmark::State& state, int order) {
    ProcessData& d = ProcessData::instance();
    db::Table& t = d.module().TVorgaenge;
    d.module().setCalcFieldsLive(true);
    t.setIndexName(QString::fromLatin1(kOrders[order].index));
    // Equal lower and upper bounds pin type and status, leaving the open processes of T00 in the
    // order of the chosen index. This is the counterpart of the raw WHERE clause.
    t.setRange({typOf(0), 1}, {typOf(0), 1});
    for (auto _ : state) {
        Result res(state);
        int n = 0;
        // Stops after kSeite rows or at the end of the range, as the raw LIMIT does.
        for (t.first(); !t.eof() && n < kSeite; t.next(), ++n) {
            res.add(t.fieldByName("ID").asInteger());
            res.add(t.fieldByName("BeschreibungGrid").asString());
            res.add(t.fieldByName("Beleg").asString());
            res.add(t.fieldByName("IDShow").asString());
        }
    }
    // The table is shared by all the cases, so range, index and live calculation are put back for
    // whichever runs next.
    t.cancelRange();
    t.setIndexName(QString());
    d.module().setCalcFieldsLive(false);
}

void pageRaw(benchmark::State& state, int order) {
    ProcessData& d = ProcessData::instance();
    const QString column = QString::fromLatin1(kOrders[order].column);
    // The description is sorted without regard to ASCII case; the other three columns use their
    // plain order.
    const bool text = order == 2;
    // The ID as second sort key settles ties. Many processes share a date, and without it SQLite
    // could return any of them at the edge of the 40 rows, so the digests could differ.
    Stmt seite(d.handle(),
               QStringLiteral("SELECT \"ID\", \"Beschreibung\", \"BelegGruppeID\", "
                              "\"BelegID\" FROM %1 WHERE \"VorgangsTypIDa\" = ? "
                              "AND \"Status\" = 1 ORDER BY %2, \"ID\" LIMIT ?")
                   .arg(d.vorgaenge(), text ? QStringLiteral("\"%1\" COLLATE NOCASE").arg(column)
                                            : QStringLiteral("\"%1\"").arg(column)));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        seite.bind(1, typOf(0)).bind(2, kSeite);
        while (seite.step()) {
            seite.read(row);
            res.add(row[0].toInt());
            res.add(core::TextToOneLine(row[1].toString(), 200));
            // Rebuilds the calculated fields by hand, added in the order pageEngine reads them.
            // Process 5001 has a document, so it gets the name of group 4 followed by " Nr. 5001",
            // and then "(ID-5001)". A process without one adds an empty string, which keeps the
            // number of values per row the same.
            res.add(row[2].isNull()
                        ? QString()
                        : QString(calendar::processes::BelegGruppenName(row[2].toInt()) +
                                  QStringLiteral(" Nr. ") + row[3].toString()));
            res.add(QString(QStringLiteral("(ID-") + row[0].toString() + u')'));
        }
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the next
        // pass depends on this.
        seite.reset();
    }
}

// The recount of every type, from counts that are all wrong.
void recountEngine(benchmark::State& state) {
    ProcessData& d = ProcessData::instance();
    batch::BatchRunner runner;
    for (auto _ : state) {
        state.PauseTiming();
        // No count of rows can be -1, so every type has to be corrected in every pass. Without
        // this, the second pass would find all counts right and have nothing to write.
        exec(d.handle(), QStringLiteral("UPDATE %1 SET \"Aktive\" = -1").arg(d.typen()));
        d.module().refreshCounter();
        state.ResumeTiming();
        calendar::processes::VorgaengeZaehlen(runner, d.module());
        setResultUntimed(state, [&d] { return d.counts(); });
    }
}

void recountRaw(benchmark::State& state) {
    ProcessData& d = ProcessData::instance();
    Stmt typen(
        d.handle(),
        QStringLiteral("SELECT \"IDa\", \"Aktive\" FROM %1 ORDER BY \"IDa\"").arg(d.typen()));
    Stmt zaehlen(d.handle(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"VorgangsTypIDa\" = ? "
                                            "AND \"Status\" = 1")
                                 .arg(d.vorgaenge()));
    Stmt setzen(d.handle(),
                QStringLiteral("UPDATE %1 SET \"Aktive\" = ? WHERE \"IDa\" = ?").arg(d.typen()));
    RawLocks locks(QDir(d.dm().NetzwerkOrdner()).filePath(QStringLiteral("SperrenTypen")));
    std::vector<QVariant> row;
    for (auto _ : state) {
        state.PauseTiming();
        exec(d.handle(), QStringLiteral("UPDATE %1 SET \"Aktive\" = -1").arg(d.typen()));
        state.ResumeTiming();
        // The types are read completely and the statement reset before anything is written. SQLite
        // leaves it undefined whether a running SELECT sees changes made to the table it is
        // reading.
        std::vector<std::pair<QString, int>> all;
        while (typen.step()) {
            typen.read(row);
            all.emplace_back(row[0].toString(), row[1].toInt());
        }
        typen.reset();
        for (const auto& [ida, aktive] : all) {
            zaehlen.bind(1, ida);
            // Needs no check for a row, as COUNT(*) without grouping yields exactly one, even when
            // nothing matches. From here on row[0] is the count and no longer the type's key,
            // which lives on in ida.
            zaehlen.step();
            zaehlen.read(row);
            zaehlen.reset();
            if (row[0].toInt() == aktive)
                continue;
            // The lock is taken before the transaction begins and given back after the commit, so
            // it covers the whole write. Each type has its own transaction.
            locks.take(QStringLiteral("vorgangtypen"), ida);
            exec(d.handle(), QStringLiteral("BEGIN IMMEDIATE"));
            setzen.bind(1, row[0]).bind(2, ida);
            setzen.step();
            setzen.reset();
            exec(d.handle(), QStringLiteral("COMMIT"));
            locks.giveBack();
        }
        setResultUntimed(state, [&d] { return d.counts(); });
    }
}

// The deadline check over the expired processes: each one closed with its note and its count.
void checkEngine(benchmark::State& state) {
    ProcessData& d = ProcessData::instance();
    batch::BatchRunner runner;
    for (auto _ : state) {
        state.PauseTiming();
        // A run closes every expired process, so each pass needs them open again; this happens
        // while the timer is paused.
        d.reopenExpired();
        state.ResumeTiming();
        calendar::processes::VorgangFristenCheck(
            runner, [&d] { return &d.module(); }, &d.rules());
        setResultUntimed(state, [&d] { return d.checked(); });
    }
}

void checkRaw(benchmark::State& state) {
    ProcessData& d = ProcessData::instance();
    RawLocks locks(QDir(d.dm().NetzwerkOrdner()).filePath(QStringLiteral("SperrenVorgaenge")));
    // Fetches one process at a time. Dates are stored as ISO text, so comparing them as text is
    // comparing them in time. All expired ones share date and type, which leaves the ID to decide:
    // 1, 2, 3 and so on.
    Stmt abgelaufen(d.handle(), QStringLiteral("SELECT \"ID\", \"VorgangsTypIDa\", \"Datum\" FROM "
                                               "%1 WHERE \"Status\" = 1 AND \"Aktion\" = 1 AND "
                                               "\"Datum\" < ? ORDER BY \"Datum\", "
                                               "\"VorgangsTypIDa\", \"ID\" LIMIT 1")
                                    .arg(d.vorgaenge()));
    // The note carries LinkTable 100 and the process's ID as LinkID, the two columns checked()
    // finds and sums the notes by.
    Stmt aufgabe(d.handle(),
                 QStringLiteral("INSERT INTO %1 (\"MandantID\", \"LinkTable\", \"LinkID\", "
                                "\"LinkIDa\", \"LinkGruppeID\", \"LinkBarcode\", \"Datum\", "
                                "\"Art\", \"Status\", \"StatusGruppe\", \"System\", "
                                "\"Beschreibung\") VALUES (?, 100, ?, 'X', -1, -1, ?, 2, 150, 8, "
                                "1, ?)")
                     .arg(d.aufgaben()));
    // Status 0 takes the process out of the query above, and that is what lets the loop below come
    // to an end.
    Stmt schliessen(
        d.handle(),
        QStringLiteral("UPDATE %1 SET \"Status\" = 0, \"Datum\" = NULL, \"Aktion\" = "
                       "NULL, \"ErledigtDatum\" = ?, \"DatumIndex\" = ? WHERE \"ID\" = ?")
            .arg(d.vorgaenge()));
    // Lowers the stored count instead of counting again, so it is only right from a correct start,
    // which reopenExpired provides: T01 goes from 5,000 to 0 in a full run.
    Stmt zaehlen(d.handle(), QStringLiteral("UPDATE %1 SET \"Aktive\" = \"Aktive\" - 1 WHERE "
                                            "\"IDa\" = ?")
                                 .arg(d.typen()));
    // Computed once for all passes, which holds because ProcessData keeps a fixed clock for the
    // whole run.
    const QString heute = kHeute.toString(Qt::ISODate);
    const QString jetzt = core::Clock::now().toString(Qt::ISODateWithMs);
    const QString index =
        calendar::processes::DatumIndexOf(0, {}, core::Clock::now()).toString(Qt::ISODate);
    std::vector<QVariant> row;
    for (auto _ : state) {
        state.PauseTiming();
        d.reopenExpired();
        state.ResumeTiming();
        // Runs once per expired process and once more to find none left, so 5,001 queries in a
        // full run.
        for (;;) {
            abgelaufen.bind(1, heute);
            const bool found = abgelaufen.step();
            if (found)
                abgelaufen.read(row);
            // Reset whether or not a row was found, so the SELECT is finished before the writes
            // start and can be bound again in the next round. The values needed later are already
            // in row.
            abgelaufen.reset();
            if (!found)
                break;
            const int id = row[0].toInt();
            // Type first, then process, both before the transaction begins; they are released
            // together after the commit. Note, closing and count share that transaction, so a
            // process is never stored closed with its type's count unchanged.
            locks.take(QStringLiteral("vorgangtypen"), row[1].toString());
            locks.take(QStringLiteral("vorgaenge"), QString::number(id));
            exec(d.handle(), QStringLiteral("BEGIN IMMEDIATE"));
            const QDate frist = QDate::fromString(row[2].toString(), Qt::ISODate);
            aufgabe.bind(1, d.client()).bind(2, id).bind(3, heute);
            // The wording is part of the result, because checked() includes a note's text. The
            // stored 2025-05-14 appears in it as 14.05.2025.
            aufgabe.bind(4, QString(QStringLiteral("Vorgang geschlossen, da Frist für "
                                                   "Fremdreaktion am ") +
                                    frist.toString(QStringLiteral("dd.MM.yyyy")) +
                                    QStringLiteral(" abgelaufen.")));
            aufgabe.step();
            aufgabe.reset();
            schliessen.bind(1, jetzt).bind(2, index).bind(3, id);
            schliessen.step();
            schliessen.reset();
            zaehlen.bind(1, row[1]);
            zaehlen.step();
            zaehlen.reset();
            exec(d.handle(), QStringLiteral("COMMIT"));
            locks.giveBack();
        }
        setResultUntimed(state, [&d] { return d.checked(); });
    }
}

}  // namespace

// The first call to instance() builds all the data, so calling it here keeps that work out of the
// first measured case.
void prepareProcessData() {
    ProcessData::instance();
}

void registerProcessCases() {
    using benchmark::kMillisecond;
    std::vector<CaseSide> engine, raw;
    const char* names[] = {"98_process_page_deadline", "98_process_page_number",
                           "98_process_page_description", "98_process_page_free"};
    for (int o = 0; o < 4; ++o) {
        // The order number is captured by value, because the function runs long after this loop
        // and its variable are gone.
        engine.push_back({names[o], [o](benchmark::State& s) { pageEngine(s, o); }});
        raw.push_back({names[o], [o](benchmark::State& s) { pageRaw(s, o); }});
    }
    engine.push_back({"99_process_recount", recountEngine, kMillisecond});
    raw.push_back({"99_process_recount", recountRaw, kMillisecond});
    engine.push_back({"99_process_deadline_check", checkEngine, kMillisecond, 1});
    raw.push_back({"99_process_deadline_check", checkRaw, kMillisecond, 1});
    registerPairs(engine, raw);
}

}  // namespace vx::bench
