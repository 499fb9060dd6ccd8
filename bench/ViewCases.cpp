// Views over several tables: master/detail following, record filters, calculated and lookup
// fields, and a scan of every position in index order. Both sides of each case are here.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "bench/EngineCases.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Table.h"

#include <sqlite3.h>

namespace vx::bench {

namespace {

// --- 5: a document list scrolled with three details following ----------------------------------

constexpr int kMasterSteps = 200;
// Both sides use this bound: readRows stops after it and the raw statements carry it as their
// LIMIT, so changing it here keeps the two amounts of work equal.
constexpr int kDetailRows = 20;  // what a detail grid shows

// A detail keeps its place while the master's link values stay the same (two documents of
// one address): like a grid showing the next document, it starts from its first record.
void readRows(db::Table& t, int n, std::vector<QVariant>& row, Result& res) {
    t.first();
    // The eof test covers a master with fewer than 20 details, or none at all: the loop then ends
    // early and adds only the rows that exist.
    for (int i = 0; i < n && !t.eof(); ++i) {
        readAll(t, row, res);
        t.next();
    }
}

// Moves one master cursor and reads three detail cursors that follow it through the shared
// DataSource. No detail is searched by hand here: docs->next() changes the link values, and each
// detail's first() in readRows then starts within the new master's records.
void masterDetailEngine(benchmark::State& state) {
    auto docs = openTable(bdb().documents);
    // The source is given a plain pointer to docs, and the details get a pointer to the source.
    // Locals are destroyed in reverse order, so with this order of declaration the details go
    // first, then the source, then the master.
    db::DataSource source(docs.get());
    auto positions = openTable(bdb().positions);
    // A second cursor on the same positions table, differing only in its index: it shows the same
    // document's rows in barcode order, which the byCode statement does on the raw side.
    auto barcodes = openTable(bdb().positions, QStringLiteral("BarcodeIdx"));
    auto keywords = openTable(bdb().keywords);
    positions->setMasterSource(&source);
    positions->setMasterFields(QStringLiteral("GruppeID;ID"));
    barcodes->setMasterSource(&source);
    barcodes->setMasterFields(QStringLiteral("GruppeID;ID"));
    keywords->setMasterSource(&source);
    // This link uses the address rather than the document key, so two documents in a row can share
    // it. That is the case in which the detail keeps its place and readRows has to go back to the
    // first record.
    keywords->setMasterFields(QStringLiteral("AdresseID"));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        docs->first();
        for (int i = 0; i < kMasterSteps; ++i) {
            // The step comes before the read, so the first document is never added: the round
            // shows documents 2 to 201. The raw side skips its first row for the same reason.
            docs->next();
            readAll(*docs, row, res);
            for (db::Table* d : {positions.get(), barcodes.get(), keywords.get()})
                readRows(*d, kDetailRows, row, res);
        }
        res.endIteration();
    }
    // An item is one master step together with its details, not one row read. The raw side counts
    // the same way, so the two rates can be compared.
    state.SetItemsProcessed(state.iterations() * kMasterSteps);
}

// Does the same by hand: documents come in windows of 64, and for each one three kept statements
// fetch the details. Rows are added in the engine's order, which is the document, its positions by
// key, its positions by barcode, then the keywords.
void masterDetailRaw(benchmark::State& state) {
    sqlite3* h = bdb().handle();
    const db::TableDef& b = bdb().documents;
    const db::TableDef& p = bdb().positions;
    const db::TableDef& k = bdb().keywords;
    // Pages by key instead of OFFSET: the row-value comparison continues right after the last
    // document used, in the same order as the ORDER BY. The comparison is strict, so a document is
    // not read again at the start of the next window.
    Stmt page(h, QStringLiteral("SELECT ") + selectColumns(b) +
                     QStringLiteral(" FROM main.\"%1\" WHERE (\"GruppeID\", \"ID\") > (?, ?) ORDER "
                                    "BY \"GruppeID\", \"ID\" LIMIT 64")
                         .arg(b.name));
    Stmt byKey(h,
               QStringLiteral("SELECT ") + selectColumns(p) +
                   QStringLiteral(" FROM main.\"%1\" WHERE \"BelegGruppeID\" = ? AND \"BelegID\" "
                                  "= ? ORDER BY \"ID\", \"ID2\" LIMIT %2")
                       .arg(p.name)
                       .arg(kDetailRows));
    Stmt byCode(h,
                QStringLiteral("SELECT ") + selectColumns(p) +
                    QStringLiteral(" FROM main.\"%1\" WHERE \"BelegGruppeID\" = ? AND \"BelegID\" "
                                   "= ? ORDER BY \"Barcode\" LIMIT %2")
                        .arg(p.name)
                        .arg(kDetailRows));
    Stmt words(h, QStringLiteral("SELECT ") + selectColumns(k) +
                      QStringLiteral(" FROM main.\"%1\" WHERE \"AdresseID\" = ? ORDER BY "
                                     "\"StichwortID\" LIMIT %2")
                          .arg(k.name)
                          .arg(kDetailRows));
    // The + 1 steps over one column that selectColumns puts ahead of the table's own fields.
    // refreshRaw adds that column, row[0], where its engine twin adds the bookmark's rid.
    const int group = b.fieldIndex(QStringLiteral("GruppeID")) + 1;
    const int id = b.fieldIndex(QStringLiteral("ID")) + 1;
    const int address = b.fieldIndex(QStringLiteral("AdresseID")) + 1;
    std::vector<std::vector<QVariant>> window;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        // Starting again from (0, 0) makes each round begin at the first document. It relies on
        // document keys sorting above (0, 0), since the page statement asks for strictly greater
        // ones.
        QVariant g = 0, d = 0;
        size_t at = 0;
        window.clear();
        // One more than the steps shown, because i == 0 is only passed over. With enough documents
        // the 201 rows take four windows, fetched at i = 0, 64, 128 and 192.
        for (int i = 0; i < kMasterSteps + 1; ++i) {
            // True at the start and whenever the window is used up. By then g and d hold the key
            // of the last document taken from it, which is where the next page has to begin.
            if (at >= window.size()) {
                window.clear();
                page.bind(1, g).bind(2, d);
                while (page.step()) {
                    window.emplace_back();
                    page.read(window.back());
                }
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so each statement in this loop is reset before its next bind.
                page.reset();
                at = 0;
                // An empty page means there are no documents past the last key. The break leaves
                // the step loop, and the round ends with fewer documents.
                if (window.empty())
                    break;
            }
            // A reference into the window, not a copy. It stays valid for this step because the
            // window is cleared only at the top of a later one.
            const std::vector<QVariant>& m = window[at++];
            // These two values serve twice, as the place where the next page starts and as the
            // link values for the position statements. They must be set before the continue below,
            // so that the skipped document counts as passed too.
            g = m[size_t(group)];
            d = m[size_t(id)];
            if (i == 0)
                continue;  // the cursor moves on from the first document before it shows one
            res.add(m);
            for (Stmt* q : {&byKey, &byCode}) {
                q->bind(1, g).bind(2, d);
                while (q->step()) {
                    q->read(row);
                    res.add(row);
                }
                q->reset();
            }
            words.bind(1, m[size_t(address)]);
            while (words.step()) {
                words.read(row);
                res.add(row);
            }
            words.reset();
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kMasterSteps);
}

// --- 7: record filters
// ----------------------------------------------------------------------------

// Articles whose stock less reservations exceeds 150: every article is looked at.
void articleFilterEngine(benchmark::State& state) {
    auto t = openTable(bdb().articles);
    // The fields are looked up by name once, and the filter reads them through these references.
    // While a record is being tested they have to give that record's values, which is why the
    // callback can ignore its table argument.
    db::Field& stock = t->fieldByName(QStringLiteral("Bestand"));
    db::Field& reserved = t->fieldByName(QStringLiteral("Reserviert"));
    // The comparison is strict: a stock of 200 with 40 reserved gives 160 and passes, while 200
    // with 50 gives exactly 150 and does not.
    t->setFilterRecord([&](db::Table&) { return stock.asFloat() - reserved.asFloat() > 150; });
    t->setFiltered(true);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        t->refresh();
        int n = 0;
        for (t->first(); !t->eof(); t->next()) {
            readAll(*t, row, res);
            ++n;
        }
        // The count goes in after the rows, as on the raw side, so both add the same sequence.
        res.add(n);
        res.endIteration();
    }
}

// The statement has no WHERE on purpose of comparison: every article is fetched and converted, and
// the test runs in C++, as it does in the engine's callback.
void articleFilterRaw(benchmark::State& state) {
    const db::TableDef& a = bdb().articles;
    Stmt q(bdb().handle(), QStringLiteral("SELECT ") + selectColumns(a) +
                               QStringLiteral(" FROM main.\"%1\" ORDER BY \"IDa\"").arg(a.name));
    const size_t stock = size_t(a.fieldIndex(QStringLiteral("Bestand")) + 1);
    const size_t reserved = size_t(a.fieldIndex(QStringLiteral("Reserviert")) + 1);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        int n = 0;
        while (q.step()) {
            q.read(row);
            // A null QVariant converts to 0, so an article without a reservation value is judged
            // by its stock alone.
            if (row[stock].toDouble() - row[reserved].toDouble() > 150) {
                res.add(row);
                ++n;
            }
        }
        q.reset();
        res.add(n);
        res.endIteration();
    }
}

// Addresses with keyword 5, first 40 in match-code order, against the same condition as EXISTS
// in SQL: the engine tests it in its statements (the condition given with the filter), or by a
// callback that looks the keyword up in a second cursor.
constexpr int kKeyword = 5;

// Shared body of the two keyword cases. The filter's result is the same either way; pushedDown
// decides whether the engine also gets the condition in a form it can put into its SQL, or has
// only the callback to go by.
void keywordFilterEngine(benchmark::State& state, bool pushedDown) {
    auto t = openTable(bdb().addresses, QStringLiteral("MatchCodeIdx"));
    auto words = openTable(bdb().keywords);
    db::Field& id = t->fieldByName(QStringLiteral("ID"));
    // Looks up the pair of address and keyword, so for address 17 it searches for (17, 5), and the
    // record passes if that key is found. The search moves the words cursor, which is why it is
    // separate from the one being filtered.
    db::Table::RecordFilter callback = [&](db::Table&) {
        return words->findKey({id.value(), kKeyword});
    };
    // The condition must say the same as the callback: a keyword row whose AdresseID equals this
    // record's ID and whose StichwortID is 5. If one is changed, change the other and the EXISTS
    // in keywordFilterRaw as well.
    if (pushedDown)
        t->setFilterRecord(callback, db::Table::RecordExists{{},
                                                             bdb().keywords.name,
                                                             QStringLiteral("AdresseID"),
                                                             QStringLiteral("ID"),
                                                             QStringLiteral("StichwortID"),
                                                             {kKeyword}});
    else
        t->setFilterRecord(callback);
    t->setFiltered(true);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        t->refresh();
        t->first();
        for (int i = 0; i < 40 && !t->eof(); ++i) {
            readAll(*t, row, res);
            t->next();
        }
        res.endIteration();
    }
}

void keywordConditionEngine(benchmark::State& state) {
    keywordFilterEngine(state, true);
}

void keywordCallbackEngine(benchmark::State& state) {
    keywordFilterEngine(state, false);
}

void keywordFilterRaw(benchmark::State& state) {
    const db::TableDef& a = bdb().addresses;
    // EXISTS yields an address once however many keyword rows match, and the ID settles the order
    // of equal match codes. DE_CI is not built into SQLite, so this can only be prepared on a
    // connection where that collation is registered.
    Stmt q(bdb().handle(),
           QStringLiteral("SELECT ") + selectColumns(a, QStringLiteral("a")) +
               QStringLiteral(" FROM main.\"%1\" a WHERE EXISTS (SELECT 1 FROM main.\"%2\" k "
                              "WHERE k.\"AdresseID\" = a.\"ID\" AND k.\"StichwortID\" = ?) ORDER "
                              "BY a.\"MatchCode\" COLLATE DE_CI, a.\"ID\" LIMIT 40")
                   .arg(a.name, bdb().keywords.name));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        q.bind(1, kKeyword);
        while (q.step()) {
            q.read(row);
            res.add(row);
        }
        q.reset();
        res.endIteration();
    }
}

// The callback's twin: addresses read in match-code order a window at a time, each tested by
// a kept statement looking its keyword up, until 40 pass.
void keywordCallbackRaw(benchmark::State& state) {
    const db::TableDef& a = bdb().addresses;
    const QString order = QStringLiteral(" ORDER BY \"MatchCode\" COLLATE DE_CI, \"ID\" LIMIT 64");
    Stmt first(bdb().handle(), QStringLiteral("SELECT ") + selectColumns(a) +
                                   QStringLiteral(" FROM main.\"%1\"").arg(a.name) + order);
    // The comparison names the same collation as the ORDER BY. If they differed, a window could
    // start at a place that does not follow the last row read, and addresses would be left out or
    // read twice.
    Stmt after(bdb().handle(),
               QStringLiteral("SELECT ") + selectColumns(a) +
                   QStringLiteral(" FROM main.\"%1\" WHERE (\"MatchCode\" COLLATE DE_CI, \"ID\") > "
                                  "(?, ?)")
                       .arg(a.name) +
                   order);
    Stmt has(bdb().handle(), QStringLiteral("SELECT 1 FROM main.\"%1\" WHERE \"AdresseID\" = ? "
                                            "AND \"StichwortID\" = ? LIMIT 1")
                                 .arg(bdb().keywords.name));
    const size_t id = size_t(a.fieldIndex(QStringLiteral("ID")) + 1);
    const size_t code = size_t(a.fieldIndex(QStringLiteral("MatchCode")) + 1);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        int shown = 0;
        Stmt* q = &first;
        while (shown < 40) {
            int got = 0;
            // The count is tested before the step, so no further row is fetched once the fortieth
            // match is found.
            while (shown < 40 && q->step()) {
                q->read(row);
                // Counts rows read, not matches, because the test for a short window below is
                // about how much the statement delivered.
                ++got;
                has.bind(1, row[id]).bind(2, kKeyword);
                const bool match = has.step();
                has.reset();
                if (match) {
                    res.add(row);
                    ++shown;
                }
            }
            q->reset();
            // Fewer than 64 rows means that the table ended or the fortieth match came inside the
            // window; with that match at row 30, got is 30. If it falls on row 64 exactly, the
            // outer condition ends the loop instead.
            if (got < 64)
                break;
            // The row still holds the last address read, whether it matched or not, so the next
            // window continues after it. The reset above has to come first, since from the second
            // window on q is this same statement.
            after.bind(1, row[code]).bind(2, row[id]);
            q = &after;
        }
        res.endIteration();
    }
}

// --- 16: a window of 40 positions with a calculated and a lookup field ----------------------

// `stale`: before each round another connection saves an article, as another workstation
// would, so that the window and its lookups must be read again. Without it the case measures
// the cursor's caches (for information).
void calcLookupEngine(benchmark::State& state, bool stale) {
    // Declared before the positions table because the lookup field is set up on this cursor; it is
    // therefore destroyed after the table that uses it.
    auto articles = openTable(bdb().articles);
    // Set up step by step instead of through openTable, so that the two extra fields and the
    // calculation callback are in place before open().
    db::Table t(bdb().db());
    t.setTableName(bdb().positions.name);
    t.addCalculatedField(QStringLiteral("Gesamt"), db::FieldType::Float);
    t.addLookupField(QStringLiteral("ArtikelBestand"), db::FieldType::Float, 0,
                     lookupOf(*articles, QStringLiteral("ArtikelIDa"), QStringLiteral("IDa"),
                              QStringLiteral("Bestand")));
    // Computes quantity times price for the record passed in: 3 at 2.5 gives 7.5. It works on the
    // parameter p and captures nothing.
    t.onCalcFields = [](db::Table& p) {
        p.fieldByName(QStringLiteral("Gesamt"))
            .setValue(p.fieldByName(QStringLiteral("Menge")).asFloat() *
                      p.fieldByName(QStringLiteral("EinzelPreis")).asFloat());
    };
    t.open();
    std::optional<OtherWriter> other;
    if (stale)
        other.emplace();
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        if (other) {
            // The other connection's save is kept out of the measured time; what is measured is
            // the rereading it causes.
            state.PauseTiming();
            other->touch();
            state.ResumeTiming();
        }
        t.refresh();
        t.first();
        for (int i = 0; i < 40 && !t.eof(); ++i) {
            readAll(t, row, res);
            t.next();
        }
        res.endIteration();
    }
}

void calcLookupRaw(benchmark::State& state, bool stale) {
    const db::TableDef& p = bdb().positions;
    // The join takes the place of the lookup field. As a LEFT JOIN it keeps a position whose
    // article is not found, with a null stock, so such a position still counts towards the 40.
    Stmt q(bdb().handle(),
           QStringLiteral("SELECT ") + selectColumns(p, QStringLiteral("p")) +
               QStringLiteral(", a.\"Bestand\" FROM main.\"%1\" p LEFT JOIN main.\"%2\" a ON "
                              "a.\"IDa\" = p.\"ArtikelIDa\" ORDER BY p.\"BelegGruppeID\", "
                              "p.\"BelegID\", p.\"ID\", p.\"ID2\" LIMIT 40")
                   .arg(p.name, bdb().articles.name));
    const size_t menge = size_t(p.fieldIndex(QStringLiteral("Menge")) + 1);
    const size_t preis = size_t(p.fieldIndex(QStringLiteral("EinzelPreis")) + 1);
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
        while (q.step()) {
            q.read(row);
            // The calculated field comes before the lookup field, as the cursor lists them.
            const QVariant bestand = row.back();
            // The last slot is overwritten with the total and the stock is put back behind it:
            // with stock 12 and 3 at 2.5, the end goes from [12] to [7.5, 12]. The row is now one
            // longer than the statement's columns, so the next read has to set its size anew for
            // row.back() to be the stock again.
            row.back() = row[menge].toDouble() * row[preis].toDouble();
            row.push_back(bestand);
            res.add(row);
        }
        q.reset();
        res.endIteration();
    }
}

// --- 2: every position once in index order (also the memory check) ------------------------

void scanEngine(benchmark::State& state) {
    auto t = openTable(bdb().positions, QStringLiteral("BarcodeIdx"));
    const db::Field& code = t->fieldByName(QStringLiteral("Barcode"));
    // Created after the table is open and reported after the last round, so it spans the scans and
    // not the opening.
    const ResidentGrowth memory;
    Result res(state);
    for (auto _ : state) {
        // The scan adds a count and a sum instead of the rows. A skipped or repeated position
        // shows in the count, and both totals are 64 bits wide so that adding up many barcodes has
        // room.
        qint64 n = 0, sum = 0;
        for (t->first(); !t->eof(); t->next()) {
            ++n;
            sum += code.asInteger();
        }
        res.add(n);
        res.add(sum);
        res.endIteration();
    }
    memory.report(state);
    state.SetItemsProcessed(state.iterations() * sizes().positions);
}

// Reads the table in windows of 64 through one reused row, so its memory does not grow with the
// number of positions. Each window continues after the last key of the one before.
void scanRaw(benchmark::State& state) {
    const db::TableDef& p = bdb().positions;
    Stmt first(bdb().handle(), QStringLiteral("SELECT ") + selectColumns(p) +
                                   QStringLiteral(" FROM main.\"%1\" ORDER BY \"BelegGruppeID\", "
                                                  "\"BelegID\", \"Barcode\" LIMIT 64")
                                       .arg(p.name));
    // The strict comparison needs the three values to be unique together and not null. If rows 64
    // and 65 shared them, the second would not be greater than the first and would be missed.
    Stmt after(bdb().handle(),
               QStringLiteral("SELECT ") + selectColumns(p) +
                   QStringLiteral(" FROM main.\"%1\" WHERE (\"BelegGruppeID\", \"BelegID\", "
                                  "\"Barcode\") > (?, ?, ?) ORDER BY \"BelegGruppeID\", "
                                  "\"BelegID\", \"Barcode\" LIMIT 64")
                       .arg(p.name));
    const size_t g = size_t(p.fieldIndex(QStringLiteral("BelegGruppeID")) + 1);
    const size_t d = size_t(p.fieldIndex(QStringLiteral("BelegID")) + 1);
    const size_t c = size_t(p.fieldIndex(QStringLiteral("Barcode")) + 1);
    std::vector<QVariant> row;
    const ResidentGrowth memory;
    Result res(state);
    for (auto _ : state) {
        qint64 n = 0, sum = 0;
        Stmt* q = &first;
        for (;;) {
            int got = 0;
            while (q->step()) {
                q->read(row);
                sum += row[c].toLongLong();
                ++got;
            }
            q->reset();
            n += got;
            // A short window is the last one. With exactly 128 positions the third window returns
            // nothing, got is 0, and the loop ends without using the row left over from before.
            if (got < 64)
                break;
            after.bind(1, row[g]).bind(2, row[d]).bind(3, row[c]);
            q = &after;
        }
        res.add(n);
        res.add(sum);
        res.endIteration();
    }
    memory.report(state);
    state.SetItemsProcessed(state.iterations() * sizes().positions);
}

// --- 17: another connection saves; five cursors on the table see it ---------------------------

constexpr int kCursors = 5;

// Five cursors stand on the first article while another connection saves a new stock. The time
// covers each cursor's refresh and the reading of its record.
void refreshEngine(benchmark::State& state) {
    std::vector<std::unique_ptr<db::Table>> cursors;
    for (int i = 0; i < kCursors; ++i) {
        cursors.push_back(openTable(bdb().articles));
        cursors.back()->first();
    }
    OtherWriter other;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        const double v = freshValue();
        other.save(v);
        state.ResumeTiming();
        for (auto& c : cursors) {
            c->refresh();
            // The whole record is read but not added to the result. Only the rid and whether the
            // stock equals v go in, so the result shows that the save was seen without depending
            // on the number saved.
            readAll(*c, row);
            res.add(c->bookmark().rid);
            res.add(c->fieldByName(QStringLiteral("Bestand")).asFloat() == v);
        }
        res.endIteration();
    }
}

void refreshRaw(benchmark::State& state) {
    const db::TableDef& a = bdb().articles;
    // SQLite changes this value when another connection has committed to the database. It is asked
    // once a round for the five rereads together.
    Stmt version(bdb().handle(), QStringLiteral("PRAGMA main.data_version"));
    Stmt reread(bdb().handle(),
                QStringLiteral("SELECT ") + selectColumns(a) +
                    QStringLiteral(" FROM main.\"%1\" WHERE \"IDa\" = ?").arg(a.name));
    OtherWriter other;
    std::vector<QVariant> row;
    const size_t bestand = size_t(a.fieldIndex(QStringLiteral("Bestand")) + 1);
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        const double v = freshValue();
        other.save(v);
        state.ResumeTiming();
        version.step();
        // The value decides nothing here, so DoNotOptimize keeps the compiler from dropping the
        // read. The rereads below run in any case.
        benchmark::DoNotOptimize(sqlite3_column_int64(version.get(), 0));
        version.reset();
        for (int i = 0; i < kCursors; ++i) {
            // This has to be the article on which the engine's cursors stand after first(), and
            // the one that the other connection saves; otherwise the two sides would add different
            // results.
            reread.bind(1, QString::fromStdString(articleNumber(1)));
            if (reread.step()) {
                reread.read(row);
                res.add(row[0]);
                res.add(row[bestand].toDouble() == v);
            }
            // A SELECT that is stepped but not reset keeps its read transaction open. Ending it
            // here lets the next round's save go ahead and its result be seen.
            reread.reset();
        }
        res.endIteration();
    }
}

}  // namespace

// Lists both sides under the same names and in the same order, then registers them as pairs. A new
// case needs an entry in each list. The lambdas fix the stale argument, since a case is called
// with the state alone.
void registerViewCases() {
    using benchmark::kMillisecond;
    const std::vector<CaseSide> engine = {
        {"05_master_detail", masterDetailEngine, kMillisecond},
        {"07_article_filter", articleFilterEngine, kMillisecond},
        {"07_keyword_filter", keywordConditionEngine, kMillisecond},
        {"07_keyword_callback", keywordCallbackEngine, kMillisecond},
        {"16_calc_lookup", [](benchmark::State& s) { calcLookupEngine(s, true); }},
        {"16_calc_lookup_cached", [](benchmark::State& s) { calcLookupEngine(s, false); }},
        {"02_scan_all", scanEngine, kMillisecond, 1},
        {"17_refresh_five", refreshEngine},
    };
    const std::vector<CaseSide> raw = {
        {"05_master_detail", masterDetailRaw, kMillisecond},
        {"07_article_filter", articleFilterRaw, kMillisecond},
        {"07_keyword_filter", keywordFilterRaw, kMillisecond},
        {"07_keyword_callback", keywordCallbackRaw, kMillisecond},
        {"16_calc_lookup", [](benchmark::State& s) { calcLookupRaw(s, true); }},
        {"16_calc_lookup_cached", [](benchmark::State& s) { calcLookupRaw(s, false); }},
        {"02_scan_all", scanRaw, kMillisecond, 1},
        {"17_refresh_five", refreshRaw},
    };
    registerPairs(engine, raw);
}

}  // namespace vx::bench
