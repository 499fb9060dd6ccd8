// Saving under record locks, and deleting the positions of one document.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "bench/EngineCases.h"

#include "platform/db/Database.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>
#include <QDir>
#include <stdexcept>

namespace vx::bench {

namespace {

// --- 10: edit under a record lock, then cancel or post --------------------------------------

// The record edited, and whether its quantity is the last one posted (-1: none was).
quint64 lockedRowDigest(qint64 rid, double lastPosted) {
    // A lastPosted of -1 makes the second half of the OR true, so that column reads 1 whatever the
    // quantity, even a blank one. From 0 upwards the stored quantity is compared. The number goes
    // into the SQL text with one decimal, so the comparison relies on posted values that need no
    // more than that.
    const db::TableDef& p = bdb().positions;
    return digestOf(bdb().handle(),
                    QStringLiteral("SELECT \"%1\", \"Menge\" = %2 OR %2 < 0 FROM main.\"%3\" WHERE "
                                   "\"%1\" = %4")
                        .arg(db::SqliteBackend::ridColumn(p))
                        .arg(lastPosted, 0, 'f', 1)
                        .arg(p.name)
                        .arg(rid));
}

// Both variants hold the same record for the whole run: with post each round saves a new quantity,
// without it the edit is dropped. The row id is part of the digest, and lockRaw reports row id 1,
// so the two sides agree only if the engine's first record is that row.
void lockEngine(benchmark::State& state, bool post) {
    const QString control = bdb().folder() + QStringLiteral("/Steuer");
    QDir().mkpath(control);
    db::LockRegistry registry(control, QStringLiteral("Bench"));
    db::RegistryLockService service(registry);
    // The service and its registry live on this stack while the database outlasts the call, so the
    // pointer has to be taken back before the function ends.
    bdb().db().setLockService(&service);
    {
        // The inner block ends the table's life while the lock service is still set; only then is
        // the service detached.
        db::Table t(bdb().db());
        t.setTableName(bdb().positions.name);
        t.open();
        t.first();
        db::Field& menge = t.fieldByName(QStringLiteral("Menge"));
        double v = 0;
        for (auto _ : state) {
            t.edit();
            if (post) {
                v = freshValue();
                menge.setValue(v);
                t.post();
            } else {
                t.cancel();
            }
        }
        Result(state).set(lockedRowDigest(t.bookmark().rid, post ? v : -1));
    }
    bdb().db().setLockService(nullptr);
}

// A lock table of the same shape in a store of its own.
void lockRaw(benchmark::State& state, bool post) {
    RawLocks locks(bdb().folder() + QStringLiteral("/SteuerRaw"));
    const db::TableDef& p = bdb().positions;
    const QString rid = db::SqliteBackend::ridColumn(p);
    // The record is read after its lock is taken, so an edit starts from the values that hold
    // under the lock.
    Stmt reread(bdb().handle(),
                QStringLiteral("SELECT ") + selectColumns(p) +
                    QStringLiteral(" FROM main.\"%1\" WHERE \"%2\" = ?").arg(p.name, rid));
    Stmt update(bdb().handle(), QStringLiteral("UPDATE main.\"%1\" SET \"Menge\" = ? WHERE "
                                               "\"%2\" = ?")
                                    .arg(p.name, rid));
    // The key text and the row id 1 bound below have to mean the same record; nothing here derives
    // one from the other.
    const QString key = QStringLiteral("1;1;1");
    std::vector<QVariant> row;
    // Without post v stays -1, which tells lockedRowDigest to leave the quantity out.
    double v = -1;
    for (auto _ : state) {
        locks.take(p.name, key);
        reread.bind(1, 1);
        if (reread.step())
            reread.read(row);
        // Reset ends the read and frees the statement for the next bind; SQLite refuses to bind a
        // statement that was stepped and not reset.
        reread.reset();
        if (post) {
            v = freshValue();
            // No BEGIN surrounds this update, so SQLite commits each one by itself, before the
            // lock is given back.
            update.bind(1, v).bind(2, 1);
            update.step();
            update.reset();
        }
        locks.giveBack();
    }
    // Every take in the loop is paired with a giveBack, so a count other than zero means the lock
    // table did not empty and the timing is worthless.
    if (locks.left() != 0)
        state.SkipWithError("the raw twin left a lock behind");
    Result(state).set(lockedRowDigest(1, v));
}

// --- 13: deleting the 200 positions of one document ----------------------------------------

constexpr int kSubRows = 200;

// Writes the rows that both delete cases remove: BelegID 1 with ID 1 to 200. BelegGruppeID stays
// as benchNewPosition gives it, while the deletes and the count look for group 9, so the two must
// agree.
void insertSubRows() {
    QStringList names;
    // The column list comes from position 0 and the values are bound by place, so benchNewPosition
    // has to give the same fields in the same order for every i.
    for (const auto& [name, value] : benchNewPosition(0))
        names << name;
    QStringList marks(names.size(), QStringLiteral("?"));
    Stmt ins(bdb().handle(),
             QStringLiteral("INSERT INTO main.\"%1\" (%2) VALUES (%3)")
                 .arg(bdb().positions.name, quotedList(names), marks.join(QLatin1Char(','))));
    // One transaction for all the rows spares a commit per insert.
    exec(bdb().handle(), QStringLiteral("BEGIN"));
    for (int i = 0; i < kSubRows; ++i) {
        int col = 1;
        for (const auto& [name, value] : benchNewPosition(i)) {
            QVariant v = value;
            if (name == QLatin1String("BelegID"))
                v = 1;
            else if (name == QLatin1String("ID"))
                v = i + 1;
            ins.bind(col++, v);
        }
        ins.step();
        ins.reset();
    }
    exec(bdb().handle(), QStringLiteral("COMMIT"));
    bdb().db().touchAll();  // written past the engine
}

// Counts the whole of group 9, not only document 1, so a row left under another BelegID would show
// as well. A count gives one row even when nothing matches, so the step needs no check.
qint64 remainingSubRows() {
    Stmt q(bdb().handle(), QStringLiteral("SELECT count(*) FROM main.\"%1\" WHERE "
                                          "\"BelegGruppeID\" = 9")
                               .arg(bdb().positions.name));
    q.step();
    return sqlite3_column_int64(q.get(), 0);
}

void deleteSubEngine(benchmark::State& state) {
    db::Table t(bdb().db());
    t.setTableName(bdb().positions.name);
    t.open();
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        // The round before deleted every row, so each round needs a new set; writing it is kept
        // out of the measured time.
        insertSubRows();
        state.ResumeTiming();
        db::Transaction tx(bdb().db());
        // Both bounds name the first two key fields only, which narrows the table to all positions
        // of group 9, document 1.
        t.setRange({9, 1}, {9, 1});
        t.first();
        int deleted = 0;
        // There is no next() here: each delete takes the current record out of the range, and the
        // loop ends when the range is empty. The number of deletes goes into the result, so a
        // round that misses rows gives another result.
        while (!t.isEmpty()) {
            t.deleteRecord();
            ++deleted;
        }
        tx.commit();
        t.cancelRange();
        res.add(deleted);
        // The recount is a statement of its own and runs only while results are being collected.
        if (res.on())
            res.add(remainingSubRows());
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSubRows);
}

void deleteSubRaw(benchmark::State& state) {
    const db::TableDef& p = bdb().positions;
    const QString rid = db::SqliteBackend::ridColumn(p);
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        insertSubRows();
        state.ResumeTiming();
        // Both statements are prepared inside the round, so their preparation counts towards the
        // raw time.
        Stmt rows(bdb().handle(), QStringLiteral("SELECT \"%1\" FROM main.\"%2\" WHERE "
                                                 "\"BelegGruppeID\" = 9 AND \"BelegID\" = 1 ORDER "
                                                 "BY \"ID\", \"ID2\"")
                                      .arg(rid, p.name));
        Stmt del(bdb().handle(),
                 QStringLiteral("DELETE FROM main.\"%1\" WHERE \"%2\" = ?").arg(p.name, rid));
        // IMMEDIATE takes the write lock at once instead of at the first DELETE. insertSubRows
        // must have committed by now, since SQLite does not nest BEGIN on one connection.
        exec(bdb().handle(), QStringLiteral("BEGIN IMMEDIATE"));
        // The row ids are gathered before the first delete, because SQLite leaves open what a
        // running SELECT sees of rows changed beneath it.
        std::vector<qint64> rids;
        while (rows.step())
            rids.push_back(sqlite3_column_int64(rows.get(), 0));
        rows.reset();
        for (qint64 r : rids) {
            del.bind(1, r);
            del.step();
            del.reset();
        }
        exec(bdb().handle(), QStringLiteral("COMMIT"));
        res.add(qint64(rids.size()));
        if (res.on())
            res.add(remainingSubRows());
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSubRows);
}

// --- 12: renumbering the 500 positions of one document --------------------------------------

constexpr int kRenumberRows = 500;
constexpr int kRenumberGroup = 8;  // a group of its own

// The engine and the raw case share this document. It is written once per process and stays, so
// each run goes on from the numbers the last one left.
void ensureRenumberDocument() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QStringList names;
    for (const auto& [name, value] : benchNewPosition(0))
        names << name;
    QStringList marks(names.size(), QStringLiteral("?"));
    Stmt ins(bdb().handle(),
             QStringLiteral("INSERT INTO main.\"%1\" (%2) VALUES (%3)")
                 .arg(bdb().positions.name, quotedList(names), marks.join(QLatin1Char(','))));
    exec(bdb().handle(), QStringLiteral("BEGIN"));
    // The rows get ID 1 to 500 and Barcode 60,000,000 to 60,000,499. Setting the barcode here
    // keeps it apart from what benchNewPosition gives insertSubRows for the same i.
    for (int i = 0; i < kRenumberRows; ++i) {
        int col = 1;
        for (const auto& [name, value] : benchNewPosition(i)) {
            QVariant v = value;
            if (name == QLatin1String("BelegGruppeID"))
                v = kRenumberGroup;
            else if (name == QLatin1String("BelegID"))
                v = 1;
            else if (name == QLatin1String("ID"))
                v = i + 1;
            else if (name == QLatin1String("Barcode"))
                v = 60'000'000 + i;
            ins.bind(col++, v);
        }
        ins.step();
        ins.reset();
    }
    exec(bdb().handle(), QStringLiteral("COMMIT"));
    bdb().db().touchAll();
}

// The document's rows by row id with their numbers from the lowest: the same after any number
// of rounds that renumbered them all.
quint64 renumberedDigest() {
    // Taking off the lowest number makes the result independent of where the document stands:
    // numbers 1 to 500 and 2 to 501 both become 0 to 499.
    const db::TableDef& p = bdb().positions;
    return digestOf(
        bdb().handle(),
        QStringLiteral("SELECT \"%1\", \"ID\" - (SELECT min(\"ID\") FROM main.\"%2\" WHERE "
                       "\"BelegGruppeID\" = %3) FROM main.\"%2\" WHERE \"BelegGruppeID\" "
                       "= %3 ORDER BY 1")
            .arg(db::SqliteBackend::ridColumn(p), p.name)
            .arg(kRenumberGroup));
}

// Each round moves every number one up (walking from the last) or back down (from the first),
// so that no two positions ever share a key.
void renumberEngine(benchmark::State& state) {
    ensureRenumberDocument();
    db::Table t(bdb().db());
    t.setTableName(bdb().positions.name);
    t.open();
    db::Field& id = t.fieldByName(QStringLiteral("ID"));
    // Each call starts upwards again, though the rows keep their numbers. After an odd number of
    // rounds the document stays one higher, and the next call goes on from there.
    bool up = true;
    for (auto _ : state) {
        db::Transaction tx(bdb().db());
        t.setRange({kRenumberGroup, 1}, {kRenumberGroup, 1});
        if (up)
            t.last();
        else
            t.first();
        // Going up, 500 becomes 501 first, which leaves 500 free for 499; starting at 1 would run
        // into the 2 still there. Going down, 2 becomes 1 before 3 becomes 2. A moved record stays
        // inside the range, which does not bound ID, and its neighbour on the side still to do is
        // the next one to change.
        for (int i = 0; i < kRenumberRows; ++i) {
            t.edit();
            id.setValue(id.asInteger() + (up ? 1 : -1));
            t.post();
            if (up)
                t.prior();
            else
                t.next();
        }
        tx.commit();
        t.cancelRange();
        up = !up;
    }
    Result(state).set(renumberedDigest());
    state.SetItemsProcessed(state.iterations() * kRenumberRows);
}

void renumberRaw(benchmark::State& state) {
    ensureRenumberDocument();
    const db::TableDef& p = bdb().positions;
    const QString rid = db::SqliteBackend::ridColumn(p);
    // The sort direction cannot be a bound parameter, so each direction has its own statement.
    Stmt up(bdb().handle(), QStringLiteral("SELECT \"%1\", \"ID\" FROM main.\"%2\" WHERE "
                                           "\"BelegGruppeID\" = ? AND \"BelegID\" = 1 ORDER BY "
                                           "\"ID\" DESC")
                                .arg(rid, p.name));
    Stmt down(bdb().handle(), QStringLiteral("SELECT \"%1\", \"ID\" FROM main.\"%2\" WHERE "
                                             "\"BelegGruppeID\" = ? AND \"BelegID\" = 1 ORDER BY "
                                             "\"ID\"")
                                  .arg(rid, p.name));
    Stmt reread(bdb().handle(),
                QStringLiteral("SELECT ") + selectColumns(p) +
                    QStringLiteral(" FROM main.\"%1\" WHERE \"%2\" = ?").arg(p.name, rid));
    Stmt update(
        bdb().handle(),
        QStringLiteral("UPDATE main.\"%1\" SET \"ID\" = ? WHERE \"%2\" = ?").arg(p.name, rid));
    // The key's ID2 is blank, and SQLite lets blank keys repeat: like the engine, the twin looks
    // for another record with the new key before each save.
    Stmt same(
        bdb().handle(),
        QStringLiteral("SELECT count(*) FROM main.\"%1\" WHERE \"BelegGruppeID\" = ? AND "
                       "\"BelegID\" = 1 AND \"ID\" = ? AND \"ID2\" IS NULL AND (\"%2\" < ? OR "
                       "\"%2\" > ?)")
            .arg(p.name, rid));
    bool goingUp = true;
    // The rows are read in full before the first update: the updates change ID, the very column
    // the SELECT sorts by, and a running read could meet a moved row again.
    std::vector<std::pair<qint64, qint64>> rows;
    std::vector<QVariant> row;
    for (auto _ : state) {
        exec(bdb().handle(), QStringLiteral("BEGIN IMMEDIATE"));
        Stmt& q = goingUp ? up : down;
        q.bind(1, kRenumberGroup);
        rows.clear();
        while (q.step())
            rows.emplace_back(sqlite3_column_int64(q.get(), 0), sqlite3_column_int64(q.get(), 1));
        q.reset();
        for (const auto& [r, number] : rows) {
            reread.bind(1, r);
            if (reread.step())
                reread.read(row);
            reread.reset();
            const qint64 renumbered = number + (goingUp ? 1 : -1);
            // The row id is bound twice to leave the record itself out, once for the smaller and
            // once for the greater ids. Moving 500 up asks whether another row holds 501.
            same.bind(1, kRenumberGroup).bind(2, renumbered).bind(3, r).bind(4, r);
            same.step();
            const bool taken = sqlite3_column_int64(same.get(), 0) > 0;
            same.reset();
            if (taken)
                throw std::runtime_error("key violation");
            update.bind(1, renumbered).bind(2, r);
            update.step();
            update.reset();
        }
        exec(bdb().handle(), QStringLiteral("COMMIT"));
        // As in the engine case, the direction turns after each committed round, so an even number
        // of rounds ends where it began.
        goingUp = !goingUp;
    }
    Result(state).set(renumberedDigest());
    state.SetItemsProcessed(state.iterations() * kRenumberRows);
}

}  // namespace

void registerWriteCases() {
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    // Cases 10 are one function with a flag, wrapped in a lambda for each variant. Both lists
    // carry the same four names in the same order.
    const std::vector<CaseSide> engine = {
        {"10_lock_edit_cancel", [](benchmark::State& s) { lockEngine(s, false); }, kMicrosecond},
        {"10_lock_edit_post", [](benchmark::State& s) { lockEngine(s, true); }, kMicrosecond},
        {"13a_delete_sub", deleteSubEngine, kMillisecond},
        {"12_renumber", renumberEngine, kMillisecond},
    };
    const std::vector<CaseSide> raw = {
        {"10_lock_edit_cancel", [](benchmark::State& s) { lockRaw(s, false); }, kMicrosecond},
        {"10_lock_edit_post", [](benchmark::State& s) { lockRaw(s, true); }, kMicrosecond},
        {"13a_delete_sub", deleteSubRaw, kMillisecond},
        {"12_renumber", renumberRaw, kMillisecond},
    };
    registerPairs(engine, raw);
}

}  // namespace vx::bench
