// Job 100 computing every article's net and gross price by its scheme, rounded by the rounding
// table, against a twin that reads the articles and schemes by plain SQLite, locks each article
// in a lock table of its own, computes in C++ and updates in the job's commit groups.

#include "bench/PriceJobCases.h"

#include "articles/ArticleRules.h"
#include "articles/mass/ArtikelPreisBerechnung.h"
#include "articles/mass/PreisRundung.h"
#include "articles/mass/PreisermittlungJob.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/OwnCursor.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <QDir>
#include <QHash>
#include <algorithm>
#include <memory>

namespace vx::bench {

namespace {

// Times the sales-price job against a hand-written SQL version over one shared set of articles.
// PriceData, built at first use, owns the client, writes the VAT row, schemes and articles, and
// wires the batch runner that jobEngine drives. runRaw reads the same rows, computes in C++ and
// updates in commit groups; jobRaw and jobRawUnlocked differ in whether they hand it a lock store.
// Both sides end with pricesDigest over the same two price columns, so their results can be
// compared.
constexpr int kSchemes = 4;
// The calculator in PriceData and the twin in runRaw both prepare their rounding from these bands.
// They must keep using the same bands and decimals, or the two digests part.
const std::vector<articles::RundungsBand> kBands = {{10.0, 1.0, 0.95, 5.0},
                                                    {100.0, 5.0, 4.90, std::nullopt}};

class PriceData {
public:
    static PriceData& instance() {
        static PriceData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sqlName(const db::Table* t) const { return client_.sqlName(t); }
    int articles() const { return scaledRows(20'000, 200); }
    articles::ArtikelPreisRechner& rechner() { return *rechner_; }
    batch::BatchRunner& runner() { return *runner_; }
    db::Table& schemen() { return core::ownCursor(schemen_, *dm().TPreisfindung); }

private:
    // The order matters: the rules need the open client, the calculator needs the rules' elements,
    // and the registered action uses the calculator at each run. fill() comes after install(), so
    // the rows it posts through the tables are written with the rules already in place.
    PriceData() : client_("") {
        rules_ = std::make_unique<articles::ArticleRules>(client_.dm());
        rules_->install();
        fill();
        rechner_ = std::make_unique<articles::ArtikelPreisRechner>(dm(), *dm().TArtikel,
                                                                   rules_->elements());
        articles::PreisfindungLauf& l = rechner_->lauf;
        l.preisDatum = core::Clock::today();
        l.rundung = {true, false, true, true};
        rechner_->rundung.RundungVorbereiten(kBands, dm().Mandant.NachKommaPreis, true);
        runner_ = std::make_unique<batch::BatchRunner>(registry_, hooks_);
        // Accepts whatever employee number is asked for, because fill() writes no employee rows.
        hooks_.employeeExists = [](int) { return true; };
        // The action captures this and reads rechner_ and schemen() when it runs, so the object
        // must stay where it is. The static instance guarantees that.
        registry_.add(articles::kAktionArtikelPreisermittlung,
                      batch::actionOwner(articles::kAktionArtikelPreisermittlung),
                      [this](batch::JobContext& job) {
                          articles::ArtikelPreisermittlung(job, *rechner_, schemen());
                      });
    }

    void fill() {
        db::Table& mwst = *dm().TMwStSaetze;
        // A VAT row with key 1 that already exists is kept as it is; the 19 percent row is added
        // just when there is none. The twin therefore reads its rate from the table and does not
        // assume 19.
        if (!mwst.findKey({1})) {
            mwst.append();
            mwst.fieldByName(QStringLiteral("ID")).setValue(1);
            mwst.fieldByName(QStringLiteral("MwStSatzAlt")).setValue(19.0);
            mwst.post();
        }
        db::Table& s = *dm().TPreisfindung;
        for (int k = 0; k < kSchemes; ++k) {
            s.append();
            s.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("S%1").arg(k));
            s.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Schema"));
            s.fieldByName(QStringLiteral("BasisNetto")).setValue(1);
            // The four schemes S0 to S3 get net factors 1.2, 1.3, 1.4 and 1.5, so an article
            // priced by the wrong scheme shows up in the digest.
            s.fieldByName(QStringLiteral("FaktorNetto")).setValue(1.2 + 0.1 * k);
            s.fieldByName(QStringLiteral("BetragNetto")).setValue(0.5);
            s.fieldByName(QStringLiteral("BasisBrutto")).setValue(3);
            s.fieldByName(QStringLiteral("FaktorBrutto")).setValue(1.0);
            s.post();
        }
        sqlite3* h = handle();
        // One transaction around the bulk insert spares SQLite a commit per article.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"SuchBegriff\", "
                                 "\"WaehrungIDa\", \"SpracheIDa\", \"MwStSatzID\", \"ArtikelTyp\", "
                                 "\"PreisEinheit\", \"VerpackungsEinheit\", \"RabattFaehig\", "
                                 "\"SkontoFaehig\", \"EKNetto\", \"PreisFindungIDa\") VALUES (?, "
                                 "'Artikeltext', ?, 'EUR', 'DE', 1, 2, 1, 1, 1, 1, ?, ?)")
                      .arg(sqlName(dm().TArtikel)));
        // Purchase prices run from 2.37 to 61.37 and repeat every 60 articles, while the scheme
        // changes with each article. Taking i modulo kSchemes keeps every key within the schemes
        // written above.
        for (int i = 0; i < articles(); ++i) {
            // Six padded digits make the text order of the keys equal their number order: P000002
            // comes before P000010.
            const QString ida = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
            a.bind(1, ida)
                .bind(2, ida)
                .bind(3, 2.37 + i % 60)
                .bind(4, QStringLiteral("S%1").arg(i % kSchemes));
            a.step();
            a.reset();
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }

    // Members are destroyed from the last to the first, so the runner goes before its registry and
    // hooks, the calculator before the rules, and the client after all that use it.
    BenchClient client_;
    std::unique_ptr<articles::ArticleRules> rules_;
    std::unique_ptr<articles::ArtikelPreisRechner> rechner_;
    batch::ActionRegistry registry_;
    batch::RunnerHooks hooks_;
    std::unique_ptr<batch::BatchRunner> runner_;
    std::unique_ptr<db::Table> schemen_;
};

PriceData& data() {
    return PriceData::instance();
}

// The fixed order by key makes the digest depend on the prices alone and not on the order in which
// rows were written.
quint64 pricesDigest() {
    PriceData& d = data();
    return digestOf(d.handle(), QStringLiteral("SELECT \"IDa\", \"VKNetto\", \"VKBrutto\" FROM %1 "
                                               "ORDER BY \"IDa\"")
                                    .arg(d.sqlName(d.dm().TArtikel)));
}

void jobEngine(benchmark::State& state) {
    PriceData& d = data();
    db::Table& t = *d.dm().TArtikel;
    t.setIndexName({});
    Result res(state);
    for (auto _ : state) {
        // A run leaves the cursor wherever its walk ended, so each iteration puts it back on the
        // first article before starting the job.
        t.first();
        d.runner().SetAktion(articles::kAktionArtikelPreisermittlung);
        d.runner().Execute();
    }
    // Reads the table after the timed loop, so the digest costs no measured time and shows the
    // prices left by the last iteration.
    res.set(pricesDigest());
}

// The field order must match the column order of the scheme query in runRaw, which fills this by
// position.
struct Scheme {
    double faktorNetto, betragNetto, faktorBrutto;
};

// The articles a twin locks ahead in one transaction of the lock store, as the engine's walk
// does; a block never reaches past the commit that holds its changes.
constexpr int kLockBlock = 128;

// A commit group's locks, in one transaction of the lock store as the engine gives them back.
void giveBack(RawLocks* locks) {
    if (!locks)
        return;
    locks->begin();
    locks->giveBack();
    locks->commit();
}

// The job by hand; without `locks` it shows what its computation and writes cost alone.
void runRaw(benchmark::State& state, RawLocks* locks) {
    PriceData& d = data();
    sqlite3* h = d.handle();
    // The decimals come from the client's settings, as they do for the calculator in PriceData.
    const int p = d.dm().Mandant.NachKommaPreis;
    articles::PreisRundung rundung;
    rundung.RundungVorbereiten(kBands, p, true);
    Stmt schemes(h, QStringLiteral("SELECT \"IDa\", \"FaktorNetto\", \"BetragNetto\", "
                                   "\"FaktorBrutto\" FROM %1")
                        .arg(d.sqlName(d.dm().TPreisfindung)));
    Stmt rate(h, QStringLiteral("SELECT \"MwStSatzAlt\" FROM %1 WHERE \"ID\" = 1")
                     .arg(d.sqlName(d.dm().TMwStSaetze)));
    Stmt read(h, QStringLiteral("SELECT \"IDa\", \"EKNetto\", \"PreisFindungIDa\" FROM %1 "
                                "ORDER BY \"IDa\"")
                     .arg(d.sqlName(d.dm().TArtikel)));
    Stmt update(h,
                QStringLiteral("UPDATE %1 SET \"VKNetto\" = ?, \"VKBrutto\" = ? WHERE \"IDa\" = ?")
                    .arg(d.sqlName(d.dm().TArtikel)));
    const QString table = QStringLiteral("artikel");
    std::vector<std::vector<QVariant>> block;
    Result res(state);
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        // Schemes and rate are read anew in each iteration, so their cost is part of the measured
        // time.
        QHash<QString, Scheme> byKey;
        std::vector<QVariant> row;
        while (schemes.step()) {
            schemes.read(row);
            byKey.insert(row[0].toString(),
                         {row[1].toDouble(), row[2].toDouble(), row[3].toDouble()});
        }
        schemes.reset();
        rate.step();
        rate.read(row);
        // Turns the percentage into a factor: 19 gives 1.19.
        const double f = 1 + row[0].toDouble() / 100;
        rate.reset();
        int inGroup = 0;
        for (bool more = true; more;) {
            // Commits in the job's groups, as a hand-written job must on a store that other
            // workstations write to; their locks go once the commit holds the changes.
            if (inGroup == articles::kArtikelProCommit) {
                // The article SELECT is still open here. SQLite lets a COMMIT pass while a read
                // statement is pending, so the walk goes on from its row afterwards.
                exec(h, QStringLiteral("COMMIT"));
                giveBack(locks);
                exec(h, QStringLiteral("BEGIN IMMEDIATE"));
                inGroup = 0;
            }
            // Cuts the block at the group's end. If a group held 300 articles, the blocks would be
            // 128, 128 and 44. The check above has just reset a full group, so at least one place
            // is left.
            const int n = std::min(kLockBlock, articles::kArtikelProCommit - inGroup);
            block.resize(size_t(n));
            int got = 0;
            while (got < n && read.step())
                read.read(block[size_t(got++)]);
            // A short block means the SELECT has ended, and it must not be stepped again, since
            // that would start it over. If the last block was exactly full, one more round reads
            // nothing and then stops.
            more = got == n;
            // The block's locks are committed to their store before the first of its articles is
            // updated. An empty last block opens no lock transaction.
            if (locks && got > 0) {
                locks->begin();
                for (int i = 0; i < got; ++i)
                    locks->take(table, block[size_t(i)][0].toString());
                locks->commit();
            }
            for (int i = 0; i < got; ++i) {
                const std::vector<QVariant>& r = block[size_t(i)];
                // A key without a scheme would give a zeroed Scheme and so a price of 0. fill()
                // gives each article one of the existing keys.
                const Scheme s = byKey.value(r[2].toString());
                // P000000 with scheme S0 gives 2.37 * 1.2 + 0.5 = 3.344, which is 3.34 at two
                // decimals. The gross price starts from the unrounded 3.344, not from 3.34.
                const double rawNet = r[1].toDouble() * s.faktorNetto + s.betragNetto;
                double net = core::RundeWert(p, rawNet);
                const double rawGross = rawNet * f * s.faktorBrutto;
                double gross = rundung.RundePreis(true, false, rawGross);
                const double g = core::RundeWert(p, net * f);
                // The rounded gross may not fall below the rounded net plus VAT. For net 3.34 at
                // 19 percent that limit is 3.97, so a gross of 3.95 would be rounded again with
                // the second flag set. If it still falls short, the gross stands and the net is
                // worked back from it. The 0.0001 keeps floating-point noise from triggering this.
                if (gross < g - 0.0001) {
                    gross = rundung.RundePreis(true, true, rawGross);
                    if (gross < g - 0.0001)
                        net = core::RundeWert(p, gross / f);
                }
                // The update touches neither the key that orders the open SELECT nor the purchase
                // price, so the walk is not disturbed and a further iteration computes the same
                // prices.
                update.bind(1, net).bind(2, gross).bind(3, r[0]);
                update.step();
                update.reset();
            }
            inGroup += got;
        }
        read.reset();
        // Closes the last group, which may be partly filled or empty, and only then gives its
        // locks back.
        exec(h, QStringLiteral("COMMIT"));
        giveBack(locks);
    }
    // Each group returned its locks after its commit, so a remainder means the twin lost track of
    // one, and the benchmark is reported as failed.
    if (locks && locks->left() != 0)
        state.SkipWithError("the raw twin left a lock behind");
    res.set(pricesDigest());
}

// Each article locked before its change, as the engine's job and any program sharing the
// store must.
void jobRaw(benchmark::State& state) {
    // The twin keeps its locks in a folder of its own below the network folder, apart from the
    // engine's.
    RawLocks locks(QDir(data().dm().NetzwerkOrdner()).filePath(QStringLiteral("SperrenRoh")));
    runRaw(state, &locks);
}

void jobRawUnlocked(benchmark::State& state) {
    runRaw(state, nullptr);
}

}  // namespace

void preparePriceJobData() {
    data();
}

void registerPriceJobCases() {
    using benchmark::kMillisecond;
    // The same engine function stands under both names, so each twin has an engine result to be
    // paired with: one twin with locks, one without.
    registerPairs({{"40_price_job", jobEngine, kMillisecond, 1},
                   {"40_price_job_unlocked", jobEngine, kMillisecond, 1}},
                  {{"40_price_job", jobRaw, kMillisecond, 1},
                   {"40_price_job_unlocked", jobRawUnlocked, kMillisecond, 1}});
}

}  // namespace vx::bench
