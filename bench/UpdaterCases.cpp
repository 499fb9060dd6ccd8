// One table rebuild of 200,000 open items (80 fields, 17 secondary indexes): the rebuild kit
// creates the new table under its temporary name, copies every row by name through its plan,
// drops the old table, renames the new one and gives it its indexes, in one transaction. The
// twin does the same on its own store with CREATE, INSERT ... SELECT, DROP, RENAME and the
// index statements in one transaction. Both tables are compared row by row afterwards.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "updater/TableRebuild.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

namespace vx::bench {

void registerUpdaterCases();
void prepareUpdaterData();

namespace {

const QString kTable = QStringLiteral("OffenePosten");

int rowCount() {
    return scaledRows(200000, 2000);
}

db::TableDef openItems() {
    return core::schema::Catalogue::instance().byTable(kTable)->definition(0);
}

class UpdaterData {
public:
    static UpdaterData& instance() {
        static UpdaterData data;
        return data;
    }
    db::Database& engine() { return *engine_; }
    QString engineFolder() const { return dir_.filePath(QStringLiteral("engine")); }
    sqlite3* raw() const { return raw_; }

private:
    UpdaterData() {
        for (const QString& side : {QStringLiteral("engine"), QStringLiteral("raw")}) {
            const QString folder = dir_.filePath(side);
            QDir().mkpath(folder);
            db::Database db(folder);
            db.createTable(folder, openItems());
            fill(db.handle());
        }
        engine_ = std::make_unique<db::Database>(engineFolder());
        const QString file =
            QDir(dir_.filePath(QStringLiteral("raw"))).filePath(db::Database::storeFileName());
        sqlite3_open(file.toUtf8().constData(), &raw_);
        db::registerGermanCollation(raw_);
        exec(raw_, QStringLiteral("PRAGMA journal_mode=TRUNCATE"));
        exec(raw_, QStringLiteral("PRAGMA synchronous=FULL"));
    }
    ~UpdaterData() { sqlite3_close(raw_); }

    static void fill(sqlite3* h) {
        exec(h, QStringLiteral("BEGIN"));
        Stmt s(h, QStringLiteral("INSERT INTO \"%1\" (ID, OPArt, AdresseID, MatchCode, BelegDatum, "
                                 "BelegID, Status, Betrag, Bemerkung) VALUES (?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?)")
                      .arg(kTable));
        Random r(15103);
        for (int i = 1; i <= rowCount(); ++i) {
            s.bind(1, i)
                .bind(2, i % 3 ? QStringLiteral("D") : QStringLiteral("K"))
                .bind(3, int(r.below(5000)) + 1)
                .bind(4, QStringLiteral("KUNDE%1").arg(r.below(5000)))
                .bind(5, QStringLiteral("2026-%1-%2")
                             .arg(int(r.below(12)) + 1, 2, 10, QLatin1Char('0'))
                             .arg(int(r.below(28)) + 1, 2, 10, QLatin1Char('0')))
                .bind(6, i)
                .bind(7, i % 5 ? QStringLiteral("O") : QStringLiteral("E"))
                .bind(8, double(r.below(100000)) / 100.0)
                .bind(9, i % 7 ? QVariant() : QVariant(QStringLiteral("Teilzahlung")));
            s.step();
            s.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    QTemporaryDir dir_;
    std::unique_ptr<db::Database> engine_;
    sqlite3* raw_ = nullptr;
};

UpdaterData& data() {
    return UpdaterData::instance();
}

quint64 tableDigest(sqlite3* h) {
    return digestOf(h, QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY ID").arg(kTable));
}

void rebuildEngine(benchmark::State& state) {
    db::Database& db = data().engine();
    const db::TableDef def = openItems();
    for (auto _ : state) {
        db::Transaction t(db);
        updater::replaceTable(db, data().engineFolder(), kTable, def, {}, QStringLiteral("OPNeu"));
        t.commit();
        setResultUntimed(state, [&] { return tableDigest(db.handle()); });
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

void rebuildRaw(benchmark::State& state) {
    sqlite3* h = data().raw();
    // The table's own statements, replayed under the temporary name and after the rename.
    QString create;
    QStringList indexes;
    {
        Stmt q(h, QStringLiteral("SELECT type, sql FROM sqlite_schema WHERE tbl_name=? AND sql IS "
                                 "NOT NULL"));
        q.bind(1, kTable);
        std::vector<QVariant> row;
        while (q.step()) {
            q.read(row);
            if (row[0].toString() == QLatin1String("table"))
                create = row[1].toString();
            else
                indexes << row[1].toString();
        }
    }
    create.replace(QStringLiteral("CREATE TABLE \"%1\"").arg(kTable),
                   QStringLiteral("CREATE TABLE \"OPNeu\""));
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        exec(h, create);
        exec(h,
             QStringLiteral("INSERT INTO \"OPNeu\" SELECT * FROM \"%1\" ORDER BY ID").arg(kTable));
        exec(h, QStringLiteral("DROP TABLE \"%1\"").arg(kTable));
        exec(h, QStringLiteral("ALTER TABLE \"OPNeu\" RENAME TO \"%1\"").arg(kTable));
        for (const QString& sql : indexes)
            exec(h, sql);
        exec(h, QStringLiteral("COMMIT"));
        setResultUntimed(state, [&] { return tableDigest(h); });
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

}  // namespace

void prepareUpdaterData() {
    data();
}

void registerUpdaterCases() {
    using benchmark::kMillisecond;
    registerPairs({{"15_replace_table", rebuildEngine, kMillisecond, 2}},
                  {{"15_replace_table", rebuildRaw, kMillisecond, 2}});
}

}  // namespace vx::bench
