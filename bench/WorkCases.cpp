// The work users wait for: a grid scrolled through a filtered range, opening a client, posting
// a document, a report walk over a quarter's documents, and a new process showing its first page.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "bench/EngineCases.h"

#include "platform/db/Collation.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace vx::bench {

namespace {

// --- 18: a grid scrolled through a filtered range of the positions --------------------------

constexpr int kGridRows = 40;

// Fewer pages on fewer rows, so that both ways from the middle stay inside the range.
int gridPages() {
    // Divides the number of positions by 20,000 and keeps the result between 3 and 50: 400,000
    // positions give 20 pages, which is 800 rows each way. A quick run takes 3.
    return sizes().quick ? 3 : std::clamp(sizes().positions / 20'000, 3, 50);
}

// The middle document of group 2.
int middleDocument() {
    // Takes the entry in the middle of the group's documents as they are listed. Without a
    // document in the group it falls back to 1, so the caller still has a number to search for.
    std::vector<int> ids;
    for (const auto& [g, d] : bdb().documentKeys) {
        if (g == 2)
            ids.push_back(d);
    }
    return ids.empty() ? 1 : ids[ids.size() / 2];
}

// Nearest key into the middle, pages down and as many up, the last record, its number and
// the count. `stale`: before each round another workstation saves a row, so that what the
// cursor kept of the last round (windows, counts) must be read again. Without it the case
// measures the cursor's caches (for information).
void gridEngine(benchmark::State& state, bool stale) {
    // The index gives the order in which the rows are read; the twin sorts by the same three
    // columns.
    auto t = openTable(bdb().positions, QStringLiteral("BarcodeIdx"));
    t->setFilter(QStringLiteral("Status>7 and Status<20"));
    t->setFiltered(true);
    // Limits the cursor to group 2, in addition to the filter on the status.
    t->setRange({2}, {2});
    const int mid = middleDocument();
    const int rows = gridPages() * kGridRows;
    // The second writer exists only for the stale variant; the cached one runs without any foreign
    // save.
    std::optional<OtherWriter> other;
    if (stale)
        other.emplace();
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        if (other) {
            state.PauseTiming();
            other->touch();
            state.ResumeTiming();
        }
        // Stops at the first record whose key is not below (2, mid), so it works even if the
        // middle document has no position that passes the filter.
        t->findNearest({2, mid});
        for (int i = 0; i < rows; ++i) {
            readAll(*t, row, res);
            t->next();
        }
        // The loop ended one row behind the last one read. Stepping back once lands on that row
        // again, and the way up starts by reading it a second time. The twin does the same with
        // its "at or before" statement.
        t->prior();
        for (int i = 0; i < rows; ++i) {
            readAll(*t, row, res);
            t->prior();
        }
        t->last();
        readAll(*t, row, res);
        // On the last record the record number equals the count; the twin therefore adds its one
        // count twice.
        res.add(t->recNo());
        res.add(t->recordCount());
        res.endIteration();
    }
}

void gridRaw(benchmark::State& state, bool stale) {
    const db::TableDef& p = bdb().positions;
    // Spells out what happens to an empty status: NULL fails the first half and passes the second,
    // so such rows are left out. Values 8 to 19 remain.
    const QString select = QStringLiteral("SELECT ") + selectColumns(p) +
                           QStringLiteral(" FROM main.\"%1\" WHERE \"BelegGruppeID\" = 2 AND "
                                          "(\"Status\" IS NOT NULL AND \"Status\" > 7) AND "
                                          "(\"Status\" IS NULL OR \"Status\" < 20)")
                               .arg(p.name);
    // Both directions sort by all three key columns, so one is the exact reverse of the other and
    // no row is lost or repeated at a page's edge.
    const QString up = QStringLiteral(" ORDER BY \"BelegGruppeID\", \"BelegID\", \"Barcode\" LIMIT %1")
                           .arg(kGridRows);
    const QString down =
        QStringLiteral(" ORDER BY \"BelegGruppeID\" DESC, \"BelegID\" DESC, \"Barcode\" DESC LIMIT %1")
            .arg(kGridRows);
    sqlite3* h = bdb().handle();
    // Following pages continue behind the last row's key instead of counting an offset, so a late
    // page costs no more than an early one. The group needs no place in the comparison, since the
    // WHERE clause fixes it.
    Stmt nearest(h, select + QStringLiteral(" AND \"BelegID\" >= ?") + up);
    Stmt after(h, select + QStringLiteral(" AND (\"BelegID\", \"Barcode\") > (?, ?)") + up);
    // Includes the given key, unlike the statement after it: the way up begins with the row where
    // the way down ended.
    Stmt atOrBefore(h, select + QStringLiteral(" AND (\"BelegID\", \"Barcode\") <= (?, ?)") + down);
    Stmt before(h, select + QStringLiteral(" AND (\"BelegID\", \"Barcode\") < (?, ?)") + down);
    // Uses the descending page for the last record; a single step is taken before the reset.
    Stmt last(h, select + down);
    const QString count = QStringLiteral("SELECT count(*) FROM main.\"%1\" WHERE \"BelegGruppeID\" = 2 "
                                         "AND (\"Status\" IS NOT NULL AND \"Status\" > 7) AND "
                                         "(\"Status\" IS NULL OR \"Status\" < 20)")
                              .arg(p.name);
    // The last row's number is the range's count: one count answers both.
    Stmt total(h, count);
    // The rows start with the record's row id, so a field's value stands one place behind its
    // index in the layout.
    const size_t doc = size_t(p.fieldIndex(QStringLiteral("BelegID")) + 1);
    const size_t code = size_t(p.fieldIndex(QStringLiteral("Barcode")) + 1);
    const int mid = middleDocument();
    const int rows = gridPages() * kGridRows;
    std::vector<QVariant> row;
    Result res(state);
    // Leaves the last row it read in `row`; the way up takes its starting key from there.
    auto walk = [&](Stmt& first, Stmt& next, int n) {
        walkPages(first, next, {doc, code}, n, row, res);
    };
    std::optional<OtherWriter> other;
    if (stale)
        other.emplace();
    for (auto _ : state) {
        if (other) {
            state.PauseTiming();
            other->touch();
            state.ResumeTiming();
        }
        nearest.bind(1, mid);
        walk(nearest, after, rows);
        // Has to run directly after the way down, while `row` still holds that walk's last record.
        atOrBefore.bind(1, row[doc]).bind(2, row[code]);
        walk(atOrBefore, before, rows);
        if (last.step()) {
            last.read(row);
            res.add(row);
        }
        last.reset();
        // A count gives a row even for an empty range, so the step needs no test.
        total.step();
        const qint64 counted = sqlite3_column_int64(total.get(), 0);
        total.reset();
        res.add(counted);
        res.add(counted);
        res.endIteration();
    }
}

// --- 19: opening a client: 100 tables over five folder stores, with the lock service -------

constexpr int kClientFolders = 5;
// One hundred tables over five folders make twenty per folder.
constexpr int kClientTables = 100;

// The folder tree that both sides open; `main` is the folder of the first store and also the one
// for every fifth table.
struct Client {
    QString main;
    std::vector<std::pair<QString, db::TableDef>> tables;  // folder, layout
};

// The program's first hundred layouts spread over the folders, two records in each.
const Client& client() {
    // Built once and then only opened again, so both sides meet the same files and records.
    static const Client c = [] {
        Client out;
        out.main = bdb().folder() + QStringLiteral("/Mandant");
        std::vector<db::TableDef> defs = programLayouts(kClientTables);
        QDir().mkpath(out.main);
        // Local to the lambda, so this connection is closed before a round opens the client.
        db::Database db(out.main);
        for (size_t i = 0; i < defs.size(); ++i) {
            // Tables are dealt out in turn: table 0 goes to the main folder, table 7 to "Ordner2".
            const int f = int(i) % kClientFolders;
            const QString folder =
                f == 0 ? out.main : out.main + QStringLiteral("/Ordner%1").arg(f);
            QDir().mkpath(folder);
            db.createTable(folder, defs[i]);
            const db::TableDef& def = defs[i];
            // Keys and required fields get a value of their own per record; the rest is generic.
            fill(
                db.handle(), def, 2,
                [&def](const QString& name, int row, Random&, Value& v) {
                    const db::FieldDef* f = def.field(name);
                    // Returning false leaves the field to the generic filling; fields that are
                    // neither required nor part of the key take this way.
                    if (!f->required && !def.primaryKey.contains(name))
                        return false;
                    switch (f->type) {
                        case db::FieldType::String:
                        case db::FieldType::Memo:
                            // The values depend on the row number, "K1" and "K2" here, so the two
                            // records of a table cannot collide in their key.
                            v = Value::text(QStringLiteral("K%1").arg(row + 1).toStdString());
                            break;
                        case db::FieldType::Date:
                            v = Value::text(isoDate(row));
                            break;
                        case db::FieldType::Time:
                            // The row number is the seconds' last digit, which gives a valid time
                            // only for rows 0 to 9; two rows are written.
                            v = Value::text(
                                QStringLiteral("12:00:0%1.000").arg(row).toStdString());
                            break;
                        case db::FieldType::DateTime:
                            v = Value::text(isoDate(row) + "T12:00:00.000");
                            break;
                        case db::FieldType::Blob:
                            // A required blob is left to the generic filling as well.
                            return false;
                        default:
                            v = Value::integer(row + 1);
                    }
                    return true;
                },
                100 + i, db.storeOf(folder));
            out.tables.emplace_back(folder, defs[i]);
        }
        return out;
    }();
    return c;
}

void openClientEngine(benchmark::State& state) {
    const Client& c = client();
    const QString control = bdb().folder() + QStringLiteral("/SteuerMandant");
    QDir().mkpath(control);
    // The registry and its service are set up once before the loop, so a round pays for
    // registering the tables and not for creating the registry.
    db::LockRegistry registry(control, QStringLiteral("Bench"));
    db::RegistryLockService service(registry);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        auto db = std::make_unique<db::Database>(c.main);
        // Set before the first table opens, so that opening it already goes through the service.
        db->setLockService(&service);
        std::vector<std::unique_ptr<db::Table>> open;
        for (const auto& [folder, def] : c.tables) {
            auto t = std::make_unique<db::Table>(*db);
            t->setFolder(folder);
            t->setTableName(def.name);
            t->open();
            t->first();
            // An empty table has no first record to read.
            if (!t->eof())
                readAll(*t, row, res);
            // Keeps every table open until the whole client is, as a running program would.
            open.push_back(std::move(t));
        }
        state.PauseTiming();
        // Tables go before the database they were constructed with. Closing is left out of the
        // measured time on both sides.
        open.clear();
        db.reset();
        res.endIteration();
        state.ResumeTiming();
    }
}

// By hand: the main store opened as the engine configures it, the other folders' stores
// attached, each table's use registered in a lock registry of the same shape and its first
// record read in key order.
void openClientRaw(benchmark::State& state) {
    const Client& c = client();
    // A folder of its own, so the hand-made registry shares no file with the engine's.
    sqlite3* locks = openRawLockStore(bdb().folder() + QStringLiteral("/SteuerMandantRaw"));
    // Everything here can be repeated: existing tables and the index are kept, and the session row
    // is replaced, so a second run of the case starts without an error.
    exec(locks, QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS session(sid TEXT PRIMARY KEY, user_name TEXT NOT "
                    "NULL, host TEXT NOT NULL, pid INTEGER NOT NULL, started TEXT NOT NULL);"
                    "CREATE TABLE IF NOT EXISTS table_use(store TEXT NOT NULL, tbl TEXT NOT NULL, "
                    "sid TEXT NOT NULL, exclusive INTEGER NOT NULL, depth INTEGER NOT NULL, "
                    "PRIMARY KEY(store, tbl, sid, exclusive)) WITHOUT ROWID;"
                    "CREATE INDEX IF NOT EXISTS table_use_sid ON table_use(sid);"
                    "INSERT OR REPLACE INTO session VALUES('raw', 'Bench', 'host', 1, 'now')"));
    std::vector<QVariant> row;
    Result res(state);
    {
        // Looks for a use of the same table by any session other than 'raw', exclusive ones first.
        // The left join still returns a use whose session row is gone.
        Stmt conflict(locks, QStringLiteral("SELECT u.exclusive, s.user_name, s.host FROM "
                                            "table_use u LEFT JOIN session s ON s.sid=u.sid WHERE "
                                            "u.store=?1 AND u.tbl=?2 AND u.sid<>'raw' ORDER BY "
                                            "u.exclusive DESC LIMIT 1"));
        // Opening a table again raises the depth of the existing row instead of adding a second
        // one.
        Stmt use(locks, QStringLiteral("INSERT INTO table_use VALUES(?1, ?2, 'raw', 0, 1) ON "
                                       "CONFLICT(store, tbl, sid, exclusive) DO UPDATE SET "
                                       "depth=depth+1"));
        // Removes the rows whatever their depth, so the next round starts from an empty
        // registration.
        Stmt unuse(locks, QStringLiteral("DELETE FROM table_use WHERE store=?1 AND tbl=?2 AND "
                                         "sid='raw'"));
        for (auto _ : state) {
            sqlite3* h = nullptr;
            // Opened without the flag to create: the file has to be there already, which client()
            // takes care of before the loop.
            sqlite3_open_v2((c.main + QLatin1Char('/') + db::Database::storeFileName())
                                .toUtf8()
                                .constData(),
                            &h, SQLITE_OPEN_READWRITE, nullptr);
            // SQLite keeps collations per connection, so each newly opened handle needs this
            // before a statement that uses the collation can be prepared.
            db::registerGermanCollation(h);
            sqlite3_busy_timeout(h, 10000);
            // A negative cache size counts in KiB: 32,768 of them are 32 MiB. The settings name
            // `main`, so they do not reach the stores attached later.
            exec(h, QStringLiteral("PRAGMA main.journal_mode=TRUNCATE; PRAGMA "
                                   "main.synchronous=FULL; PRAGMA main.cache_size=-32768"));
            // Maps a folder to its name inside SQLite. The main folder is entered beforehand and
            // is therefore never attached.
            std::map<QString, QString> alias{{c.main, QStringLiteral("main")}};
            {
                std::vector<std::unique_ptr<Stmt>> open;
                for (const auto& [folder, def] : c.tables) {
                    // The look-up creates an empty entry for a new folder, and that emptiness is
                    // the sign to attach its store.
                    QString& a = alias[folder];
                    if (a.isEmpty()) {
                        // The new entry already counts, so with the main folder the first attached
                        // store is "s2" and the fourth "s5".
                        a = QStringLiteral("s%1").arg(alias.size());
                        Stmt attach(h, QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(a));
                        attach.bind(1, QString(folder + QLatin1Char('/') +
                                               db::Database::storeFileName()));
                        attach.step();
                        // The same settings as for the main store, repeated because each attached
                        // file has its own journal, sync mode and cache.
                        exec(h, QStringLiteral("PRAGMA \"%1\".journal_mode=TRUNCATE; PRAGMA "
                                               "\"%1\".synchronous=FULL; PRAGMA "
                                               "\"%1\".cache_size=-32768")
                                    .arg(a));
                    }
                    // Check and entry happen under one write lock, so no other process can take
                    // the table in between. There is one such transaction per table, a hundred for
                    // the client.
                    exec(locks, QStringLiteral("BEGIN IMMEDIATE"));
                    conflict.bind(1, folder).bind(2, def.name.toLower());
                    if (conflict.step())
                        throw std::runtime_error("table in use");
                    conflict.reset();
                    use.bind(1, folder).bind(2, def.name.toLower());
                    use.step();
                    use.reset();
                    exec(locks, QStringLiteral("COMMIT"));
                    // The prepared statement is kept and stands for the open table. Sorting by the
                    // primary key with a limit of 1 fetches what first() shows.
                    open.push_back(std::make_unique<Stmt>(
                        h, QStringLiteral("SELECT ") + selectColumns(def) +
                               QStringLiteral(" FROM \"%1\".\"%2\" ORDER BY %3 LIMIT 1")
                                   .arg(a, def.name, quotedList(def.primaryKey))));
                    if (open.back()->step()) {
                        open.back()->read(row);
                        res.add(row);
                    }
                    // Done with the record: a statement left stepped would hold the store's read
                    // lock while the client is open and keep other workstations from saving.
                    open.back()->reset();
                }
                // From here on the round only cleans up: the uses are removed, the statements end
                // with their block and the connection closes, all with the timer stopped.
                state.PauseTiming();
                for (const auto& [folder, def] : c.tables) {
                    exec(locks, QStringLiteral("BEGIN IMMEDIATE"));
                    unuse.bind(1, folder).bind(2, def.name.toLower());
                    unuse.step();
                    unuse.reset();
                    exec(locks, QStringLiteral("COMMIT"));
                }
            }
            // The block above has ended the statements by now; sqlite3_close() refuses to close a
            // connection that still has some.
            sqlite3_close(h);
            res.endIteration();
            state.ResumeTiming();
        }
    }
    // Stands outside the block for the same reason: the three registry statements have to be gone
    // first.
    sqlite3_close(locks);
}

// --- 20: posting a document of 50 positions with stock and turnover rows -------------------

constexpr int kPostPositions = 50;
constexpr int kPostGroup = 7;  // a group of its own
// More than the 600 articles that postLine() draws from, so posting always finds a stock row.
constexpr int kStockArticles = 1000;

db::TableDef stockLayout() {
    db::TableDef d;
    d.name = QStringLiteral("BenchLager");
    d.fields = {{QStringLiteral("ArtikelIDa"), db::FieldType::String, 20},
                {QStringLiteral("LagerID"), db::FieldType::Integer},
                {QStringLiteral("Bestand"), db::FieldType::Float},
                {QStringLiteral("Reserviert"), db::FieldType::Float}};
    // One row per article and warehouse; the cases use warehouse 1 throughout.
    d.primaryKey = {QStringLiteral("ArtikelIDa"), QStringLiteral("LagerID")};
    return d;
}

db::TableDef turnoverLayout() {
    db::TableDef d;
    d.name = QStringLiteral("BenchUmsatz");
    // The order of the fields is relied on by postRaw, which reads Menge and Betrag by their place
    // in the row. The stock layout is used the same way.
    d.fields = {{QStringLiteral("ArtikelIDa"), db::FieldType::String, 20},
                {QStringLiteral("Jahr"), db::FieldType::Integer},
                {QStringLiteral("Monat"), db::FieldType::Integer},
                {QStringLiteral("Menge"), db::FieldType::Float},
                {QStringLiteral("Betrag"), db::FieldType::Float}};
    // One row per article and month, so repeated sales in a month add up in the same record.
    d.primaryKey = {QStringLiteral("ArtikelIDa"), QStringLiteral("Jahr"), QStringLiteral("Monat")};
    return d;
}

// Both tables as at the start, and no posted positions: each side begins from the same state.
void resetPosting() {
    // The tables are created by the first call; later calls find them and only reset their
    // contents.
    static bool created = false;
    if (!created) {
        created = true;
        bdb().db().createTable(bdb().folder(), stockLayout());
        bdb().db().createTable(bdb().folder(), turnoverLayout());
    }
    sqlite3* h = bdb().handle();
    exec(h, QStringLiteral("BEGIN"));
    // Turnover is left empty, so the first documents insert rows. Positions are removed for the
    // posting group alone, as the other cases read the rest of that table.
    exec(h, QStringLiteral("DELETE FROM main.\"BenchLager\"; DELETE FROM main.\"BenchUmsatz\"; "
                           "DELETE FROM main.\"%1\" WHERE \"BelegGruppeID\" = %2")
                .arg(bdb().positions.name)
                .arg(kPostGroup));
    {
        Stmt ins(h, QStringLiteral("INSERT INTO main.\"BenchLager\" (\"ArtikelIDa\", \"LagerID\", \"Bestand\", \"Reserviert\") VALUES (?, 1, 1000.0, 0.0)"));
        for (int a = 1; a <= kStockArticles; ++a) {
            // Each article starts with 1,000 pieces in warehouse 1; the first line of document 1
            // takes one and leaves 999.
            ins.bind(1, QString::fromStdString(articleNumber(a)));
            ins.step();
            ins.reset();
        }
    }
    exec(h, QStringLiteral("COMMIT"));
    bdb().db().touchAll();  // written past the engine
}

struct PostLine {
    QString article;
    double quantity, price;
};

// Works out a line from its two numbers alone, so both sides post the same goods without sharing a
// list. Document 1 starts with article numbers 51, 58 and 65. Within a document the 50 articles
// differ, because the steps of 7 reach 343 at most and stay below 600.
PostLine postLine(int document, int k) {
    return {QString::fromStdString(articleNumber(1 + (document * 50 + k * 7) % 600)),
            double(1 + k % 5), 2.5 + k};
}

int postMonth(int document) {
    // Document 1 falls in February, document 12 in January. Documents twelve apart share the month
    // and also the articles, since 12 times 50 is 600: the first twelve documents insert turnover
    // rows, and from the thirteenth on they are updated.
    return 1 + document % 12;
}

// The first document's effect: its positions, the stock and the turnover rows.
quint64 postedDigest() {
    sqlite3* h = bdb().handle();
    // The factors give each table its own weight, so equal changes in two tables do not look the
    // same when swapped. The sum may wrap, which is well defined for unsigned numbers. Every query
    // sorts its rows, as the digest depends on their order.
    return digestOf(h, QStringLiteral("SELECT * FROM main.\"BenchLager\" ORDER BY 1, 2")) * 31 +
           digestOf(h, QStringLiteral("SELECT * FROM main.\"BenchUmsatz\" ORDER BY 1, 2, 3")) *
               7 +
           digestOf(h, QStringLiteral("SELECT \"BelegID\", \"ID\", \"ArtikelIDa\", \"Menge\", "
                                      "\"EinzelPreis\", \"Belegdatum\" FROM main.\"%1\" WHERE "
                                      "\"BelegGruppeID\" = %2 ORDER BY 1, 2")
                               .arg(bdb().positions.name)
                               .arg(kPostGroup));
}

// Ends a round: the posted tables' contents are its result, taken outside the time.
void endPostingRound(benchmark::State& state, Result& res) {
    // The tables are read only when a result is wanted; a plain timing run skips the queries.
    if (res.on()) {
        state.PauseTiming();
        res.set(postedDigest());
        state.ResumeTiming();
    }
    res.endIteration();
}

void postEngine(benchmark::State& state) {
    // Has to come before the tables are opened, because the first call creates two of them.
    resetPosting();
    auto positions = openTable(bdb().positions);
    auto stock = openTable(stockLayout());
    auto turnover = openTable(turnoverLayout());
    // Fetched once for the fields changed in every line; the other fields are looked up by name
    // each time.
    db::Field& bestand = stock->fieldByName(QStringLiteral("Bestand"));
    db::Field& menge = turnover->fieldByName(QStringLiteral("Menge"));
    db::Field& betrag = turnover->fieldByName(QStringLiteral("Betrag"));
    Result res(state, false);
    // Counts from 1 again in each run of the case. That causes no duplicate key, because
    // resetPosting() has removed the group's earlier positions.
    int document = 0;
    for (auto _ : state) {
        ++document;
        const int month = postMonth(document);
        // One transaction per document: its positions, stock and turnover become visible together,
        // and the disk is synchronised once instead of 150 times.
        db::Transaction tx(bdb().db());
        for (int k = 0; k < kPostPositions; ++k) {
            const PostLine l = postLine(document, k);
            positions->append();
            // The group, document and line number form the key; the remaining key field ID2 is not
            // set, which the twin's check for duplicates takes into account.
            positions->fieldByName(QStringLiteral("BelegGruppeID")).setValue(kPostGroup);
            positions->fieldByName(QStringLiteral("BelegID")).setValue(document);
            positions->fieldByName(QStringLiteral("ID")).setValue(k + 1);
            positions->fieldByName(QStringLiteral("ArtikelIDa")).setValue(l.article);
            positions->fieldByName(QStringLiteral("Menge")).setValue(l.quantity);
            positions->fieldByName(QStringLiteral("EinzelPreis")).setValue(l.price);
            positions->fieldByName(QStringLiteral("Belegdatum")).setValue(QDate(2024, month, 1));
            positions->post();
            if (stock->findKey({l.article, 1})) {
                stock->edit();
                bestand.setValue(bestand.asFloat() - l.quantity);
                stock->post();
            }
            // Whether a row exists decides between adding to its sums and starting a new one with
            // this line's values.
            if (turnover->findKey({l.article, 2024, month})) {
                turnover->edit();
                menge.setValue(menge.asFloat() + l.quantity);
                betrag.setValue(betrag.asFloat() + l.quantity * l.price);
            } else {
                turnover->append();
                turnover->fieldByName(QStringLiteral("ArtikelIDa")).setValue(l.article);
                turnover->fieldByName(QStringLiteral("Jahr")).setValue(2024);
                turnover->fieldByName(QStringLiteral("Monat")).setValue(month);
                menge.setValue(l.quantity);
                betrag.setValue(l.quantity * l.price);
            }
            // Completes either branch, the edited record as well as the appended one.
            turnover->post();
        }
        // The commit belongs to the measured time; the digest that follows does not.
        tx.commit();
        endPostingRound(state, res);
    }
    // Reports the rate in positions, so the figure stays comparable if the size of a document
    // changes.
    state.SetItemsProcessed(state.iterations() * kPostPositions);
}

// By hand: each position inserted after the look for a record with its key (its ID2 stays
// blank), each stock and turnover row found by key, read afresh as an edit does and updated,
// or inserted; all in one transaction.
void postRaw(benchmark::State& state) {
    resetPosting();
    sqlite3* h = bdb().handle();
    const db::TableDef& p = bdb().positions;
    const db::TableDef s = stockLayout();
    const db::TableDef u = turnoverLayout();
    // The updates address a row by this column, which also heads the rows that selectColumns()
    // delivers.
    const QString srid = db::SqliteBackend::ridColumn(s);
    const QString urid = db::SqliteBackend::ridColumn(u);
    // The empty ID2 needs IS NULL, because a comparison with = is never true for NULL.
    Stmt same(h, QStringLiteral("SELECT count(*) FROM main.\"%1\" WHERE \"BelegGruppeID\" = ? AND "
                                "\"BelegID\" = ? AND \"ID\" = ? AND \"ID2\" IS NULL")
                     .arg(p.name));
    Stmt insertPos(h, QStringLiteral("INSERT INTO main.\"%1\" (\"BelegGruppeID\", \"BelegID\", "
                                     "\"ID\", \"ArtikelIDa\", \"Menge\", \"EinzelPreis\", "
                                     "\"Belegdatum\") VALUES (?, ?, ?, ?, ?, ?, ?)")
                          .arg(p.name));
    Stmt findStock(h, QStringLiteral("SELECT ") + selectColumns(s) +
                          QStringLiteral(" FROM main.\"BenchLager\" WHERE \"ArtikelIDa\" = ? AND "
                                         "\"LagerID\" = ? LIMIT 1"));
    // Reads by row id, so the second look goes straight to the record found by key.
    Stmt rereadStock(h, QStringLiteral("SELECT ") + selectColumns(s) +
                            QStringLiteral(" FROM main.\"BenchLager\" WHERE \"%1\" = ?").arg(srid));
    Stmt updateStock(
        h, QStringLiteral("UPDATE main.\"BenchLager\" SET \"Bestand\" = ? WHERE \"%1\" = ?").arg(srid));
    Stmt findTurnover(h, QStringLiteral("SELECT ") + selectColumns(u) +
                             QStringLiteral(" FROM main.\"BenchUmsatz\" WHERE \"ArtikelIDa\" = ? "
                                            "AND \"Jahr\" = ? AND \"Monat\" = ? LIMIT 1"));
    Stmt rereadTurnover(
        h, QStringLiteral("SELECT ") + selectColumns(u) +
               QStringLiteral(" FROM main.\"BenchUmsatz\" WHERE \"%1\" = ?").arg(urid));
    Stmt updateTurnover(h, QStringLiteral("UPDATE main.\"BenchUmsatz\" SET \"Menge\" = ?, "
                                          "\"Betrag\" = ? WHERE \"%1\" = ?")
                               .arg(urid));
    Stmt insertTurnover(h, QStringLiteral("INSERT INTO main.\"BenchUmsatz\" (\"ArtikelIDa\", "
                                          "\"Jahr\", \"Monat\", \"Menge\", \"Betrag\") VALUES (?, "
                                          "?, ?, ?, ?)"));
    std::vector<QVariant> row;
    Result res(state, false);
    int document = 0;
    for (auto _ : state) {
        ++document;
        const int month = postMonth(document);
        // Stored as ISO text: document 1 is dated "2024-02-01".
        const QString date = QDate(2024, month, 1).toString(Qt::ISODate);
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        for (int k = 0; k < kPostPositions; ++k) {
            const PostLine l = postLine(document, k);
            same.bind(1, kPostGroup).bind(2, document).bind(3, k + 1);
            same.step();
            // Read before the reset, after which the statement has no current row.
            const bool taken = sqlite3_column_int64(same.get(), 0) > 0;
            same.reset();
            if (taken)
                throw std::runtime_error("key violation");
            insertPos.bind(1, kPostGroup).bind(2, document).bind(3, k + 1).bind(4, l.article);
            insertPos.bind(5, l.quantity).bind(6, l.price).bind(7, date);
            insertPos.step();
            insertPos.reset();

            findStock.bind(1, l.article).bind(2, 1);
            if (findStock.step()) {
                findStock.read(row);
                // The values have been copied into `row`, so the statement can be released before
                // the record is read again through its row id.
                findStock.reset();
                rereadStock.bind(1, row[0]);
                rereadStock.step();
                rereadStock.read(row);
                rereadStock.reset();
                // Behind the row id come article, warehouse and stock, which puts Bestand at index
                // 3.
                updateStock.bind(1, row[3].toDouble() - l.quantity).bind(2, row[0]);
                updateStock.step();
                updateStock.reset();
            } else {
                findStock.reset();
            }

            findTurnover.bind(1, l.article).bind(2, 2024).bind(3, month);
            if (findTurnover.step()) {
                findTurnover.read(row);
                findTurnover.reset();
                rereadTurnover.bind(1, row[0]);
                rereadTurnover.step();
                rereadTurnover.read(row);
                rereadTurnover.reset();
                // Here the row id is followed by article, year and month, so Menge is at index 4
                // and Betrag at 5. The new sums are worked out here rather than in SQL, as the
                // engine side does it.
                updateTurnover.bind(1, row[4].toDouble() + l.quantity)
                    .bind(2, row[5].toDouble() + l.quantity * l.price)
                    .bind(3, row[0]);
                updateTurnover.step();
                updateTurnover.reset();
            } else {
                // Reset in this branch too; otherwise the next line could not bind its values.
                findTurnover.reset();
                insertTurnover.bind(1, l.article).bind(2, 2024).bind(3, month);
                insertTurnover.bind(4, l.quantity).bind(5, l.quantity * l.price);
                insertTurnover.step();
                insertTurnover.reset();
            }
        }
        // Every statement has been reset by now, so none still holds a read open when the document
        // is committed.
        exec(h, QStringLiteral("COMMIT"));
        endPostingRound(state, res);
    }
    state.SetItemsProcessed(state.iterations() * kPostPositions);
}

// --- 21: a report over a quarter's documents with their positions and two lookups ---------
// Before each round another workstation saves an article: the report reads what the store
// holds then, with no cache of an earlier round to lean on.

constexpr int kReportGroup = 1;

std::pair<QDate, QDate> reportPeriod() {
    // The middle of the data's ten years; a quarter holds more than 4,096 distinct articles.
    const QDate from(2020, 1, 1);
    // Both ends belong to the period: adding three months gives April 1, and one day less gives
    // March 31, 2020.
    return {from, from.addMonths(3).addDays(-1)};
}

void reportEngine(benchmark::State& state) {
    // Declared before the tables that look things up in them, so they are still there when those
    // are destroyed.
    auto addresses = openTable(bdb().addresses);
    auto articles = openTable(bdb().articles);
    db::Table docs(bdb().db());
    docs.setTableName(bdb().documents.name);
    // The lookup field is added before the table opens and appears behind the stored fields, where
    // the twin's join puts its extra column.
    docs.addLookupField(QStringLiteral("AdresseName"), db::FieldType::String, 40,
                        lookupOf(*addresses, QStringLiteral("AdresseID"), QStringLiteral("ID"),
                                 QStringLiteral("Name1")));
    docs.open();
    docs.setIndexName(QStringLiteral("DatumIdx"));
    const auto [from, to] = reportPeriod();
    // The group is fixed and the date runs over the quarter, so the documents come sorted by date
    // within the group.
    docs.setRange({kReportGroup, from}, {kReportGroup, to});
    db::DataSource source(&docs);
    db::Table positions(bdb().db());
    positions.setTableName(bdb().positions.name);
    positions.addLookupField(QStringLiteral("ArtikelSuchBegriff"), db::FieldType::String, 40,
                             lookupOf(*articles, QStringLiteral("ArtikelIDa"),
                                      QStringLiteral("IDa"), QStringLiteral("SuchBegriff")));
    positions.open();
    // Ties the positions to the current document: when docs moves on, they follow with its group
    // and number as the leading part of their key.
    positions.setMasterSource(&source);
    positions.setMasterFields(QStringLiteral("GruppeID;ID"));
    OtherWriter other;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        other.touch();
        state.ResumeTiming();
        // The inner loop starts with first() for each document, because the range of positions has
        // just changed. A document without positions adds its own row and nothing else.
        for (docs.first(); !docs.eof(); docs.next()) {
            readAll(docs, row, res);
            for (positions.first(); !positions.eof(); positions.next())
                readAll(positions, row, res);
        }
        res.endIteration();
    }
}

void reportRaw(benchmark::State& state) {
    sqlite3* h = bdb().handle();
    const db::TableDef& b = bdb().documents;
    const db::TableDef& p = bdb().positions;
    // A left join keeps documents whose address is missing and gives them an empty name. The sort
    // by ID settles the order of documents with the same date.
    Stmt docs(h, QStringLiteral("SELECT ") + selectColumns(b, QStringLiteral("b")) +
                     QStringLiteral(", a.\"Name1\" FROM main.\"%1\" b LEFT JOIN main.\"%2\" a ON "
                                    "a.\"ID\" = b.\"AdresseID\" WHERE b.\"GruppeID\" = ? AND "
                                    "b.\"Belegdatum\" >= ? AND b.\"Belegdatum\" <= ? ORDER BY "
                                    "b.\"GruppeID\", b.\"Belegdatum\", b.\"ID\"")
                         .arg(b.name, bdb().addresses.name));
    // Executed anew for each document, as the engine's positions are, instead of joining
    // everything in one query.
    Stmt lines(h, QStringLiteral("SELECT ") + selectColumns(p, QStringLiteral("p")) +
                      QStringLiteral(", a.\"SuchBegriff\" FROM main.\"%1\" p LEFT JOIN main.\"%2\" "
                                     "a ON a.\"IDa\" = p.\"ArtikelIDa\" WHERE p.\"BelegGruppeID\" "
                                     "= ? AND p.\"BelegID\" = ? ORDER BY p.\"ID\", p.\"ID2\"")
                          .arg(p.name, bdb().articles.name));
    // One place is added for the row id in front of the stored fields.
    const size_t group = size_t(b.fieldIndex(QStringLiteral("GruppeID")) + 1);
    const size_t id = size_t(b.fieldIndex(QStringLiteral("ID")) + 1);
    const size_t article = size_t(p.fieldIndex(QStringLiteral("ArtikelIDa")) + 1);
    const auto [from, to] = reportPeriod();
    std::vector<QVariant> row, doc;
    std::set<QString> distinct;
    Result res(state);
    OtherWriter other;
    for (auto _ : state) {
        state.PauseTiming();
        other.touch();
        state.ResumeTiming();
        // ISO text sorts like the dates themselves, so comparing the texts selects the right days.
        docs.bind(1, kReportGroup).bind(2, from.toString(Qt::ISODate)).bind(3, to.toString(Qt::ISODate));
        while (docs.step()) {
            docs.read(doc);
            res.add(doc);
            // Taken from `doc`, which has its own vector so that reading the positions does not
            // overwrite it.
            lines.bind(1, doc[group]).bind(2, doc[id]);
            while (lines.step()) {
                lines.read(row);
                res.add(row);
                // Collected only in a run that checks results, since filling the set would add to
                // the time.
                if (res.on())
                    distinct.insert(row[article].toString());
            }
            // Needed before the next document's values can be bound; `docs` stays stepped in the
            // meantime.
            lines.reset();
        }
        docs.reset();
        res.endIteration();
    }
    // Shows how many different articles the quarter touches. Later rounds read the same ones, and
    // a set does not count them again.
    state.counters["articles"] = double(distinct.size());
}

// --- 22: a new process opens the positions' store and shows its first 40 records -----------

void coldStart(benchmark::State& state, const char* side) {
    const QString folder = bdb().folder();
    Result res(state);
    for (auto _ : state) {
        QProcess child;
        // Starts this same program again with the side and the folder as arguments. The measured
        // time covers the start, the reading and the end of the child.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--cold-start"), QLatin1String(side), folder});
        // Waits without a time limit. An exit code other than 0, as when the store could not be
        // opened, ends the case.
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("the new process failed");
            break;
        }
        // The child prints the digest of its rows; trimming removes the line end, so both sides
        // add the same text.
        res.add(QString::fromLatin1(child.readAllStandardOutput().trimmed()));
        res.endIteration();
    }
}

}  // namespace

// The child's half of the cold start: reads the first 40 positions, prints one line and returns
// the exit code that coldStart() checks. A side other than "engine" takes the path through plain
// SQLite.
int runColdStart(const QString& side, const QString& folder) {
    const db::TableDef p = layout("BelegPositionen");
    std::vector<std::vector<QVariant>> rows;
    if (side == u"engine") {
        db::Database db(folder);
        db::Table t(db);
        t.setTableName(p.name);
        t.open();
        t.first();
        // Stops early in a table with fewer than 40 records.
        for (int i = 0; i < 40 && !t.eof(); ++i) {
            // The row id is put in front by hand, because the twin's select list starts with it
            // and the digests have to match.
            std::vector<QVariant> row{QVariant(t.bookmark().rid)};
            for (const db::Field* f : t.fields())
                row.push_back(f->value());
            rows.push_back(std::move(row));
            t.next();
        }
    } else {
        sqlite3* h = nullptr;
        // Opens an existing store without creating one; a failure is reported through the exit
        // code and not through the output.
        if (sqlite3_open_v2((folder + QLatin1Char('/') + db::Database::storeFileName())
                                .toUtf8()
                                .constData(),
                            &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return 1;
        db::registerGermanCollation(h);
        sqlite3_busy_timeout(h, 10000);
        {
            // In a block of its own, so the statement is gone before the connection closes.
            Stmt q(h, QStringLiteral("SELECT ") + selectColumns(p) +
                          QStringLiteral(" FROM main.\"%1\" ORDER BY %2 LIMIT 40")
                              .arg(p.name, quotedList(p.primaryKey)));
            std::vector<QVariant> row;
            while (q.step()) {
                q.read(row);
                // Copies the row, because the next step reads into the same vector.
                rows.push_back(row);
            }
        }
        sqlite3_close(h);
    }
    // Sixteen hexadecimal digits with leading zeros, the same form on both sides, as the parent
    // compares text.
    std::printf("%016llx\n", static_cast<unsigned long long>(digestRows(rows)));
    return 0;
}

void registerWorkCases() {
    using benchmark::kMillisecond;
    // The two grid entries run one function with and without the foreign save, and the cold start
    // gets its side as a text; the lambdas supply these arguments. Each name stands in both lists,
    // once for the engine and once for the twin.
    registerPairs(
        {
            {"18_grid_scroll", [](benchmark::State& s) { gridEngine(s, true); }, kMillisecond},
            {"18_grid_scroll_cached", [](benchmark::State& s) { gridEngine(s, false); },
             kMillisecond},
            {"19_open_client", openClientEngine, kMillisecond},
            {"20_post_document", postEngine, kMillisecond},
            {"21_month_report", reportEngine, kMillisecond},
            {"22_cold_start", [](benchmark::State& s) { coldStart(s, "engine"); }, kMillisecond},
        },
        {
            {"18_grid_scroll", [](benchmark::State& s) { gridRaw(s, true); }, kMillisecond},
            {"18_grid_scroll_cached", [](benchmark::State& s) { gridRaw(s, false); },
             kMillisecond},
            {"19_open_client", openClientRaw, kMillisecond},
            {"20_post_document", postRaw, kMillisecond},
            {"21_month_report", reportRaw, kMillisecond},
            {"22_cold_start", [](benchmark::State& s) { coldStart(s, "raw"); }, kMillisecond},
        });
}

}  // namespace vx::bench
