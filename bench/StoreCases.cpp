// Whole-table work: emptying, adding an index, moving a table to another folder's store.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"

#include "platform/db/Database.h"
#include "platform/db/SqliteBackend.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QDir>
#include <cstring>

namespace vx::bench {

namespace {

// A second table of the same layout as `def`, named `name`, holding the same records.
void copyTable(const db::TableDef& def, const QString& name, const QString& folder) {
    // The definition is taken over whole and only the name changes, so both tables have the same
    // columns in the same order, which the positional SELECT * below relies on. The rows are read
    // from main, so `def` has to be a table of the bench folder's own store, whatever folder the
    // copy goes to.
    db::TableDef copy = def;
    copy.name = name;
    bdb().db().createTable(folder, copy);
    const QString store = bdb().db().storeOf(folder);
    exec(bdb().handle(), QStringLiteral("INSERT INTO \"%1\".\"%2\" SELECT * FROM main.\"%3\"")
                             .arg(store, name, def.name));
}

// A moved table ends up in either folder, depending on whether its case ran an odd or even number
// of rounds, so each name is looked for in both. The existence check lets a name that is missing
// in one of them pass.
void dropTables(const QStringList& names) {
    for (const QString& n : names) {
        for (const QString& folder :
             QStringList{bdb().folder(), bdb().folder() + QStringLiteral("/Zweit")}) {
            if (bdb().db().tableExists(folder, n))
                bdb().db().dropTable(folder, n);
        }
    }
}

qint64 countOf(const QString& store, const QString& table) {
    // A count without GROUP BY gives exactly one row, even for an empty table, so the result of
    // step() needs no test.
    Stmt q(bdb().handle(), QStringLiteral("SELECT count(*) FROM \"%1\".\"%2\"").arg(store, table));
    q.step();
    return sqlite3_column_int64(q.get(), 0);
}

// Emptying uses up the data, so each round fills the table again while the clock is stopped. The
// round before left it without rows, so the copied records meet no duplicates of themselves.
void emptyEngine(benchmark::State& state) {
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        copyTable(bdb().positions, QStringLiteral("LeerTest"), bdb().folder());
        state.ResumeTiming();
        bdb().db().emptyTable(bdb().folder(), QStringLiteral("LeerTest"));
        // The count runs with the clock on, here and in emptyRaw, so it weighs on both sides
        // alike. Its expected value is 0.
        res.add(countOf(QStringLiteral("main"), QStringLiteral("LeerTest")));
        res.endIteration();
    }
    dropTables({QStringLiteral("LeerTest")});
    // An item is one removed row: with 3 rounds over 1,000 positions the case reports 3,000 items.
    state.SetItemsProcessed(state.iterations() * sizes().positions);
}

void emptyRaw(benchmark::State& state) {
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        copyTable(bdb().positions, QStringLiteral("LeerTest"), bdb().folder());
        state.ResumeTiming();
        // SQLite clears a table without triggers page by page when DELETE has no WHERE, so this is
        // the fastest plain statement to measure against.
        exec(bdb().handle(), QStringLiteral("DELETE FROM main.\"LeerTest\""));
        res.add(countOf(QStringLiteral("main"), QStringLiteral("LeerTest")));
        res.endIteration();
    }
    dropTables({QStringLiteral("LeerTest")});
    state.SetItemsProcessed(state.iterations() * sizes().positions);
}

// Counted up by both the engine and the raw case, so an index name never comes twice in a process.
// The number may differ between the sides because newIndexDigest uses the name only to find the
// index and doesn't select it.
int gIndexNo = 0;

// The addresses' catalogue entry as it was before the case: each round's index goes again
// with its entry, so that no round leaves a stale index behind for the next.
QString savedLayout() {
    // Read once, on the first call, and kept for the rest of the process. That first call has to
    // come before any bench index is added, or the entry with the new index would be taken for the
    // original one.
    static const QString layout = [] {
        Stmt q(bdb().handle(), QStringLiteral("SELECT layout FROM main._vx_catalogue WHERE name=?"));
        q.bind(1, bdb().addresses.name);
        return q.step() ? QString::fromUtf8(reinterpret_cast<const char*>(
                              sqlite3_column_text(q.get(), 0)))
                        : QString();
    }();
    return layout;
}

// Each index whose name contains "Bench" goes, not just the latest one, so no lasting index of the
// main store may have that word in its name.
void dropBenchIndexes() {
    std::vector<QVariant> row;
    QStringList names;
    {
        // The names are collected first and the statement ends with this block. SQLite refuses to
        // drop an index while a SELECT on the same connection is still being read.
        Stmt q(bdb().handle(), QStringLiteral("SELECT name FROM main.sqlite_schema WHERE "
                                              "type='index' AND name LIKE '%Bench%'"));
        while (q.step()) {
            q.read(row);
            names << row[0].toString();
        }
    }
    for (const QString& n : names)
        exec(bdb().handle(), QStringLiteral("DROP INDEX main.\"%1\"").arg(n));
    // The whole saved layout is written back instead of taking one entry out, so the result is the
    // same whether the engine or the raw case had added the index.
    Stmt restore(bdb().handle(),
                 QStringLiteral("UPDATE main._vx_catalogue SET layout=? WHERE name=?"));
    restore.bind(1, savedLayout()).bind(2, bdb().addresses.name);
    restore.step();
    bdb().db().touchAll();  // written past the engine
}

// The new index's columns, collations and order, and its catalogue entry's fields: the same
// whichever side made it.
quint64 newIndexDigest(const QString& name) {
    // The first part reads the index itself, the second its description in the catalogue, so an
    // index without an entry gives another value than a complete one. The `key` filter leaves out
    // the row id column that SQLite lists after the real key columns. The index is looked up as
    // table name, "$", index name.
    return digestOf(bdb().handle(),
                    QStringLiteral("SELECT name, coll, desc FROM pragma_index_xinfo('%1$%2') WHERE "
                                   "key")
                        .arg(bdb().addresses.name, name)) ^
           digestOf(bdb().handle(),
                    QStringLiteral("SELECT json_extract(value, '$.fields'), json_extract(value, "
                                   "'$.unique'), json_extract(value, '$.caseInsensitive') FROM "
                                   "main._vx_catalogue, json_each(layout, '$.indexes') WHERE "
                                   "name='%1' AND json_extract(value, '$.name') = '%2'")
                        .arg(bdb().addresses.name, name));
}

void addIndexEngine(benchmark::State& state) {
    // Called for its effect only: it fixes the original layout before the first index changes it.
    savedLayout();
    Result res(state);
    for (auto _ : state) {
        db::IndexDef ix;
        ix.name = QStringLiteral("BenchIdx%1").arg(++gIndexNo);
        ix.fields = {QStringLiteral("Name1"), QStringLiteral("Ort")};
        ix.caseInsensitive = true;
        bdb().db().addIndex(bdb().folder(), bdb().addresses.name, ix);
        // Digest and clean-up stay outside the measured time. The digest has to be taken before
        // dropBenchIndexes removes what it reads.
        state.PauseTiming();
        if (res.on())
            res.add(QVariant(newIndexDigest(ix.name)));
        res.endIteration();
        dropBenchIndexes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * sizes().addresses);
}

// The index and its entry in the store's catalogue (the layout the engine opens tables by), in
// one transaction.
void addIndexRaw(benchmark::State& state) {
    // Needed here as well, since this case may be the first of the two to run.
    savedLayout();
    sqlite3* h = bdb().handle();
    Result res(state);
    for (auto _ : state) {
        const QString name = QStringLiteral("BenchIdx%1").arg(++gIndexNo);
        // IMMEDIATE takes the write lock at the start, so the transaction doesn't have to turn
        // from reader to writer halfway.
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        // Named and ordered as the store names its indexes: ties in key order, the row id last.
        const QString key = db::SqliteBackend::ridColumn(bdb().addresses) == u"ID"
                                ? QString()
                                : QStringLiteral(", \"ID\"");
        // For a table T and the name BenchIdx3 this creates "T$BenchIdx3" on Name1 and Ort,
        // followed by ID unless ID is already the row id column. In that case SQLite appends it by
        // itself, and naming it would store it twice.
        exec(h, QStringLiteral("CREATE INDEX main.\"%2$%1\" ON \"%2\" (\"Name1\" COLLATE "
                               "DE_CI, \"Ort\" COLLATE DE_CI%3)")
                    .arg(name, bdb().addresses.name, key));
        {
            // The path '$.indexes[#]' means one past the last element, so the entry is appended.
            // json(?) makes the bound text an object; without it a quoted string would be stored,
            // and newIndexDigest would find no fields in it. The block ends the statement before
            // COMMIT.
            Stmt q(h, QStringLiteral("UPDATE main._vx_catalogue SET layout = json_insert(layout, "
                                     "'$.indexes[#]', json(?)) WHERE name=?"));
            q.bind(1, QStringLiteral("{\"name\":\"%1\",\"fields\":[\"Name1\",\"Ort\"],"
                                     "\"descending\":[],\"unique\":false,"
                                     "\"caseInsensitive\":true}")
                          .arg(name));
            q.bind(2, bdb().addresses.name);
            q.step();
        }
        exec(h, QStringLiteral("COMMIT"));
        state.PauseTiming();
        if (res.on())
            res.add(QVariant(newIndexDigest(name)));
        res.endIteration();
        dropBenchIndexes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * sizes().addresses);
}

// mkpath also succeeds when the folder is already there, so this can be called in every round.
QString secondFolder() {
    const QString f = bdb().folder() + QStringLiteral("/Zweit");
    QDir().mkpath(f);
    return f;
}

// Where the moved table stands after a round: its rows and catalogue entries in both stores.
quint64 movedDigest(const QString& name, const QString& src, const QString& dst) {
    // Multiplying by 31 between the parts makes the order count, so a table still in the source
    // doesn't look like one that arrived. A complete move gives 0 tables and 0 entries in the
    // source, 1 and 1 in the target, then the row count. Source and target swap each round, but
    // these values stay the same.
    quint64 d = 0;
    for (const QString& store : {src, dst}) {
        d = d * 31 + digestOf(bdb().handle(),
                              QStringLiteral("SELECT (SELECT count(*) FROM \"%1\".sqlite_schema "
                                             "WHERE tbl_name='%2' AND type='table'), (SELECT "
                                             "count(*) FROM \"%1\"._vx_catalogue WHERE name='%2')")
                                  .arg(store, name));
    }
    return d * 31 + quint64(countOf(dst, name));
}

// Each round starts with the second folder's store let go, so that both sides attach it.
void releaseSecondFolder() {
    bdb().db().detachFolder(secondFolder());
}

void moveEngine(benchmark::State& state) {
    const QString name = QStringLiteral("UmzugEngine");
    copyTable(bdb().addresses, name, bdb().folder());
    // Tells which folder holds the table: false for the bench folder, true for the second one.
    // Round 1 moves it out and round 2 back again, so no fresh copy is needed between rounds.
    bool there = false;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        releaseSecondFolder();
        state.ResumeTiming();
        const QString from = there ? secondFolder() : bdb().folder();
        const QString to = there ? bdb().folder() : secondFolder();
        bdb().db().moveTable(from, to, name);
        state.PauseTiming();
        if (res.on())
            res.add(movedDigest(name, bdb().db().storeOf(from), bdb().db().storeOf(to)));
        res.endIteration();
        state.ResumeTiming();
        there = !there;
    }
    // After an odd number of rounds the table is in the second folder, which dropTables covers.
    dropTables({name});
    state.SetItemsProcessed(state.iterations() * sizes().addresses);
}

// The same move by hand: the second store attached, the layout's statements replayed in the
// target, rows and catalogue entry copied, the source dropped, all in one transaction over
// both store files.
void moveRaw(benchmark::State& state) {
    const QString name = QStringLiteral("UmzugRaw");
    copyTable(bdb().addresses, name, bdb().folder());
    const QString file = secondFolder() + QLatin1Char('/') + db::Database::storeFileName();
    const QString second = QStringLiteral("zweit");
    sqlite3* h = bdb().handle();
    bool there = false;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        releaseSecondFolder();
        state.ResumeTiming();
        {
            // Attached before BEGIN so that the transaction below can span both stores. This is
            // done on the clock, as the engine has to open the second store in its measured part
            // too.
            Stmt attach(h, QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(second));
            attach.bind(1, file);
            attach.step();
        }
        const QString src = there ? second : QStringLiteral("main");
        const QString dst = there ? QStringLiteral("main") : second;
        QStringList ddl;
        {
            // Descending by type puts "table" before "index", so the table exists when its indexes
            // are created. Rows without SQL are the indexes SQLite makes itself for UNIQUE and
            // PRIMARY KEY; the CREATE TABLE brings them along.
            Stmt q(h, QStringLiteral("SELECT type, sql FROM \"%1\".sqlite_schema WHERE tbl_name=? "
                                     "AND sql IS NOT NULL ORDER BY type DESC")
                          .arg(src));
            q.bind(1, name);
            while (q.step()) {
                q.read(row);
                // The schema table keeps each statement without a store name, and run as it stands
                // it would create the object in main. For the target zweit, CREATE INDEX "T$x" ON
                // "T" becomes CREATE INDEX "zweit"."T$x" ON "T"; the table after ON is then looked
                // up in the same store.
                QString sql = row[1].toString();
                for (const char* head :
                     {"CREATE TABLE ", "CREATE UNIQUE INDEX ", "CREATE INDEX "}) {
                    if (sql.startsWith(QLatin1String(head))) {
                        sql.insert(qsizetype(std::strlen(head)),
                                   QLatin1Char('"') + dst + QStringLiteral("\"."));
                        break;
                    }
                }
                ddl << sql;
            }
        }
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        for (const QString& sql : ddl)
            exec(h, sql);
        // The target's columns are in the source's order, since its CREATE TABLE is the same text,
        // so SELECT * fits.
        exec(h, QStringLiteral("INSERT INTO \"%1\".\"%3\" SELECT * FROM \"%2\".\"%3\"")
                    .arg(dst, src, name));
        // The table's entry in the catalogue moves with it.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO \"%1\"._vx_catalogue SELECT * FROM \"%2\"._vx_catalogue "
                             "WHERE name=?")
                  .arg(dst, src),
              QStringLiteral("DELETE FROM \"%1\"._vx_catalogue WHERE name=?").arg(src)}) {
            // The copy has to run before the DELETE, which removes the row it reads from. Both
            // statements take the table name as their one parameter.
            Stmt q(h, sql);
            q.bind(1, name);
            q.step();
        }
        // SQLite drops the table's indexes along with it.
        exec(h, QStringLiteral("DROP TABLE \"%1\".\"%2\"").arg(src, name));
        exec(h, QStringLiteral("COMMIT"));
        // The digest reads both stores, so it comes before DETACH. DETACH in turn has to follow
        // COMMIT, as SQLite doesn't let go of a database that an open transaction uses.
        state.PauseTiming();
        if (res.on())
            res.add(movedDigest(name, src, dst));
        res.endIteration();
        exec(h, QStringLiteral("DETACH DATABASE \"%1\"").arg(second));
        state.ResumeTiming();
        there = !there;
    }
    // After an odd number of rounds the table and its entry are in the second store, which the
    // last round detached, so it is attached once more to clear them.
    if (there) {
        exec(h, QStringLiteral("ATTACH DATABASE '%1' AS \"%2\"").arg(file, second));
        exec(h, QStringLiteral("DROP TABLE IF EXISTS \"%1\".\"%2\"").arg(second, name));
        exec(h, QStringLiteral("DELETE FROM \"%1\"._vx_catalogue WHERE name='%2'").arg(second, name));
        exec(h, QStringLiteral("DETACH DATABASE \"%1\"").arg(second));
    }
    // IF EXISTS covers the odd case, in which main no longer has the table.
    exec(h, QStringLiteral("DROP TABLE IF EXISTS main.\"%1\"").arg(name));
    exec(h, QStringLiteral("DELETE FROM main._vx_catalogue WHERE name='%1'").arg(name));
    // The moves and drops above went past the engine, so it has to be told that the stores
    // changed.
    bdb().db().touchAll();
    state.SetItemsProcessed(state.iterations() * sizes().addresses);
}

}  // namespace

void registerStoreCases() {
    using benchmark::kMillisecond;
    const int heavy = sizes().quick ? 2 : 1;
    // The engine's cases come first and the plain statements second. Both lists carry the same
    // names with the same settings, so each pair is measured under equal conditions.
    registerPairs(
        {
            {"13b_empty_table", emptyEngine, kMillisecond, heavy},
            {"13c_add_index", addIndexEngine, kMillisecond, 2},
            {"14_move_table", moveEngine, kMillisecond, 2},
        },
        {
            {"13b_empty_table", emptyRaw, kMillisecond, heavy},
            {"13c_add_index", addIndexRaw, kMillisecond, 2},
            {"14_move_table", moveRaw, kMillisecond, 2},
        });
}

}  // namespace vx::bench
