// The knowledge base shared by the clients: 20,000 entries, each with eight keywords drawn from
// 3,000 words (some longer than the index keeps, some twice in a line, runs of blanks between).
// The rebuild starts from a wrong index each round, set outside the measured time; the raw twin
// reads the entries and inserts every keyword with one prepared statement in one transaction.
// Both sides' rows are compared.

#include "bench/KnowledgeCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "calendar/knowledge/KnowledgeTexts.h"
#include "calendar/knowledge/TDatenModulKnowledgeBase.h"
#include "core/datamodule/OptionalModules.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Table.h"

#include <sqlite3.h>

namespace vx::bench {

namespace {

using calendar::knowledge::TDatenModulKnowledgeBase;

// Measures the keyword index rebuild of the knowledge base, once as a job started through the
// batch runner and once as plain SQL. This singleton owns the client database, fills the entries
// when first asked for and hands out the module, the handle and the SQL names of the two tables.
// Every round of either side first calls falscherIndex(), then rebuilds the same index table.
// After the loop indexDigest() reads that table in key order, so the value stored is that of the
// last rebuild.
class KnowledgeDaten {
public:
    static KnowledgeDaten& instance() {
        static KnowledgeDaten data;
        return data;
    }
    TDatenModulKnowledgeBase& modul() { return *modul_; }
    sqlite3* handle() const { return client_.handle(); }
    QString eintraege() const { return client_.sqlName(&modul_->TKnowledgeBase); }
    QString index() const { return client_.sqlName(&modul_->TKnowledgeBaseIndex); }

    // A wrong index before every rebuild.
    void falscherIndex() {
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(index()));
        // The row sits at entry 1, number 1, where that entry's first keyword belongs, and 'alt'
        // is no generated word; a rebuild has to clear the table to reach the right digest.
        exec(handle(), QStringLiteral("INSERT INTO %1 (\"ID\", \"LfdNr\", \"Suchtext\") "
                                      "VALUES (1, 1, 'alt')")
                           .arg(index()));
        // The index was changed past the table object, which must not go on with the rows it held
        // before.
        modul_->TKnowledgeBaseIndex.refresh();
    }

private:
    KnowledgeDaten() : client_("KnowledgeBase=1"), modules_(client_.dm()) {
        // The module has to exist before fill(), which asks it for the table name; the pointer is
        // not owned here.
        modul_ = calendar::knowledge::CheckDMKnowledgeBase(modules_);
        fill();
        modul_->TKnowledgeBase.refresh();
    }

    void fill() {
        sqlite3* h = handle();
        const int anzahl = scaledRows(20'000, 300);
        // A single transaction spares a commit for every entry.
        exec(h, QStringLiteral("BEGIN"));
        Stmt eintrag(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"SuchCode\", \"Headline\", "
                                       "\"Schlagworte\", \"Archiv\", \"Abgeheftet\") VALUES "
                                       "(?1, ?2, ?3, ?4, 0, 0)")
                            .arg(eintraege()));
        Random r(123);
        for (int i = 1; i <= anzahl; ++i) {
            QStringList woerter;
            for (int w = 0; w < 8; ++w) {
                // Numbers divisible by 50 (0, 50, 100 and so on) give the long word, the others a
                // short one: 150 becomes Netzwerkkonfiguration150, 151 becomes Wort151.
                const int n = r.below(3000);
                woerter << (n % 50 == 0 ? QStringLiteral("Netzwerkkonfiguration%1").arg(n)
                                        : QStringLiteral("Wort%1").arg(n));
            }
            // Every seventh entry joins its words with two blanks. Splitting those yields empty
            // parts, which must be skipped without using up a running number.
            eintrag.bind(1, i)
                .bind(2, QStringLiteral("CODE%1").arg(i % 40))
                .bind(3, QStringLiteral("Eintrag %1").arg(i))
                .bind(4, woerter.join(i % 7 == 0 ? QStringLiteral("  ") : QStringLiteral(" ")));
            eintrag.step();
            // Needed before the next entry's values can be bound.
            eintrag.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    // modules_ is built from client_, so client_ has to be declared before it.
    BenchClient client_;
    core::OptionalModules modules_;
    TDatenModulKnowledgeBase* modul_ = nullptr;
};

KnowledgeDaten& daten() {
    return KnowledgeDaten::instance();
}

quint64 indexDigest() {
    KnowledgeDaten& d = daten();
    return digestOf(d.handle(), QStringLiteral("SELECT \"ID\", \"LfdNr\", \"Suchtext\" FROM %1 "
                                               "ORDER BY \"ID\", \"LfdNr\"")
                                    .arg(d.index()));
}

void indexEngine(benchmark::State& state) {
    KnowledgeDaten& d = daten();
    QuietDialogs still;
    batch::ActionRegistry registry;
    // Registered once, outside the measured time. The lambda may hold d by reference because the
    // singleton outlives the registry.
    calendar::knowledge::registerKnowledgeBaseJob(registry, [&d] { return &d.modul(); });
    // The measured run has no logged-in employee to check.
    batch::RunnerHooks hooks;
    hooks.employeeExists = [](int) { return true; };
    for (auto _ : state) {
        state.PauseTiming();
        d.falscherIndex();
        state.ResumeTiming();
        // A new runner each round, so no job state carries over from the round before.
        batch::BatchRunner runner(registry, hooks);
        if (!runner.SetAktion(qint16(calendar::knowledge::kAktionSchlagwortIndex))) {
            state.SkipWithError("job 123 is not there");
            // A ranged loop over the state goes on after SkipWithError, so the break is what ends
            // the run.
            break;
        }
        runner.Execute();
        if (!runner.state().JobOk) {
            state.SkipWithError("the rebuild failed");
            break;
        }
    }
    Result res(state);
    res.set(indexDigest());
}

void indexRaw(benchmark::State& state) {
    KnowledgeDaten& d = daten();
    sqlite3* h = d.handle();
    for (auto _ : state) {
        state.PauseTiming();
        d.falscherIndex();
        state.ResumeTiming();
        // The write lock is taken at once, and the delete and all inserts are committed together.
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        exec(h, QStringLiteral("DELETE FROM %1").arg(d.index()));
        Stmt lesen(h, QStringLiteral("SELECT \"ID\", \"Schlagworte\" FROM %1 ORDER BY \"ID\"")
                          .arg(d.eintraege()));
        Stmt schreiben(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"LfdNr\", \"Suchtext\") "
                                         "VALUES (?1, ?2, ?3)")
                              .arg(d.index()));
        std::vector<QVariant> row;
        while (lesen.step()) {
            lesen.read(row);
            // Counts within one entry only and rises just for real words: "Wort3  Wort8" with two
            // blanks gives 1 and 2, without a gap.
            int lfdNr = 0;
            for (const QString& wort : row[1].toString().split(u' ', Qt::SkipEmptyParts)) {
                // Cuts with the knowledge base's own length constant rather than a number of its
                // own, so a change of that constant reaches this side too.
                schreiben.bind(1, row[0])
                    .bind(2, ++lfdNr)
                    .bind(3, wort.left(calendar::knowledge::kSuchtextLaenge));
                schreiben.step();
                schreiben.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
    }
    // Taken after the loop, outside the measured rounds.
    Result res(state);
    res.set(indexDigest());
}

}  // namespace

void prepareKnowledgeData() {
    daten();
}

void registerKnowledgeCases() {
    using benchmark::kMillisecond;
    registerPairs({{"97_knowledge_index_rebuild", indexEngine, kMillisecond}},
                  {{"97_knowledge_index_rebuild", indexRaw, kMillisecond}});
}

}  // namespace vx::bench
