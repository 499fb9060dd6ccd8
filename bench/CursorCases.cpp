// Cursor work: opening, navigation, key search, ranges with filters, locate, editing and bulk
// inserts. Each raw twin reads whole records (every field) as the cursor does.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "bench/EngineCases.h"
#include "bench/RawWindowWalk.h"

#include "platform/db/SqliteBackend.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

namespace {

// Runs the hand-written SQLite side of the cursor cases and supplies the inputs that the engine
// side uses too. A read case prepares its statement once, then binds, steps, reads and resets it
// in the timed loop and adds the rows to a Result. The editing and insert cases write to the
// shared positions table and hand over a digest of what they stored. Key lists, row counts and
// test records are computed here from fixed seeds and table sizes, and the bench functions near
// the end pass them on, so both sides do the same work.
constexpr int kPage = 64;  // rows per window read

// The record id column comes first, followed by the fields in table order. editPostRaw relies on
// this when it takes the id from the first value of a row.
QString columns(const db::TableDef& def) {
    QStringList names{db::SqliteBackend::ridColumn(def)};
    for (const db::FieldDef& f : def.fields)
        names << f.name;
    return quotedList(names);
}

QString from(const db::TableDef& def) {
    return QStringLiteral(" FROM main.\"%1\"").arg(def.name);
}

// --- 1: open and the first 40 records in a secondary order -----------------------------------

// The statement is kept across iterations, as the engine keeps its own.
void openFirst40Raw(benchmark::State& state) {
    const db::TableDef& a = bdb().addresses;
    // The ID after the match code settles the order of equal codes, so that the same 40 records
    // come back each time.
    Stmt q(bdb().handle(), QStringLiteral("SELECT ") + columns(a) + from(a) +
                               QStringLiteral(" ORDER BY \"MatchCode\" COLLATE DE_CI, \"ID\" "
                                              "LIMIT 40"));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        while (q.step()) {
            q.read(row);
            res.add(row);
        }
        // Puts the statement back to its start; without it the next iteration would not begin a
        // clean run of the query.
        q.reset();
        benchmark::DoNotOptimize(row.data());
        res.endIteration();
    }
}

// Positions in AdresseIdx: address ascending, then date and key descending.
void openFirst40DescRaw(benchmark::State& state) {
    const db::TableDef& p = bdb().positions;
    // ID2 is the one field after the date that sorts ascending. The order has to be spelled out in
    // full, or rows with equal leading fields could come back in a different sequence and change
    // the result.
    Stmt q(bdb().handle(),
           QStringLiteral("SELECT ") + columns(p) + from(p) +
               QStringLiteral(" ORDER BY \"AdresseID\", \"Belegdatum\" DESC, \"BelegGruppeID\" "
                              "DESC, \"BelegID\" DESC, \"ID\" DESC, \"ID2\" LIMIT 40"));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        while (q.step()) {
            q.read(row);
            res.add(row);
        }
        q.reset();
        benchmark::DoNotOptimize(row.data());
        res.endIteration();
    }
}

// --- 2: next and prior through a million positions -------------------------------------------

int walkSteps() {
    // Half the table at most, so that the walk stays inside a small data set: 6,000 positions give
    // 3,000 steps, and from 20,000 positions on it is 10,000.
    return std::min(10'000, sizes().positions / 2);
}

// Keyset windows over BarcodeIdx (group, document, barcode; the barcode is unique).
void walkRaw(benchmark::State& state, bool fromLast) {
    const db::TableDef& p = bdb().positions;
    // Each window continues from a key and not from an offset, so the fields have to identify a
    // row; with repeated keys a window border could skip or repeat records. The last text is the
    // direction for walking backwards.
    RawWindowWalk<Stmt> w(bdb().handle(), QStringLiteral("SELECT ") + columns(p) + from(p), p,
                          {{"BelegGruppeID", "BelegID", "Barcode"}, {}, QStringLiteral(" DESC")},
                          kPage);
    runWindowWalk(state, w, walkSteps(), fromLast);
}

// --- 3: nearest key per keystroke ---------------------------------------------------------------

QStringList keystrokes() {
    // Typing six match codes letter by letter.
    QStringList out;
    for (int id : {17, 4711, 123, 999, 2, 31337}) {
        // The modulo brings each number into 1 to the address count, so the list also works with
        // few addresses: with 1,000 of them, 31337 becomes 338.
        const QString code = QString::fromStdString(matchCode(id % sizes().addresses + 1));
        // A code of eight letters gives six keys and one of four gives four. The keys are in lower
        // case, so they find their records only under a collation that ignores case.
        for (int n = 1; n <= code.size() && n <= 6; ++n)
            out << code.left(n).toLower();
    }
    return out;
}

void findNearestRaw(benchmark::State& state) {
    const db::TableDef& a = bdb().addresses;
    // The first code at or after the typed text is the nearest one. The collation has to be the
    // same in the comparison and in the order, or "first" and "at or after" would mean different
    // sequences.
    Stmt q(bdb().handle(), QStringLiteral("SELECT ") + columns(a) + from(a) +
                               QStringLiteral(" WHERE \"MatchCode\" COLLATE DE_CI >= ? ORDER BY "
                                              "\"MatchCode\" COLLATE DE_CI, \"ID\" LIMIT 1"));
    const QStringList keys = keystrokes();
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const QString& k : keys) {
            // Lives until the end of the loop body, so one measurement covers binding, search,
            // reading and reset of a single key.
            const Latency::Scope timed(lat);
            q.bind(1, k);
            if (q.step()) {
                q.read(row);
                res.add(row);
            } else {
                // A key behind the last code finds nothing. The -1 records that miss, so it shows
                // in the result.
                res.add(-1);
            }
            q.reset();
        }
        res.endIteration();
    }
    lat.report(state);
    // Counts single key searches, not rounds through the list.
    state.SetItemsProcessed(state.iterations() * keys.size());
}

// Two-field key (country, postcode) with the first field blank for a few records.
void findNearestTwoRaw(benchmark::State& state) {
    const db::TableDef& a = bdb().addresses;
    // The country is compared for equality and only the postcode with "at or after", so the search
    // does not run on into the next country; if "D" has no later postcode, the result is -1.
    Stmt q(bdb().handle(),
           QStringLiteral("SELECT ") + columns(a) + from(a) +
               QStringLiteral(" WHERE \"LandIDa\" COLLATE DE_CI = ? AND \"Plz\" COLLATE DE_CI >= ? "
                              "ORDER BY \"LandIDa\" COLLATE DE_CI, \"Plz\" COLLATE DE_CI, \"ID\" "
                              "LIMIT 1"));
    // Two postcodes typed digit by digit, 12345 and 80331.
    const QStringList plz = {"1", "12", "123", "1234", "12345", "8", "80", "803", "8033", "80331"};
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const QString& p : plz) {
            const Latency::Scope timed(lat);
            q.bind(1, QStringLiteral("D")).bind(2, p);
            if (q.step()) {
                q.read(row);
                res.add(row);
            } else {
                res.add(-1);
            }
            q.reset();
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * plz.size());
}

// --- 4: exact key on the primary key and on a secondary prefix ------------------------------

std::vector<std::pair<int, int>> sampleDocuments(int n) {
    std::vector<std::pair<int, int>> out;
    const auto& keys = bdb().documentKeys;
    // The generator starts from the same seed in each call, so repeated calls return the same
    // documents, and a shorter list is the beginning of a longer one. Draws are independent, so a
    // document can appear twice.
    Random r(99);
    for (int i = 0; i < n; ++i)
        out.push_back(keys[size_t(r.below(int(keys.size())))]);
    return out;
}

void findKeyRaw(benchmark::State& state) {
    const db::TableDef& p = bdb().positions;
    // Three of the four key fields are given. ID2 stays open, and the order with LIMIT 1 takes the
    // first record among those that share the rest.
    Stmt q(bdb().handle(), QStringLiteral("SELECT ") + columns(p) + from(p) +
                               QStringLiteral(" WHERE \"BelegGruppeID\" = ? AND \"BelegID\" = ? "
                                              "AND \"ID\" = ? ORDER BY \"BelegGruppeID\", "
                                              "\"BelegID\", \"ID\", \"ID2\" LIMIT 1"));
    const auto docs = sampleDocuments(100);
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const auto& [g, d] : docs) {
            const Latency::Scope timed(lat);
            // The third value is the position number: position 1 of each sampled document is
            // looked up.
            q.bind(1, g).bind(2, d).bind(3, 1);
            if (q.step()) {
                q.read(row);
                res.add(row);
            } else {
                res.add(-1);
            }
            q.reset();
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * qint64(docs.size()));
}

QStringList articleKeys() {
    // A fixed seed again, so both sides search the same 100 articles in the same order. The 1
    // added below moves the draw from zero-based to article numbers starting at 1.
    Random r(5);
    QStringList keys;
    for (int i = 0; i < 100; ++i)
        keys << QString::fromStdString(articleNumber(1 + r.below(sizes().articles)));
    return keys;
}

void findKeySecondaryRaw(benchmark::State& state) {
    const db::TableDef& p = bdb().positions;
    // Only the first field of the order is given. Because the date sorts descending, the one row
    // returned is the article's position with the latest date.
    Stmt q(bdb().handle(),
           QStringLiteral("SELECT ") + columns(p) + from(p) +
               QStringLiteral(" WHERE \"ArtikelIDa\" COLLATE DE_CI = ? ORDER BY \"ArtikelIDa\" "
                              "COLLATE DE_CI, \"Belegdatum\" DESC, \"BelegGruppeID\" DESC, "
                              "\"BelegID\" DESC, \"ID\" DESC, \"ID2\" LIMIT 1"));
    const QStringList keys = articleKeys();
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const QString& k : keys) {
            const Latency::Scope timed(lat);
            q.bind(1, k);
            if (q.step()) {
                q.read(row);
                res.add(row);
            } else {
                res.add(-1);
            }
            q.reset();
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * keys.size());
}

// --- 6: range on one group in date order with a filter, and its record count -----------------

const char* kStatusWhere =
    " WHERE \"BelegGruppeID\" = ? AND (\"Status\" IS NOT NULL AND \"Status\" > ?) AND "
    "(\"Status\" IS NULL OR \"Status\" < ?)";

void rangeFilterRaw(benchmark::State& state) {
    const db::TableDef& p = bdb().positions;
    // A blank status passes the second bracket of the condition but fails the first, so it is left
    // out. The fields after the date make the choice of the 40 rows definite where dates are
    // equal.
    Stmt q(bdb().handle(),
           QStringLiteral("SELECT ") + columns(p) + from(p) + QLatin1String(kStatusWhere) +
               QStringLiteral(" ORDER BY \"BelegGruppeID\", \"Belegdatum\", \"ArtikelIDa\" "
                              "COLLATE DE_CI, \"BelegID\", \"ID\", \"ID2\" LIMIT 40"));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        // Group 2 with a status above 7 and below 20; both limits are exclusive, so 8 and 19 are
        // in, 7 and 20 are out.
        q.bind(1, 2).bind(2, 7).bind(3, 20);
        while (q.step()) {
            q.read(row);
            res.add(row);
        }
        q.reset();
        res.endIteration();
    }
}

void rangeCountRaw(benchmark::State& state) {
    const db::TableDef& p = bdb().positions;
    // Uses the same condition and values as rangeFilterRaw but without its limit, so it counts the
    // whole filtered range.
    Stmt q(bdb().handle(),
           QStringLiteral("SELECT count(*)") + from(p) + QLatin1String(kStatusWhere));
    Result res(state);
    for (auto _ : state) {
        q.bind(1, 2).bind(2, 7).bind(3, 20);
        q.step();
        // Has to be read before the reset, after which the column value is no longer valid. The
        // step is not checked because count(*) returns one row even when nothing matches.
        res.add(qint64(sqlite3_column_int64(q.get(), 0)));
        q.reset();
        res.endIteration();
    }
}

// --- 8: locate on a field without index ---------------------------------------------------------

QString locateTarget() {
    // Multiplies before dividing, so small tables do not round down to zero: 50,000 addresses give
    // number 45000.
    return QStringLiteral("Hauptstraße %1").arg(sizes().addresses * 9 / 10);
}

void locateRaw(benchmark::State& state) {
    const db::TableDef& a = bdb().addresses;
    // No collation is named here, unlike in the key searches, and the order by ID makes the hit
    // with the lowest number the one returned.
    Stmt q(bdb().handle(), QStringLiteral("SELECT ") + columns(a) + from(a) +
                               QStringLiteral(" WHERE \"Strasse\" = ? ORDER BY \"ID\" LIMIT 1"));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        q.bind(1, locateTarget());
        // Unlike the key searches, a miss adds nothing to the result here.
        if (q.step()) {
            q.read(row);
            res.add(row);
        }
        q.reset();
        res.endIteration();
    }
}

// --- 9: edit and post a walk of positions, one by one and in one transaction -----------------

int editCount(bool batch) {
    // The table has to hold at least this many positions. With fewer, editPostRaw changes fewer
    // rows than it expects and reports an error.
    if (sizes().quick)
        return batch ? 500 : 20;
    return batch ? 100'000 : 2'000;  // each single save waits for the disk
}

quint64 editedDigest(int n, double value) {
    const db::TableDef& p = bdb().positions;
    // Takes the first n positions in key order and yields for each its record id and whether the
    // quantity equals the value. The digest therefore depends on the match and not on the value,
    // so two sides may write different values and still agree. The value is put into the text with
    // one decimal; a value such as 3.25 would be rounded there and match no row.
    return digestOf(bdb().handle(),
                    QStringLiteral("SELECT \"%1\", \"Menge\" = %2 FROM (SELECT * FROM main.\"%3\" "
                                   "ORDER BY \"BelegGruppeID\", \"BelegID\", \"ID\", \"ID2\" "
                                   "LIMIT %4) ORDER BY 1")
                        .arg(db::SqliteBackend::ridColumn(p))
                        .arg(value, 0, 'f', 1)
                        .arg(p.name)
                        .arg(n));
}

void editPostRaw(benchmark::State& state, bool batch) {
    const db::TableDef& p = bdb().positions;
    const QString rid = db::SqliteBackend::ridColumn(p);
    Stmt walk(bdb().handle(), QStringLiteral("SELECT ") + columns(p) + from(p) +
                                  QStringLiteral(" ORDER BY \"BelegGruppeID\", \"BelegID\", "
                                                 "\"ID\", \"ID2\" LIMIT ?"));
    Stmt reread(bdb().handle(), QStringLiteral("SELECT ") + columns(p) + from(p) +
                                    QStringLiteral(" WHERE \"%1\"=?").arg(rid));
    Stmt update(
        bdb().handle(),
        QStringLiteral("UPDATE main.\"%1\" SET \"Menge\"=? WHERE \"%2\"=?").arg(p.name, rid));
    const int n = editCount(batch);
    std::vector<QVariant> row, fresh;
    std::vector<QVariant> rids;
    // The twin must change a row per save and commit once per save (or once per round in the
    // batch); anything less would measure work the engine does not skip.
    int commits = 0;
    // SQLite calls this at each commit, including the implicit one after a single update. The
    // function has to be a plain one, so the counter reaches it through the pointer.
    sqlite3_commit_hook(
        bdb().handle(),
        [](void* count) {
            ++*static_cast<int*>(count);
            // Zero lets the commit go ahead; any other value would turn it into a rollback.
            return 0;
        },
        &commits);
    long changed = 0;
    // Declared outside the loop because the digest at the end checks for the value written in the
    // last round.
    double value = 0;
    for (auto _ : state) {
        value = freshValue();
        // Takes the write lock before the walk, so no other connection can change the walked rows
        // before they are saved.
        if (batch)
            exec(bdb().handle(), QStringLiteral("BEGIN IMMEDIATE"));
        // The walk's statement is done before the first save: an open read would hold every
        // autocommit back until its end.
        rids.clear();
        walk.bind(1, n);
        while (walk.step()) {
            walk.read(row);
            // The first column is the record id, as columns() arranges it. Only the ids are kept;
            // the rest of the row is read because a cursor would read it too.
            rids.push_back(row[0]);
        }
        walk.reset();
        // The loop variable hides the outer rid: inside the loop it is the id of one record,
        // outside it is the name of the column.
        for (const QVariant& rid : rids) {
            // A single save re-reads the record, as edit does, since another workstation may
            // have saved since the walk; inside the batch's own write transaction the walked row
            // is current and a hand-written loop would not read it again.
            if (!batch) {
                reread.bind(1, rid);
                if (reread.step())
                    reread.read(fresh);
                reread.reset();
            }
            update.bind(1, value).bind(2, rid);
            update.step();
            // Gives the rows changed by the latest update only, so it has to be added up after
            // each step.
            changed += sqlite3_changes(bdb().handle());
            update.reset();
        }
        if (batch)
            exec(bdb().handle(), QStringLiteral("COMMIT"));
    }
    // The hook holds a pointer to a local counter, so it has to be removed before this function
    // returns; a later commit on the shared connection would otherwise write through a dead
    // pointer.
    sqlite3_commit_hook(bdb().handle(), nullptr, nullptr);
    // With 2,000 single saves, three rounds have to give 6,000 changed rows and 6,000 commits.
    // With a batch of 100,000, three rounds give 300,000 changed rows but three commits.
    const long saves = long(state.iterations()) * n;
    if (changed != saves || commits != (batch ? long(state.iterations()) : saves))
        state.SkipWithError("the raw saves did not change and commit a row each");
    // Computed after the loop has ended, so the digest query is not part of the measured time.
    Result(state).set(editedDigest(n, value));
    state.SetItemsProcessed(state.iterations() * n);
}

// --- 11: inserting positions with all their indexes in one transaction -----------------------

int insertCount() {
    return scaledRows(100'000, 500);
}

// The values of the n-th new position in group 9 (a group the generator never uses).
std::vector<std::pair<QString, QVariant>> newPosition(int n) {
    // Ten positions to a document, so no key repeats: n = 9 gives document 1 position 10, n = 10
    // gives document 2 position 1, and n = 25 gives document 3 position 6. The first three entries
    // have to remain group, document and position, because insertRaw binds them by index. Address
    // and match code come from the same number and so belong together. ID2 is left out on purpose
    // of the key check, which expects it blank.
    return {{"BelegGruppeID", 9},
            {"BelegID", n / 10 + 1},
            {"ID", n % 10 + 1},
            {"Barcode", 50'000'000 + n},
            {"ArtikelIDa", QString::fromStdString(articleNumber(n % 997 + 1))},
            {"Belegdatum", QString::fromStdString(isoDate(n % 3650))},
            {"AdresseID", n % 5000 + 1},
            {"MatchCode", QString::fromStdString(matchCode(n % 5000 + 1))},
            {"Menge", 1.0 + n % 7},
            {"EinzelPreis", 9.95},
            {"Status", 1},
            {"Auftrag", QStringLiteral("X")},
            {"Bezeichnung", QStringLiteral("Schraube M%1 verzinkt").arg(n % 12 + 3)},
            {"MandantID", 1}};
}

// Clears the whole group, which is what makes a further round possible: the same keys are inserted
// again, and the key check would otherwise stop at the first one.
void removeNewPositions() {
    exec(bdb().handle(), QStringLiteral("DELETE FROM main.\"%1\" WHERE \"BelegGruppeID\" = 9")
                             .arg(bdb().positions.name));
}

quint64 newPositionsDigest() {
    // The column names come from the record itself, so a field added to newPosition enters the
    // digest as well. ID2 is added by hand because the record does not contain it.
    QStringList names;
    for (const auto& [name, value] : newPosition(0))
        names << name;
    return digestOf(
        bdb().handle(),
        QStringLiteral("SELECT %1, \"ID2\" FROM main.\"%2\" WHERE \"BelegGruppeID\" = 9 "
                       "ORDER BY \"BelegID\", \"ID\", \"ID2\"")
            .arg(quotedList(names), bdb().positions.name));
}

// The key's last field (ID2) stays blank, and SQLite lets blank keys repeat: like the engine,
// the twin looks for a record with the same key before each insert.
void insertRaw(benchmark::State& state) {
    const db::TableDef& p = bdb().positions;
    QStringList names;
    for (const auto& [name, value] : newPosition(0))
        names << name;
    // One placeholder for each field, in the order in which the loop below binds the values.
    QStringList marks(names.size(), QStringLiteral("?"));
    Stmt ins(bdb().handle(), QStringLiteral("INSERT INTO main.\"%1\" (%2) VALUES (%3)")
                                 .arg(p.name, quotedList(names), marks.join(QLatin1Char(','))));
    // Blank has to be tested with IS NULL, since a comparison with = is never true for null.
    Stmt same(bdb().handle(), QStringLiteral("SELECT count(*) FROM main.\"%1\" WHERE "
                                             "\"BelegGruppeID\" = ? AND \"BelegID\" = ? AND "
                                             "\"ID\" = ? AND \"ID2\" IS NULL")
                                  .arg(p.name));
    const int n = insertCount();
    Result res(state, false);
    for (auto _ : state) {
        exec(bdb().handle(), QStringLiteral("BEGIN IMMEDIATE"));
        for (int i = 0; i < n; ++i) {
            const auto values = newPosition(i);
            // The query runs on the inserting connection and so also sees rows of the open
            // transaction; a key repeated within the batch would be found too.
            same.bind(1, values[0].second).bind(2, values[1].second).bind(3, values[2].second);
            same.step();
            // Read before the reset, which ends the validity of the column value.
            const bool taken = sqlite3_column_int64(same.get(), 0) > 0;
            same.reset();
            if (taken)
                throw std::runtime_error("key violation");
            // SQLite numbers parameters from 1.
            int col = 1;
            for (const auto& [name, value] : values)
                ins.bind(col++, value);
            ins.step();
            ins.reset();
        }
        exec(bdb().handle(), QStringLiteral("COMMIT"));
        // The commit is still timed; the digest and the removal of the rows are not.
        state.PauseTiming();
        if (res.on())
            res.set(newPositionsDigest());
        res.endIteration();
        // Comes after the digest, which reads the rows that are deleted here.
        removeNewPositions();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// Shared with the engine side.
QStringList benchKeystrokes() {
    return keystrokes();
}
QString benchLocateTarget() {
    return locateTarget();
}
int benchWalkSteps() {
    return walkSteps();
}
int benchEditCount(bool batch) {
    return editCount(batch);
}
int benchInsertCount() {
    return insertCount();
}
std::vector<std::pair<QString, QVariant>> benchNewPosition(int n) {
    return newPosition(n);
}
void benchRemoveNewPositions() {
    removeNewPositions();
}
std::vector<std::pair<int, int>> benchSampleDocuments(int n) {
    return sampleDocuments(n);
}
QStringList benchArticleKeys() {
    return articleKeys();
}
quint64 benchEditedDigest(int n, double value) {
    return editedDigest(n, value);
}
quint64 benchNewPositionsDigest() {
    return newPositionsDigest();
}

// Walking and editing each have two variants of one function; small lambdas fix the flag so that
// they fit the form of a case. The names have to stay in step with the list from the engine side,
// which is registered together with this one.
void registerCursorCases() {
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    const std::vector<CaseSide> raw = {
        {"01_open_first40", openFirst40Raw},
        {"01_open_first40_desc", openFirst40DescRaw},
        {"02_next_prior", [](benchmark::State& s) { walkRaw(s, false); }, kMillisecond},
        {"02_last_prior", [](benchmark::State& s) { walkRaw(s, true); }, kMillisecond},
        {"03_find_nearest", findNearestRaw},
        {"03_find_nearest_two", findNearestTwoRaw},
        {"04_find_key", findKeyRaw},
        {"04_find_key_secondary", findKeySecondaryRaw},
        {"06_range_filter", rangeFilterRaw},
        {"06_range_count", rangeCountRaw, kMillisecond},
        {"08_locate", locateRaw, kMillisecond},
        {"09_edit_post_single", [](benchmark::State& s) { editPostRaw(s, false); }, kMillisecond,
         1},
        {"09_edit_post_batch", [](benchmark::State& s) { editPostRaw(s, true); }, kMillisecond, 1},
        {"11_insert_batch", insertRaw, kMillisecond, 1},
    };
    registerPairs(engineCursorCases(), raw);
}

}  // namespace vx::bench
