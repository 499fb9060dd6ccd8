// The address list narrowed by a keyword and shown in mark mode. Each raw twin reads whole
// records as the cursor does, through the same collation and indexes.

#include "addresses/keywords/KeywordJobs.h"
#include "addresses/marks/TDatenModulMark.h"
#include "bench/AddressData.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/ToolsGlobals.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QDate>

namespace vx::bench {

void registerAddressSelectionCases();
void prepareAddressSelectionData();

namespace {

constexpr int kAddressSelectionCasesGridRows = 40;
// The keyword of every tenth address (20,000 of 200,000) and one of every seventh beside it.
constexpr int kKeyword = 7;
constexpr int kOtherKeyword = 3;

int addressSelectionCasesPages() {
    return sizes().quick ? 3 : 25;
}

// Addresses of the keyword job: each assignment is a save of its own, so the quick pass keeps
// them few.
int jobAddresses() {
    return sizes().quick ? 200 : sizes().addresses;
}

// The keyword assignments and an employee's marks (every 50th address itself, every 75th by
// two contact persons), made once beside the addresses.
struct SelectionData {
    db::TableDef links, marks;

    static const SelectionData& instance() {
        static const SelectionData data;
        return data;
    }

private:
    SelectionData() : links(layout("AdresseStichworte")), marks(layout("Mark")) {
        // Employee 1's marks.
        marks.name = marks.name.arg(1);
        db::Database& db = adb().db();
        for (const db::TableDef* def : {&links, &marks})
            db.createTable(db.mainFolder(), *def);
        sqlite3* h = adb().handle();
        Stmt link(h, QStringLiteral("INSERT INTO main.\"%1\" (\"AdresseID\", \"StichwortID\") "
                                    "VALUES (?, ?)")
                         .arg(links.name));
        Stmt mark(h, QStringLiteral("INSERT INTO main.\"%1\" (\"AdresseID\", "
                                    "\"AnsprechpartnerID\", \"Name\") VALUES (?, ?, 'Name')")
                         .arg(marks.name));
        exec(h, QStringLiteral("BEGIN"));
        const auto insert = [](Stmt& st, int a, const QVariant& b) {
            st.bind(1, a).bind(2, b);
            st.step();
            st.reset();
        };
        for (int id = 1; id <= sizes().addresses; ++id) {
            if (id % 10 == 0)
                insert(link, id, kKeyword);
            if (id % 7 == 0)
                insert(link, id, kOtherKeyword);
            if (id % 50 == 0) {
                insert(mark, id, QVariant());
            } else if (id % 75 == 0) {
                insert(mark, id, 2 * id);
                insert(mark, id, 2 * id + 1);
            }
        }
        exec(h, QStringLiteral("COMMIT"));
    }
};

const SelectionData& sel() {
    return SelectionData::instance();
}

std::unique_ptr<db::Table> addressSelectionCasesOpen(const db::TableDef& def,
                                                     const QString& index = {}) {
    auto t = std::make_unique<db::Table>(adb().db());
    t->setTableName(def.name);
    t->open();
    if (!index.isEmpty())
        t->setIndexName(index);
    return t;
}

// Pages of the list in name order from `where` on, with `extra` columns after the record's, as
// the raw twins read them.
void rawPages(benchmark::State& state, const QString& extra, const QString& where) {
    const db::TableDef& a = adb().adressen;
    const QString select = QStringLiteral("SELECT ") + selectColumns(a) + extra +
                           QStringLiteral(" FROM main.\"%1\"").arg(a.name);
    const QString order = QStringLiteral(" ORDER BY \"Name1\" COLLATE DE_CI, \"ID\" LIMIT %1")
                              .arg(kAddressSelectionCasesGridRows);
    const QString next = where.isEmpty() ? QStringLiteral(" WHERE ") : where + u" AND ";
    Stmt first(adb().handle(), select + where + order);
    Stmt after(
        adb().handle(),
        select + next + QStringLiteral("(\"Name1\" COLLATE DE_CI, \"ID\") > (?, ?)") + order);
    const std::vector<size_t> keys = {size_t(a.fieldIndex(QStringLiteral("Name1")) + 1),
                                      size_t(a.fieldIndex(QStringLiteral("ID")) + 1)};
    const int rows = addressSelectionCasesPages() * kAddressSelectionCasesGridRows;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        walkPages(first, after, keys, rows, row, res);
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// --- 36: the list filtered by a keyword of 20,000 addresses, paged in name order -------------

void keywordPageEngine(benchmark::State& state) {
    const db::TableDef& links = sel().links;
    const int rows = addressSelectionCasesPages() * kAddressSelectionCasesGridRows;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        auto t = addressSelectionCasesOpen(adb().adressen, QStringLiteral("NameIdx"));
        // As the keyword page sets it: the engine tests the assignment in its statements.
        t->setFilterRecord({}, db::Table::RecordExists{{},
                                                       links.name,
                                                       QStringLiteral("AdresseID"),
                                                       QStringLiteral("ID"),
                                                       QStringLiteral("StichwortID"),
                                                       {kKeyword}});
        t->setFiltered(true);
        t->first();
        for (int i = 0; i < rows && !t->eof(); ++i) {
            readAll(*t, row, res);
            t->next();
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void keywordPageRaw(benchmark::State& state) {
    const QString where = QStringLiteral(
                              " WHERE EXISTS (SELECT 1 FROM main.\"%1\" s WHERE s.\"AdresseID\" = "
                              "main.\"%2\".\"ID\" AND s.\"StichwortID\" = %3)")
                              .arg(sel().links.name, adb().adressen.name)
                              .arg(kKeyword);
    rawPages(state, {}, where);
}

// --- 37: job 10, a keyword given to every address ----------------------------------------

// Client 1 of a program folder of its own with the addresses (number and name only, which is
// all the job reads) and no keyword assignments.
class KeywordJobData {
public:
    static KeywordJobData& instance() {
        static KeywordJobData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString links() { return client_.sqlName(client_.dm().TAdresseStichworteLink); }
    QString adressen() { return client_.sqlName(client_.dm().TAdressen); }
    // Takes the job's assignments away again, outside the times.
    void clear() {
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(links()));
        dm().TAdressen->refresh();
        dm().TAdresseStichworteLink->refresh();
    }
    quint64 digest() {
        return digestOf(handle(),
                        QStringLiteral("SELECT \"AdresseID\", \"StichwortID\", "
                                       "\"ErfasstBenutzerID\", \"ErfasstDatum\" FROM %1 ORDER BY "
                                       "\"AdresseID\", \"StichwortID\"")
                            .arg(links()));
    }

private:
    KeywordJobData() : client_({}) {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\", \"MatchCode\") VALUES "
                                 "(?, ?, ?)")
                      .arg(adressen()));
        for (int id = 1; id <= jobAddresses(); ++id) {
            a.bind(1, id).bind(2, QStringLiteral("Adresse %1").arg(id));
            a.bind(3, QString::fromStdString(matchCode(id)));
            a.step();
            a.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        dm().TAdressen->refresh();
    }
    BenchClient client_;
};

void keywordJobEngine(benchmark::State& state) {
    KeywordJobData& d = KeywordJobData::instance();
    batch::BatchRunner runner;
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        runner.state().resetForStart();
        state.ResumeTiming();
        addresses::AllenAdressenZuweisen(runner, d.dm(), kKeyword);
    }
    Result(state).set(d.digest());
    state.SetItemsProcessed(state.iterations() * jobAddresses());
}

// The same look-up and insert per address with the same entry stamp, by hand in one
// transaction.
void keywordJobRaw(benchmark::State& state) {
    KeywordJobData& d = KeywordJobData::instance();
    sqlite3* h = d.handle();
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        state.ResumeTiming();
        Stmt all(h, QStringLiteral("SELECT \"ID\" FROM %1 ORDER BY \"ID\"").arg(d.adressen()));
        Stmt has(h, QStringLiteral("SELECT 1 FROM %1 WHERE \"AdresseID\" = ? AND "
                                   "\"StichwortID\" = ?")
                        .arg(d.links()));
        Stmt add(h, QStringLiteral("INSERT INTO %1 (\"AdresseID\", \"StichwortID\", "
                                   "\"ErfasstBenutzerID\", \"ErfasstDatum\") VALUES (?, ?, ?, ?)")
                        .arg(d.links()));
        const int user = core::toolsGlobals().CurrentUserID;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        std::vector<QVariant> row;
        exec(h, QStringLiteral("BEGIN"));
        while (all.step()) {
            all.read(row);
            has.bind(1, row[0]).bind(2, kKeyword);
            const bool found = has.step();
            has.reset();
            if (!found) {
                add.bind(1, row[0]).bind(2, kKeyword).bind(3, user);
                add.bind(4, today);
                add.step();
                add.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
    }
    Result(state).set(d.digest());
    state.SetItemsProcessed(state.iterations() * jobAddresses());
}

// --- 38: the list in mark mode: each row's mark looked up in the employee's marks ------------

void markPageEngine(benchmark::State& state) {
    const int rows = addressSelectionCasesPages() * kAddressSelectionCasesGridRows;
    std::vector<QVariant> row;
    Result res(state);
    auto marks = addressSelectionCasesOpen(sel().marks);
    for (auto _ : state) {
        auto t = addressSelectionCasesOpen(adb().adressen, QStringLiteral("NameIdx"));
        t->first();
        for (int i = 0; i < rows && !t->eof(); ++i) {
            readAll(*t, row, res);
            res.add(QVariant(addresses::addressMarkIn(
                *marks, t->fieldByName(QStringLiteral("ID")).asInteger())));
            t->next();
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void markPageRaw(benchmark::State& state) {
    // The first mark of the address in key order tells: an empty contact person is the
    // address's own mark.
    const QString mark =
        QStringLiteral(
            ", COALESCE((SELECT CASE WHEN m.\"AnsprechpartnerID\" IS NULL THEN 1 "
            "ELSE 2 END FROM main.\"%1\" m WHERE m.\"AdresseID\" = main.\"%2\".\"ID\" "
            "ORDER BY m.\"AnsprechpartnerID\" LIMIT 1), 0)")
            .arg(sel().marks.name, adb().adressen.name);
    rawPages(state, mark, {});
}

}  // namespace

void prepareAddressSelectionData() {
    sel();
    KeywordJobData::instance();
}

void registerAddressSelectionCases() {
    using benchmark::kMillisecond;
    registerPairs({{"36_keyword_page", keywordPageEngine, kMillisecond},
                   {"37_keyword_job", keywordJobEngine, kMillisecond, 1},
                   {"38_mark_page", markPageEngine, kMillisecond}},
                  {{"36_keyword_page", keywordPageRaw, kMillisecond},
                   {"37_keyword_job", keywordJobRaw, kMillisecond, 1},
                   {"38_mark_page", markPageRaw, kMillisecond}});
}

}  // namespace vx::bench
