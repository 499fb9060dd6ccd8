// Moving a duplicate address's references (job 14) over 2,000 documents of ten positions, 500
// open items and 300 payments, beside as many documents of another address; and the article
// word index rebuilt (job 91) over 20,000 articles. Each against a twin of prepared statements
// doing the same work in the same transactions; both sides' table contents are compared.

#include "articles/ArticleIndex.h"
#include "articles/ArticleIndexJob.h"
#include "batch/jobs/AddressReferences.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/IndexWords.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

void registerAddressReferenceCases();
void prepareAddressReferenceData();

namespace {

// Source, target and bystander of the move. The documents of kAndere must come through it
// unchanged.
constexpr int kQuelle = 17, kZiel = 42, kAndere = 99;

// The four cases share this one data set, so each iteration first restores what it is about to
// change: zurueck() puts the references back for a move, leereIndex() empties the word index for a
// rebuild. Afterwards moved() or indexed() condenses the tables into one number, by which the
// engine side and its twin are compared.
class ReferenceData {
public:
    static ReferenceData& instance() {
        static ReferenceData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }

    // Every reference back on the source, outside the measured time.
    void zurueck() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        // Takes back every row found on kZiel. That is exact because the setup puts no document,
        // open item or payment on kZiel, so whatever stands there came from a move; before the
        // first move nothing matches.
        for (const db::Table* t :
             {dm().TBelege, dm().TBelegPositionen, dm().TOffenePosten, dm().TZahlungen}) {
            // Payments are set up and moved without a MatchCode, so their UPDATE sets AdresseID
            // alone; the others get back 'DOPPELT', the value they were inserted with.
            const bool mitMatchCode = t != dm().TZahlungen;
            exec(h,
                 QStringLiteral("UPDATE %1 SET \"AdresseID\" = %2%3 WHERE \"AdresseID\" = %4")
                     .arg(sql(t))
                     .arg(kQuelle)
                     .arg(mitMatchCode ? QStringLiteral(", \"MatchCode\" = 'DOPPELT'") : QString())
                     .arg(kZiel));
        }
        exec(h, QStringLiteral("COMMIT"));
        refresh();
    }
    // The raw statements write past the table objects, which have to be told before the engine
    // reads through them again.
    void refresh() {
        for (db::Table* t :
             {dm().TAdressen, dm().TBelege, dm().TBelegPositionen, dm().TOffenePosten,
              dm().TZahlungen, dm().TArtikel, dm().TArtikelIndex})
            t->refresh();
    }
    // What both sides of the move must leave.
    quint64 moved() {
        // Each query is sorted by its keys, so the storage order of the rows does not count. The
        // four digests a, b, c, e combine to ((a * 31 + b) * 31 + c) * 31 + e, wrapping at 64
        // bits, which makes their order matter. There is no WHERE: a bystander's row moved by
        // mistake changes the number too.
        sqlite3* h = handle();
        quint64 d = digestOf(h, QStringLiteral("SELECT \"GruppeID\", \"ID\", \"AdresseID\", "
                                               "\"MatchCode\" FROM %1 ORDER BY 1, 2")
                                    .arg(sql(dm().TBelege)));
        d = d * 31 + digestOf(h, QStringLiteral("SELECT \"BelegGruppeID\", \"BelegID\", \"ID\", "
                                                "\"AdresseID\", \"MatchCode\" FROM %1 ORDER BY "
                                                "1, 2, 3")
                                     .arg(sql(dm().TBelegPositionen)));
        d = d * 31 + digestOf(h, QStringLiteral("SELECT \"ID\", \"AdresseID\", \"MatchCode\" "
                                                "FROM %1 ORDER BY 1")
                                     .arg(sql(dm().TOffenePosten)));
        return d * 31 + digestOf(h, QStringLiteral("SELECT \"ID\", \"AdresseID\" FROM %1 ORDER "
                                                   "BY 1")
                                        .arg(sql(dm().TZahlungen)));
    }
    // LfdNr is part of the digest, so the same words in another order within an article count as a
    // difference.
    quint64 indexed() {
        return digestOf(handle(), QStringLiteral("SELECT \"IDa\", \"LfdNr\", \"Suchtext\" FROM %1 "
                                                 "ORDER BY 1, 2")
                                      .arg(sql(dm().TArtikelIndex)));
    }
    void leereIndex() {
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(sql(dm().TArtikelIndex)));
        dm().TArtikelIndex->refresh();
    }

private:
    ReferenceData() : client_({}) {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt adresse(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\", \"MatchCode\") "
                                       "VALUES (?, ?, ?)")
                            .arg(sql(dm().TAdressen)));
        // The first pair is spelled out to fix the element type for the braced ones. Name1 and
        // MatchCode get the same word: a move replaces 'DOPPELT' in the documents by 'ZIEL'.
        for (auto [id, name] : {std::pair{kQuelle, "DOPPELT"}, {kZiel, "ZIEL"}, {kAndere, "X"}}) {
            adresse.bind(1, id)
                .bind(2, QString::fromLatin1(name))
                .bind(3, QString::fromLatin1(name));
            adresse.step();
            adresse.reset();
        }
        Stmt beleg(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", "
                                     "\"AdresseID\", \"MatchCode\", \"Belegdatum\") VALUES (?, ?, "
                                     "?, ?, 'DOPPELT', ?)")
                          .arg(sql(dm().TBelege)));
        Stmt position(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                        "\"ID2\", \"AdresseID\", \"MatchCode\") VALUES (?, ?, ?, "
                                        "0, ?, 'DOPPELT')")
                             .arg(sql(dm().TBelegPositionen)));
        const int belege = scaledRows(2000, 50);
        // id runs on over both addresses, so document IDs do not repeat: with 2,000 each, kQuelle
        // has 1 to 2000 and kAndere 2001 to 4000. Both sets carry the MatchCode 'DOPPELT', so a
        // move that selected by MatchCode would also take the bystander's documents.
        int id = 0;
        for (int adresseId : {kQuelle, kAndere})
            for (int i = 0; i < belege; ++i) {
                ++id;
                // Groups 1 to 10 in turn: id 9 goes to group 10, id 10 to group 1. moveRaw() walks
                // exactly this range, so a wider one here needs its loop widened as well.
                const int gruppe = 1 + id % 10;
                beleg.bind(1, gruppe).bind(2, id).bind(3, gruppe).bind(4, adresseId);
                beleg.bind(5, QString::fromStdString(isoDate(id % 3000)));
                beleg.step();
                beleg.reset();
                for (int p = 1; p <= 10; ++p) {
                    position.bind(1, gruppe).bind(2, id).bind(3, p).bind(4, adresseId);
                    position.step();
                    position.reset();
                }
            }
        Stmt op(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"AdresseID\", "
                                  "\"MatchCode\") VALUES (?, ?, ?, 'DOPPELT')")
                       .arg(sql(dm().TOffenePosten)));
        for (int i = 1; i <= scaledRows(500, 20); ++i) {
            // Every third item is a "V": of 500 items, 166 are "V" and 334 "O". moveRaw() asks for
            // these two values.
            op.bind(1, i).bind(2, QString::fromLatin1(i % 3 ? "O" : "V")).bind(3, kQuelle);
            op.step();
            op.reset();
        }
        Stmt zahlung(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"AdresseID\") VALUES (?, ?)")
                            .arg(sql(dm().TZahlungen)));
        for (int i = 1; i <= scaledRows(300, 20); ++i) {
            zahlung.bind(1, i).bind(2, kQuelle);
            zahlung.step();
            zahlung.reset();
        }
        Random r(91);
        Stmt artikel(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"SuchBegriff\") VALUES (?, ?)")
                            .arg(sql(dm().TArtikel)));
        for (int i = 1; i <= scaledRows(20000, 200); ++i) {
            const std::string begriff =
                articleWord(r) + " " + articleWord(r) + " " + articleWord(r);
            artikel.bind(1, QString::fromStdString(articleNumber(i)))
                .bind(2, QString::fromStdString(begriff));
            artikel.step();
            artikel.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        refresh();
    }

    BenchClient client_;
};

void moveEngine(benchmark::State& state) {
    ReferenceData& d = ReferenceData::instance();
    QuietDialogs still;
    batch::ActionRegistry registry;
    batch::BatchRunner runner(registry);
    const batch::AddressReferenceHooks hooks;
    for (auto _ : state) {
        state.PauseTiming();
        d.zurueck();
        // The job is handed no source ID: it works from the record TAdressen stands on, while the
        // target comes in ParamID. The locate() has to follow zurueck(), which refreshes
        // TAdressen.
        d.dm().TAdressen->locate(QStringLiteral("ID"), {kQuelle});
        runner.state().ParamID = kZiel;
        state.ResumeTiming();
        batch::AdresseVerweiseUmtragen(runner, d.dm(), hooks);
        // A job that gives up early would otherwise pass for a quick one.
        if (!runner.state().JobOk)
            state.SkipWithError("the job failed");
        // Read before the next zurueck() undoes the move, and kept out of the measured time.
        setResultUntimed(state, [&d] { return d.moved(); });
    }
}

void moveRaw(benchmark::State& state) {
    ReferenceData& d = ReferenceData::instance();
    sqlite3* h = d.handle();
    TDatenModul& dm = d.dm();
    // All statements are prepared once ahead of the loop, so the times hold only their execution.
    Stmt ziel(
        h,
        QStringLiteral("SELECT \"MatchCode\" FROM %1 WHERE \"ID\" = ?").arg(d.sql(dm.TAdressen)));
    Stmt belege(h, QStringLiteral("SELECT \"ID\" FROM %1 WHERE \"GruppeID\" = ? AND "
                                  "\"AdresseID\" = ? ORDER BY \"ID\"")
                       .arg(d.sql(dm.TBelege)));
    Stmt beleg(h, QStringLiteral("UPDATE %1 SET \"AdresseID\" = ?, \"MatchCode\" = ? WHERE "
                                 "\"GruppeID\" = ? AND \"ID\" = ?")
                      .arg(d.sql(dm.TBelege)));
    Stmt positionen(h, QStringLiteral("UPDATE %1 SET \"AdresseID\" = ?, \"MatchCode\" = ? WHERE "
                                      "\"BelegGruppeID\" = ? AND \"BelegID\" = ?")
                           .arg(d.sql(dm.TBelegPositionen)));
    Stmt posten(h, QStringLiteral("SELECT \"ID\" FROM %1 WHERE \"OPArt\" = ? AND \"AdresseID\" = "
                                  "? ORDER BY \"ID\"")
                       .arg(d.sql(dm.TOffenePosten)));
    Stmt post(h, QStringLiteral("UPDATE %1 SET \"AdresseID\" = ?, \"MatchCode\" = ? WHERE \"ID\" "
                                "= ?")
                     .arg(d.sql(dm.TOffenePosten)));
    Stmt zahlungen(h, QStringLiteral("SELECT \"ID\" FROM %1 WHERE \"AdresseID\" = ? ORDER BY "
                                     "\"ID\"")
                          .arg(d.sql(dm.TZahlungen)));
    Stmt zahlung(h, QStringLiteral("UPDATE %1 SET \"AdresseID\" = ? WHERE \"ID\" = ?")
                        .arg(d.sql(dm.TZahlungen)));
    std::vector<QVariant> row;
    // Collects all IDs before anything is updated: the updates change AdresseID, the very column
    // the queries select by, so a query still running could have rows vanish from under it. It
    // uses row as its buffer and resets the statement, leaving it ready for the next bind.
    const auto ids = [&row](Stmt& s) {
        std::vector<int> out;
        while (s.step()) {
            s.read(row);
            out.push_back(row[0].toInt());
        }
        s.reset();
        return out;
    };
    for (auto _ : state) {
        state.PauseTiming();
        d.zurueck();
        state.ResumeTiming();
        // The target's MatchCode is read anew in each iteration, inside the measured time, as part
        // of the move.
        ziel.bind(1, kZiel);
        ziel.step();
        ziel.read(row);
        ziel.reset();
        // Copied out, since ids() overwrites row.
        const QString m = row[0].toString();
        // One transaction per document with its positions, per open item and per payment.
        for (int g = 1; g <= 10; ++g) {
            belege.bind(1, g).bind(2, kQuelle);
            for (int id : ids(belege)) {
                // IMMEDIATE takes the write lock at once instead of at the first UPDATE. Positions
                // and document change in the same transaction, so neither is stored without the
                // other; 2,000 documents make 2,000 commits.
                exec(h, QStringLiteral("BEGIN IMMEDIATE"));
                positionen.bind(1, kZiel).bind(2, m).bind(3, g).bind(4, id);
                positionen.step();
                positionen.reset();
                beleg.bind(1, kZiel).bind(2, m).bind(3, g).bind(4, id);
                beleg.step();
                beleg.reset();
                exec(h, QStringLiteral("COMMIT"));
            }
        }
        for (const char* art : {"O", "V"}) {
            posten.bind(1, QString::fromLatin1(art)).bind(2, kQuelle);
            for (int id : ids(posten)) {
                exec(h, QStringLiteral("BEGIN IMMEDIATE"));
                post.bind(1, kZiel).bind(2, m).bind(3, id);
                post.step();
                post.reset();
                exec(h, QStringLiteral("COMMIT"));
            }
        }
        zahlungen.bind(1, kQuelle);
        for (int id : ids(zahlungen)) {
            exec(h, QStringLiteral("BEGIN IMMEDIATE"));
            zahlung.bind(1, kZiel).bind(2, id);
            zahlung.step();
            zahlung.reset();
            exec(h, QStringLiteral("COMMIT"));
        }
        setResultUntimed(state, [&d] { return d.moved(); });
    }
    // The last move of the loop has no zurueck() after it, so the table objects are brought up to
    // date here for whichever case runs next.
    d.refresh();
}

void indexEngine(benchmark::State& state) {
    ReferenceData& d = ReferenceData::instance();
    QuietDialogs still;
    batch::ActionRegistry registry;
    batch::BatchRunner runner(registry);
    articles::ArticleIndex index(*d.dm().TArtikelIndex);
    for (auto _ : state) {
        state.PauseTiming();
        d.leereIndex();
        // Set before each run, so the outcome of an earlier one does not carry over.
        runner.state().JobOk = true;
        state.ResumeTiming();
        articles::ArtikelSuchindexErstellen(runner, d.dm(), index);
        setResultUntimed(state, [&d] { return d.indexed(); });
    }
}

void indexRaw(benchmark::State& state) {
    ReferenceData& d = ReferenceData::instance();
    sqlite3* h = d.handle();
    Stmt artikel(h, QStringLiteral("SELECT \"IDa\", \"SuchBegriff\" FROM %1 ORDER BY \"IDa\"")
                        .arg(d.sql(d.dm().TArtikel)));
    Stmt wort(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"LfdNr\", \"Suchtext\") VALUES (?, ?, "
                                "?)")
                     .arg(d.sql(d.dm().TArtikelIndex)));
    std::vector<QVariant> row;
    for (auto _ : state) {
        state.PauseTiming();
        d.leereIndex();
        state.ResumeTiming();
        // Commits every 500 articles, as the job does.
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        // Counts the articles since the last commit. With 20,000 articles the loop commits 40
        // times, and the final COMMIT closes the transaction opened after the 40th, which is then
        // empty. SQLite keeps the running SELECT usable across these commits, so the articles can
        // be streamed; unlike in moveRaw(), the rows written belong to another table than the one
        // read.
        int offen = 0;
        while (artikel.step()) {
            artikel.read(row);
            const QString ida = row[0].toString();
            // Restarts for each article, whose first word gets LfdNr 1.
            int lfdNr = 0;
            for (const QString& w : core::IndexWorte(row[1].toString())) {
                wort.bind(1, ida).bind(2, ++lfdNr).bind(3, w);
                wort.step();
                wort.reset();
            }
            if (++offen == 500) {
                exec(h, QStringLiteral("COMMIT"));
                exec(h, QStringLiteral("BEGIN IMMEDIATE"));
                offen = 0;
            }
        }
        // Rewinds the SELECT, so the next iteration starts at the first article again.
        artikel.reset();
        exec(h, QStringLiteral("COMMIT"));
        setResultUntimed(state, [&d] { return d.indexed(); });
    }
    d.refresh();
}

}  // namespace

void prepareAddressReferenceData() {
    ReferenceData::instance();
}

void registerAddressReferenceCases() {
    using benchmark::kMillisecond;
    registerPairs({{"41_move_references", moveEngine, kMillisecond},
                   {"42_article_index", indexEngine, kMillisecond}},
                  {{"41_move_references", moveRaw, kMillisecond},
                   {"42_article_index", indexRaw, kMillisecond}});
}

}  // namespace vx::bench
