// The inventory of one client: 50,000 items of ten groups, each with five keywords and a
// search code of its own or below BOHRER, and a first value spread over 0 to 50. The index
// rebuild starts from a wrong index each round, set outside the measured time; the raw twin
// reads the items and inserts every keyword with one prepared statement in one transaction.
// The list page reads the first 40 items in number order with their inventory number,
// whereabouts text and notice colour, plain and filtered to BOHRER items with a first value of
// at least 40; the raw twin asks the same of SQLite. Both sides' rows are compared.

#include "bench/InventoryCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/inventory/InventarIndexNeu.h"
#include "stock/inventory/InventarTexte.h"
#include "stock/inventory/TDatenModulInventar.h"

#include <sqlite3.h>
#include <memory>

namespace vx::bench {

namespace {

// Runs the inventory index rebuild and the item list page once through the program's classes and
// once as hand-written SQL, over one client database kept in a singleton. prepareInventoryData
// builds and fills it ahead of the runs, and every case function then fetches the same object, so
// both sides work on the same rows and the same index table. The index cases digest what their
// last round left in the table, while the list cases add each row's values to a Result. The value
// filter is state of the shared table, so the engine's list case sets it before its loop and
// switches it off afterwards.
constexpr int kSeite = 40;
const char* const kGruppen[] = {"WZ", "MA", "FZ", "MS", "PR", "EL", "HY", "PN", "KO", "GA"};

class InventarDaten {
public:
    // Built on the first call and kept until the program ends, so the costly fill happens once for
    // all cases.
    static InventarDaten& instance() {
        static InventarDaten data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    stock::TDatenModulInventar& modul() { return *modul_; }
    sqlite3* handle() const { return client_.handle(); }
    QString inventar() const { return client_.sqlName(&modul_->TInventar); }
    QString index() const { return client_.sqlName(&modul_->TInventarIndex); }

    // A wrong index before every rebuild.
    void falscherIndex() {
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(index()));
        // The group 'XX' is none of kGruppen, so this row can't pass for a rebuilt one: a rebuild
        // that only adds rows leaves it behind and gets another digest.
        exec(handle(), QStringLiteral("INSERT INTO %1 (\"IDa\", \"ID\", \"LfdNr\", \"Suchtext\") "
                                      "VALUES ('XX', 1, 1, 'alt')")
                           .arg(index()));
    }

private:
    InventarDaten() : client_("Inventar=1\nLager=1"), modules_(client_.dm()) {
        // modul_ stays a plain pointer that this class never deletes; it is set before fill(),
        // which needs it for the table names.
        modul_ = stock::CheckDMInventar(modules_);
        // The rebuild holds the index alone.
        modul_->TInventarIndex.close();
        fill();
        // The rows went in through the bare SQLite handle, past the table object, so it has to
        // read again to see them.
        modul_->TInventar.refresh();
    }

    void fill() {
        sqlite3* h = handle();
        const int anzahl = scaledRows(50'000, 500);
        // One transaction around the whole fill; otherwise SQLite would commit every insert on its
        // own.
        exec(h, QStringLiteral("BEGIN"));
        Stmt item(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"ID\", \"Bezeichnung\", "
                                    "\"SuchCode\", \"SuchBegriffe\", \"Wert1\", \"Einsatz\", "
                                    "\"Meldung\", \"MeldeDatum\") VALUES (?1, ?2, ?3, ?4, ?5, "
                                    "?6, ?7, ?8, ?9)")
                         .arg(inventar()));
        Random r(133);
        for (int i = 0; i < anzahl; ++i) {
            // Ten consecutive items share a number and differ in the group, which keeps the pair
            // unique: i = 23 gives group MS (23 % 10 = 3) and number 3 (23 / 10 + 1).
            const int id = i / int(std::size(kGruppen)) + 1;
            // Two items in three carry a code the filter on BOHRER accepts, the third never does,
            // so the filtered page has rows to pass over.
            const QString code = i % 3 == 0   ? QStringLiteral("BOHRER")
                                 : i % 3 == 1 ? QStringLiteral("BOHRER-HSS")
                                              : QStringLiteral("SAEGE");
            QStringList woerter;
            // The same word may be drawn twice for one item; both stay in the text.
            for (int w = 0; w < 5; ++w)
                woerter << QStringLiteral("wort%1").arg(r.below(5000));
            item.bind(1, QString::fromLatin1(kGruppen[size_t(i) % std::size(kGruppen)]))
                .bind(2, id)
                .bind(3, QStringLiteral("Teil %1").arg(i))
                .bind(4, code)
                .bind(5, woerter.join(u' '))
                .bind(6, 0.5 * r.below(100))
                .bind(7, r.below(5))
                .bind(8, r.below(3));
            // The day ends at 28 so that the date is valid in every month, February included.
            item.bind(9, QDate(2026, 1 + r.below(12), 1 + r.below(28)).toString(Qt::ISODate));
            item.step();
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            item.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    // The order of these members matters: modules_ is constructed from client_.dm(), so client_
    // must come first, and it is destroyed last.
    BenchClient client_;
    core::OptionalModules modules_;
    stock::TDatenModulInventar* modul_ = nullptr;
};

InventarDaten& daten() {
    return InventarDaten::instance();
}

// Sorting by group, number and running number makes the digest independent of the order in which a
// side inserted its rows.
quint64 indexDigest() {
    InventarDaten& d = daten();
    return digestOf(d.handle(), QStringLiteral("SELECT \"IDa\", \"ID\", \"LfdNr\", \"Suchtext\" "
                                               "FROM %1 ORDER BY \"IDa\", \"ID\", \"LfdNr\"")
                                    .arg(d.index()));
}

void indexEngine(benchmark::State& state) {
    InventarDaten& d = daten();
    QuietDialogs still;
    for (auto _ : state) {
        state.PauseTiming();
        d.falscherIndex();
        state.ResumeTiming();
        // Registry and runner are made anew inside the measured time, so their setup counts as
        // part of each rebuild.
        batch::ActionRegistry registry;
        batch::BatchRunner runner(registry);
        stock::InventarIndexNeu(d.dm(), runner);
        if (!runner.state().JobOk)
            state.SkipWithError("the rebuild failed");
    }
    // The digest is taken once after the loop, so it costs no measured time and describes the last
    // round's index.
    Result res(state);
    res.set(indexDigest());
}

void indexRaw(benchmark::State& state) {
    InventarDaten& d = daten();
    sqlite3* h = d.handle();
    for (auto _ : state) {
        state.PauseTiming();
        d.falscherIndex();
        state.ResumeTiming();
        // IMMEDIATE takes the write lock at the start instead of at the first change, and the
        // delete and all inserts share one commit.
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        exec(h, QStringLiteral("DELETE FROM %1").arg(d.index()));
        // Both statements are prepared inside the loop, so preparing them belongs to the measured
        // work.
        Stmt lesen(h, QStringLiteral("SELECT \"IDa\", \"ID\", \"SuchBegriffe\" FROM %1 ORDER BY "
                                     "\"IDa\", \"ID\"")
                          .arg(d.inventar()));
        Stmt schreiben(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"ID\", \"LfdNr\", "
                                         "\"Suchtext\") VALUES (?1, ?2, ?3, ?4)")
                              .arg(d.index()));
        std::vector<QVariant> row;
        while (lesen.step()) {
            lesen.read(row);
            // The running number starts again for each item: "wort7 wort12" gives rows 1 and 2.
            int lfdNr = 0;
            for (const QString& wort : row[2].toString().split(u' ', Qt::SkipEmptyParts)) {
                // Keywords are cut to 25 characters; the generated ones, at most eight long like
                // wort4999, pass whole.
                schreiben.bind(1, row[0]).bind(2, row[1]).bind(3, ++lfdNr).bind(4, wort.left(25));
                schreiben.step();
                schreiben.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
    }
    Result res(state);
    res.set(indexDigest());
}

// The colour of the notice column as the list draws it: 1 red, 0 lime.
int rot(int meldung, const QDate& datum) {
    // A date of today already counts as due. With today at 10 May, a notice of 2 dated 10 May
    // gives 1, dated 11 May gives 0; an empty QDate is invalid and gives 0.
    return meldung > 0 && datum.isValid() && datum <= core::Clock::today() ? 1 : 0;
}

void seiteEngine(benchmark::State& state, bool gefiltert) {
    InventarDaten& d = daten();
    db::Table& t = d.modul().TInventar;
    if (gefiltert) {
        stock::WerteFilter f;
        f.suchCode = QStringLiteral("BOHRER");
        f.von[0] = 40;
        d.modul().Werte = f;
    } else {
        // Drops the filter values an earlier filtered case may have left in the shared module.
        d.modul().Werte.reset();
    }
    t.setFiltered(gefiltert);
    Result res(state);
    for (auto _ : state) {
        // Reads the table again in every round; without it later rounds would walk rows already
        // fetched.
        t.refresh();
        t.first();
        // Ends after 40 rows or earlier at the end of the table.
        for (int n = 0; n < kSeite && !t.eof(); ++n, t.next()) {
            const db::Field& datum = t.fieldByName("MeldeDatum");
            res.add({t.fieldByName("Nummer").value(), t.fieldByName("Verbleib").value(),
                     rot(t.fieldByName("Meldung").asInteger(),
                         datum.isNull() ? QDate() : datum.asDate())});
        }
        res.endIteration();
    }
    // The table is shared, so the filter must not stay on for the next case.
    t.setFiltered(false);
}

void seiteRaw(benchmark::State& state, bool gefiltert) {
    InventarDaten& d = daten();
    // The two-text arg() fills %1 and %2 together, and the number then goes to %3; the % signs of
    // the LIKE patterns are followed by a quote, not a digit, and are left alone. The bound 40 -
    // 0.0009 lets 40.0 pass and stops 39.5, and a missing first value counts as 0.
    Stmt s(d.handle(),
           QStringLiteral("SELECT \"IDa\", \"ID\", \"Einsatz\", \"Meldung\", \"MeldeDatum\" FROM "
                          "%1 %2 ORDER BY \"IDa\", \"ID\" LIMIT %3")
               .arg(d.inventar(),
                    gefiltert ? QStringLiteral("WHERE (\"SuchCode\" = 'BOHRER' OR \"SuchCode\" "
                                               "LIKE 'BOHRER-%' OR \"SuchCode\" LIKE 'BOHRER %') "
                                               "AND COALESCE(\"Wert1\", 0) > 40 - 0.0009")
                              : QString())
               .arg(kSeite));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        while (s.step()) {
            s.read(row);
            const QVariant datum = row[4];
            // Number and whereabouts are worked out here from the stored columns, since plain SQL
            // has no calculated fields like the engine's Nummer and Verbleib.
            res.add({stock::inventarNummer(row[0].toString(), row[1]),
                     stock::verbleibText(row[2].toInt()),
                     rot(row[3].toInt(), datum.isNull() ? QDate() : datum.toDate())});
        }
        // The statement is prepared once, before the loop; the reset lets the next round run it
        // from the first row.
        s.reset();
        res.endIteration();
    }
}

}  // namespace

void prepareInventoryData() {
    daten();
}

void registerInventoryCases() {
    using benchmark::kMillisecond;
    // Each inner lambda holds its own copy of the flag, because it is called long after the outer
    // one has returned.
    const auto plain = [](bool f) { return [f](benchmark::State& s) { seiteEngine(s, f); }; };
    const auto raw = [](bool f) { return [f](benchmark::State& s) { seiteRaw(s, f); }; };
    registerPairs({{"98_inventory_index_rebuild", indexEngine, kMillisecond},
                   {"99_inventory_list_page", plain(false), kMillisecond},
                   {"99_inventory_list_page_filtered", plain(true), kMillisecond}},
                  {{"98_inventory_index_rebuild", indexRaw, kMillisecond},
                   {"99_inventory_list_page", raw(false), kMillisecond},
                   {"99_inventory_list_page_filtered", raw(true), kMillisecond}});
}

}  // namespace vx::bench
