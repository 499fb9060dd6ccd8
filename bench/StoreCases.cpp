// Whole-table work: emptying, adding an index, moving a table to another folder's store.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"

#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QDir>
#include <cstring>

namespace vx::bench {

namespace {

BenchDb& bdb() {
    return BenchDb::instance();
}

// A second table of the same layout as `def`, named `name`, holding the same records.
void copyTable(const db::TableDef& def, const QString& name, const QString& folder) {
    db::TableDef copy = def;
    copy.name = name;
    bdb().db().createTable(folder, copy);
    const QString store = bdb().db().storeOf(folder);
    exec(bdb().handle(), QStringLiteral("INSERT INTO \"%1\".\"%2\" SELECT * FROM main.\"%3\"")
                             .arg(store, name, def.name));
}

void dropTables(const QStringList& names) {
    for (const QString& n : names) {
        for (const QString& folder :
             QStringList{bdb().folder(), bdb().folder() + QStringLiteral("/Zweit")}) {
            if (bdb().db().tableExists(folder, n))
                bdb().db().dropTable(folder, n);
        }
    }
}

void emptyEngine(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        copyTable(bdb().positions, QStringLiteral("LeerTest"), bdb().folder());
        state.ResumeTiming();
        bdb().db().emptyTable(bdb().folder(), QStringLiteral("LeerTest"));
    }
    dropTables({QStringLiteral("LeerTest")});
    state.SetItemsProcessed(state.iterations() * sizes().positions);
}

void emptyRaw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        copyTable(bdb().positions, QStringLiteral("LeerTest"), bdb().folder());
        state.ResumeTiming();
        exec(bdb().handle(), QStringLiteral("DELETE FROM main.\"LeerTest\""));
    }
    dropTables({QStringLiteral("LeerTest")});
    state.SetItemsProcessed(state.iterations() * sizes().positions);
}

int gIndexNo = 0;

void dropBenchIndexes() {
    std::vector<QVariant> row;
    QStringList names;
    {
        Stmt q(bdb().handle(), QStringLiteral("SELECT name FROM main.sqlite_schema WHERE "
                                              "type='index' AND name LIKE '%Bench%'"));
        while (q.step()) {
            q.read(row);
            names << row[0].toString();
        }
    }
    for (const QString& n : names)
        exec(bdb().handle(), QStringLiteral("DROP INDEX main.\"%1\"").arg(n));
}

void addIndexEngine(benchmark::State& state) {
    for (auto _ : state) {
        db::IndexDef ix;
        ix.name = QStringLiteral("BenchIdx%1").arg(++gIndexNo);
        ix.fields = {QStringLiteral("Name1"), QStringLiteral("Ort")};
        bdb().db().addIndex(bdb().folder(), bdb().addresses.name, ix);
        state.PauseTiming();
        dropBenchIndexes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * sizes().addresses);
}

// The index and its entry in the store's catalogue (the layout the engine opens tables by), in
// one transaction.
void addIndexRaw(benchmark::State& state) {
    sqlite3* h = bdb().handle();
    for (auto _ : state) {
        const int n = ++gIndexNo;
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        exec(h, QStringLiteral("CREATE INDEX main.\"BenchRaw%1\" ON \"%2\" (\"Name1\" COLLATE "
                               "DE_CI, \"Ort\" COLLATE DE_CI, \"ID\")")
                    .arg(n)
                    .arg(bdb().addresses.name));
        {
            Stmt q(h, QStringLiteral("UPDATE main._vx_catalogue SET layout = json_insert(layout, "
                                     "'$.indexes[#]', json(?)) WHERE name=?"));
            q.bind(1, QStringLiteral("{\"name\":\"BenchRaw%1\",\"fields\":[\"Name1\",\"Ort\"],"
                                     "\"descending\":[],\"unique\":false,"
                                     "\"caseInsensitive\":true}")
                          .arg(n));
            q.bind(2, bdb().addresses.name);
            q.step();
        }
        exec(h, QStringLiteral("COMMIT"));
        state.PauseTiming();
        dropBenchIndexes();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * sizes().addresses);
}

QString secondFolder() {
    const QString f = bdb().folder() + QStringLiteral("/Zweit");
    QDir().mkpath(f);
    return f;
}

void moveEngine(benchmark::State& state) {
    const QString name = QStringLiteral("UmzugEngine");
    copyTable(bdb().addresses, name, bdb().folder());
    bool there = false;
    for (auto _ : state) {
        const QString from = there ? secondFolder() : bdb().folder();
        const QString to = there ? bdb().folder() : secondFolder();
        bdb().db().moveTable(from, to, name);
        there = !there;
    }
    dropTables({name});
    state.SetItemsProcessed(state.iterations() * sizes().addresses);
}

// The same move by hand: the layout's statements replayed in the target, rows and catalogue
// entry copied, the source dropped, all in one transaction over both store files.
void moveRaw(benchmark::State& state) {
    const QString name = QStringLiteral("UmzugRaw");
    copyTable(bdb().addresses, name, bdb().folder());
    const QString second = bdb().db().storeOf(secondFolder());
    sqlite3* h = bdb().handle();
    bool there = false;
    std::vector<QVariant> row;
    for (auto _ : state) {
        const QString src = there ? second : QStringLiteral("main");
        const QString dst = there ? QStringLiteral("main") : second;
        QStringList ddl;
        {
            Stmt q(h, QStringLiteral("SELECT type, sql FROM \"%1\".sqlite_schema WHERE tbl_name=? "
                                     "AND sql IS NOT NULL ORDER BY type DESC")
                          .arg(src));
            q.bind(1, name);
            while (q.step()) {
                q.read(row);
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
        exec(h, QStringLiteral("INSERT INTO \"%1\".\"%3\" SELECT * FROM \"%2\".\"%3\"")
                    .arg(dst, src, name));
        // The table's entry in the catalogue moves with it.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO \"%1\"._vx_catalogue SELECT * FROM \"%2\"._vx_catalogue "
                             "WHERE name=?")
                  .arg(dst, src),
              QStringLiteral("DELETE FROM \"%1\"._vx_catalogue WHERE name=?").arg(src)}) {
            Stmt q(h, sql);
            q.bind(1, name);
            q.step();
        }
        exec(h, QStringLiteral("DROP TABLE \"%1\".\"%2\"").arg(src, name));
        exec(h, QStringLiteral("COMMIT"));
        there = !there;
    }
    for (const QString& store : QStringList{QStringLiteral("main"), second})
        exec(h, QStringLiteral("DROP TABLE IF EXISTS \"%1\".\"%2\"").arg(store, name));
    state.SetItemsProcessed(state.iterations() * sizes().addresses);
}

}  // namespace

void registerStoreCases() {
    const int heavy = sizes().quick ? 2 : 1;
    benchmark::RegisterBenchmark("13b_empty_table/engine", emptyEngine)
        ->Iterations(heavy)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("13b_empty_table/raw", emptyRaw)
        ->Iterations(heavy)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("13c_add_index/engine", addIndexEngine)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("13c_add_index/raw", addIndexRaw)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("14_move_table/engine", moveEngine)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("14_move_table/raw", moveRaw)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace vx::bench
