// The engine side of the cursor cases: the same work as the raw twins in CursorCases.cpp,
// done through the table object.

#include "bench/EngineCases.h"

#include "bench/BenchCases.h"

#include "bench/BenchData.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

namespace vx::bench {

// Runs the cursor cases through db::Table: a case opens its table here, which names it, opens it
// and only then sets an index if one was given, and does its work inside the benchmark's state
// loop. What it reads goes into a Result, while a Latency times single searches. Keys, counts and
// the search target come from the shared bench functions, so the raw twins get the same input.
// Most cases just read; editPost leaves its last value in the rows, and insertBatch takes its rows
// out again with the timer stopped. engineCursorCases hands the functions out under their case
// names.
std::unique_ptr<db::Table> openTable(const db::TableDef& def, const QString& index) {
    auto t = std::make_unique<db::Table>(BenchDb::instance().db());
    t->setTableName(def.name);
    t->open();
    if (!index.isEmpty())
        t->setIndexName(index);
    return t;
}

// The definition keeps the plain address of `source`, so that table must stay alive as long as the
// lookup is in use.
db::LookupDef lookupOf(db::Table& source, const QString& keyFields, const QString& sourceKeys,
                       const QString& result) {
    db::LookupDef def;
    def.dataSet = &source;
    def.keyFields = keyFields;
    def.lookupKeyFields = sourceKeys;
    def.resultField = result;
    return def;
}

void walkTable(benchmark::State& state, db::Table& t, int steps, bool fromLast) {
    Result res(state);
    // Counts the moves that succeeded, so a walk cut short by the end of the table gives a
    // different result from a full one.
    const auto walk = [&](bool forward) {
        int moved = 0;
        for (int i = 0; i < steps; ++i)
            moved += (forward ? t.next() : t.prior()) ? 1 : 0;
        res.add(moved);
        // The bookmark is fetched only when res.on() says so; otherwise the walk is timed without
        // that extra work.
        if (res.on())
            res.add(t.bookmark().rid);
    };
    for (auto _ : state) {
        // From the last record one walk back is enough. From the first, the walk on comes before
        // it, and the walk back starts wherever that one stopped, so 1000 steps count as 2000
        // items.
        if (fromLast) {
            t.last();
        } else {
            t.first();
            walk(true);
        }
        walk(false);
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * (fromLast ? 1 : 2) * steps);
}

namespace {

void walk(benchmark::State& state, bool fromLast) {
    auto t = openTable(bdb().positions, QStringLiteral("BarcodeIdx"));
    walkTable(state, *t, benchWalkSteps(), fromLast);
}

// Opening is part of what is timed: the table is made, opened, given its index and destroyed again
// within every iteration. The row buffer lives outside the loop and is reused.
void openFirst40(benchmark::State& state, const db::TableDef& def, const QString& index) {
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        auto t = openTable(def, index);
        t->first();
        for (int i = 0; i < 40 && !t->eof(); ++i) {
            readAll(*t, row, res);
            t->next();
        }
        benchmark::DoNotOptimize(row.data());
        res.endIteration();
    }
}

// Searches once per keystroke. The scope object lasts to the end of the loop body, so a latency
// covers the search and the reading of the row it landed on.
void findNearest(benchmark::State& state) {
    auto t = openTable(bdb().addresses, QStringLiteral("MatchCodeIdx"));
    const QStringList keys = benchKeystrokes();
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const QString& k : keys) {
            const Latency::Scope timed(lat);
            t->findNearest({k});
            readAll(*t, row, res);
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * keys.size());
}

void findNearestTwo(benchmark::State& state) {
    auto t = openTable(bdb().addresses, QStringLiteral("LandPlzIdx"));
    // Two runs of growing prefixes under the fixed first key "D", from "1" to "12345" and from "8"
    // to "80331", as a postcode is typed digit by digit.
    const QStringList plz = {"1", "12", "123", "1234", "12345", "8", "80", "803", "8033", "80331"};
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const QString& p : plz) {
            const Latency::Scope timed(lat);
            t->findNearest({QStringLiteral("D"), p});
            readAll(*t, row, res);
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * plz.size());
}

// Looks up position 1 of each sampled document by its full three-part key in the table's default
// order. A miss adds -1, so it changes the result instead of passing unnoticed.
void findKey(benchmark::State& state) {
    auto t = openTable(bdb().positions);
    const auto docs = benchSampleDocuments(100);
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const auto& [g, d] : docs) {
            const Latency::Scope timed(lat);
            if (t->findKey({g, d, 1}))
                readAll(*t, row, res);
            else
                res.add(-1);
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * qint64(docs.size()));
}

// The same search by a single key over a chosen index, where the key need not be unique; a miss
// again adds -1.
void findKeySecondary(benchmark::State& state) {
    auto t = openTable(bdb().positions, QStringLiteral("ArtikelIdx"));
    const QStringList keys = benchArticleKeys();
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const QString& k : keys) {
            const Latency::Scope timed(lat);
            if (t->findKey({k}))
                readAll(*t, row, res);
            else
                res.add(-1);
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * keys.size());
}

void rangeFilter(benchmark::State& state) {
    auto t = openTable(bdb().positions, QStringLiteral("DatumIdx"));
    // The filter is set once and stays on; the range is set anew in every iteration, so the timing
    // covers setting it, going to the first record and reading up to 40 rows.
    t->setFilter(QStringLiteral("Status>7 and Status<20"));
    t->setFiltered(true);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        t->setRange({2}, {2});
        t->first();
        for (int i = 0; i < 40 && !t->eof(); ++i) {
            readAll(*t, row, res);
            t->next();
        }
        res.endIteration();
    }
}

void rangeCount(benchmark::State& state) {
    auto t = openTable(bdb().positions, QStringLiteral("DatumIdx"));
    t->setFilter(QStringLiteral("Status>7 and Status<20"));
    t->setFiltered(true);
    Result res(state);
    for (auto _ : state) {
        t->setRange({2}, {2});  // a new view: the count is taken afresh
        res.add(t->recordCount());
        res.endIteration();
    }
}

// Searches by street with no index chosen. A miss adds nothing to the result.
void locate(benchmark::State& state) {
    auto t = openTable(bdb().addresses);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        if (t->locate(QStringLiteral("Strasse"), {benchLocateTarget()}))
            readAll(*t, row, res);
        res.endIteration();
    }
}

// With `batch` the edits share one transaction; without it no transaction is opened here, and
// every post stands alone.
void editPost(benchmark::State& state, bool batch) {
    auto t = openTable(bdb().positions);
    const int n = benchEditCount(batch);
    db::Field& menge = t->fieldByName(QStringLiteral("Menge"));
    double value = 0;
    for (auto _ : state) {
        // One value for all records of an iteration. Later iterations overwrite earlier ones, so
        // the digest after the loop needs only the last value.
        value = freshValue();
        std::optional<db::Transaction> tx;
        if (batch)
            tx.emplace(bdb().db());
        t->first();
        for (int i = 0; i < n && !t->eof(); ++i) {
            t->edit();
            menge.setValue(value);
            t->post();
            t->next();
        }
        if (tx)
            tx->commit();
    }
    Result(state).set(benchEditedDigest(n, value));
    state.SetItemsProcessed(state.iterations() * n);
}

// Appends and commits under the timer; checking and cleaning up happen while it is paused.
void insertBatch(benchmark::State& state) {
    auto t = openTable(bdb().positions);
    const int n = benchInsertCount();
    Result res(state, false);
    for (auto _ : state) {
        db::Transaction tx(bdb().db());
        for (int i = 0; i < n; ++i) {
            t->append();
            for (const auto& [name, value] : benchNewPosition(i))
                t->fieldByName(name).setValue(value);
            t->post();
        }
        tx.commit();
        state.PauseTiming();
        // The digest must be taken before the new rows are removed, as it reads them.
        if (res.on())
            res.set(benchNewPositionsDigest());
        res.endIteration();
        // The table is closed while its rows are deleted behind it and opened again afterwards, so
        // the next iteration starts without them and can insert the same keys.
        t->close();
        benchRemoveNewPositions();
        t->open();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// The small lambdas fix the arguments that tell variants apart, such as table and index or the
// walk's direction.
std::vector<CaseSide> engineCursorCases() {
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    return {
        {"01_open_first40",
         [](benchmark::State& s) {
             openFirst40(s, bdb().addresses, QStringLiteral("MatchCodeIdx"));
         }},
        {"01_open_first40_desc",
         [](benchmark::State& s) {
             openFirst40(s, bdb().positions, QStringLiteral("AdresseIdx"));
         }},
        {"02_next_prior", [](benchmark::State& s) { walk(s, false); }, kMillisecond},
        {"02_last_prior", [](benchmark::State& s) { walk(s, true); }, kMillisecond},
        {"03_find_nearest", findNearest},
        {"03_find_nearest_two", findNearestTwo},
        {"04_find_key", findKey},
        {"04_find_key_secondary", findKeySecondary},
        {"06_range_filter", rangeFilter},
        {"06_range_count", rangeCount, kMillisecond},
        {"08_locate", locate, kMillisecond},
        {"09_edit_post_single", [](benchmark::State& s) { editPost(s, false); }, kMillisecond, 1},
        {"09_edit_post_batch", [](benchmark::State& s) { editPost(s, true); }, kMillisecond, 1},
        {"11_insert_batch", insertBatch, kMillisecond, 1},
    };
}

}  // namespace vx::bench
