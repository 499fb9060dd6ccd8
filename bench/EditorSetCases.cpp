// The editor's article take-over against the same work in plain SQLite: a set of 40 elements
// expanded into a 200-position document, against its rows inserted by prepared statements with
// the prices read alongside and the head updated once.

#include "bench/EditorSetCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <memory>

namespace vx::bench {

namespace {

// Number of the only document in the fixture; together with group 4 it forms the key used
// throughout.
constexpr int kBeleg = 1;

// Fixture for both variants. Unlike a read-only case, each iteration adds rows to the document, so
// reset() has to run before the next one. The constructor leaves the fixture already reset.
class SetData {
public:
    static SetData& instance() {
        static SetData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }
    // Also the boundary between old and new rows: positions numbered up to this value belong to
    // the fixture, anything above it was added by a run. reset() and setDigest() both rely on
    // that.
    int positions() const { return sizes().quick ? 20 : 200; }
    int elements() const { return sizes().quick ? 8 : 40; }
    beleg::Kontext& kontext() { return *kontext_; }
    beleg::ArtikelInPosition& artikel() { return *artikel_; }

    // The document as it was before a run: the set's rows gone, the head's counters back.
    void reset() {
        // With 200 positions the set and all its elements share number 201, so "greater than 200"
        // removes the whole expansion and nothing else.
        exec(handle(), QStringLiteral("DELETE FROM %1 WHERE \"BelegGruppeID\" = 4 AND "
                                      "\"BelegID\" = %2 AND \"ID\" > %3")
                           .arg(sql(dm().TBelegPositionen))
                           .arg(kBeleg)
                           .arg(positions()));
        // The marker %2 appears three times and one arg call fills them all: last number, barcode
        // and position count each go back to 200.
        exec(handle(), QStringLiteral("UPDATE %1 SET \"LetzteID\" = %2, \"Barcode\" = %2, "
                                      "\"Positionen\" = %2 WHERE \"GruppeID\" = 4 AND \"ID\" = %3")
                           .arg(sql(dm().TBelege))
                           .arg(positions())
                           .arg(kBeleg));
        dm().TBelege->refresh();
        // The engine edits whatever record is current, so the document is looked up again after
        // the refresh. The positions are refreshed last, once the head is in place.
        dm().TBelege->locate(QStringLiteral("GruppeID;ID"), {4, kBeleg});
        dm().TBelegPositionen->refresh();
    }

private:
    SetData() : client_("Leistungen=0\n") {
        module_ = std::make_unique<documents::DocumentModule>(client_.dm());
        module_->install();
        // Order matters: the context is built on the data module and the installed document
        // module, and the article take-over on that context.
        kontext_ = std::make_unique<beleg::Kontext>(client_.dm(), *module_);
        artikel_ = std::make_unique<beleg::ArtikelInPosition>(*kontext_, view_);
        artikel_->einstellungen = {};
        fill();
    }

    void fill() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MwStSatzAlt\") VALUES (1, 19)")
                    .arg(sql(dm().TMwStSaetze)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2)")
                    .arg(sql(dm().TWaehrungen)));
        Stmt artikel(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"ArtikelTyp\", \"Bezeichnung\", "
                                       "\"TextInBeleg\", \"MwStSatzID\", \"RabattFaehig\", "
                                       "\"SkontoFaehig\", \"WaehrungIDa\", \"VKNetto\") VALUES "
                                       "(?, ?, ?, 1, 1, 1, 1, 'EUR', ?)")
                            .arg(sql(dm().TArtikel)));
        Stmt element(h, QStringLiteral("INSERT INTO %1 (\"ArtikelIDa\", \"Position\", "
                                       "\"UnterArtikelIDa\", \"Beschriftung\", \"Menge\") VALUES "
                                       "('SET', ?, ?, ?, 2)")
                            .arg(sql(dm().TBaugruppen)));
        // The set itself is an article of type 5 with a price of 99; its elements below are of
        // type 2.
        artikel.bind(1, QStringLiteral("SET"))
            .bind(2, 5)
            .bind(3, QStringLiteral("Set"))
            .bind(4, 99.0);
        artikel.step();
        artikel.reset();
        for (int i = 1; i <= elements(); ++i) {
            // Padded to two digits, E01 to E40, so the codes sort as text in the same order as
            // their numbers.
            const QString ida = QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0'));
            artikel.bind(1, ida)
                .bind(2, 2)
                .bind(3, QStringLiteral("Element %1").arg(i))
                .bind(4, 0.5 + i * 0.25);
            // Prices go from 0.75 for E01 to 10.5 for E40. Steps of a quarter are exact in binary
            // floating point, so no rounding difference can come from the data.
            artikel.step();
            artikel.reset();
            // The element's number is its place in the set, and its label is simply the article
            // code. The quantity is 2 for each element.
            element.bind(1, i).bind(2, ida).bind(3, ida);
            element.step();
            element.reset();
        }
        // The three counters start at the number of positions inserted below, the same state
        // reset() restores.
        exec(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                               "\"AdresseID\", \"Belegdatum\", \"WaehrungIDa\", \"Status\", "
                               "\"Bruttopreise\", \"MwStfrei\", \"Rabattdruck\", \"LetzteID\", "
                               "\"Barcode\", \"Positionen\") VALUES (4, %2, 4, 1, 1000, "
                               "'2026-04-01', 'EUR', 1, 0, 0, 0, %3, %3, %3)")
                    .arg(sql(dm().TBelege))
                    .arg(kBeleg)
                    .arg(positions()));
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", \"Menge\", "
                                   "\"PreisEinheit\", \"EinzelPreis\", \"MwStSatzID\", "
                                   "\"RabattFaehig\", \"SkontoFaehig\", \"Belegdatum\") VALUES "
                                   "(4, %2, ?, ?, ?, 2, 1, 1, ?, 1, 1, 1, '2026-04-01')")
                        .arg(sql(dm().TBelegPositionen))
                        .arg(kBeleg));
        for (int i = 1; i <= positions(); ++i) {
            // The existing positions take number and barcode from the same counter, so the next
            // free value of both is 201.
            pos.bind(1, i).bind(2, i).bind(3, QStringLiteral("E01")).bind(4, 0.75);
            pos.step();
            pos.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        // The rows are already in their starting state; this call is needed for the refresh and
        // for placing the head on the document.
        reset();
    }

    // Members are destroyed in reverse order, so the take-over goes before the view and context it
    // was given, and those go before the module and the client. Keep this order when adding
    // members.
    BenchClient client_;
    std::unique_ptr<documents::DocumentModule> module_;
    std::unique_ptr<beleg::Kontext> kontext_;
    beleg::NullEditorView view_;
    std::unique_ptr<beleg::ArtikelInPosition> artikel_;
};

SetData& data() {
    return SetData::instance();
}

// What both sides leave: the set and its elements, and the head's counters.
quint64 setDigest() {
    SetData& d = data();
    return digestOf(d.handle(),
                    QStringLiteral(
                        "SELECT \"ID\", \"ID2\", \"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", "
                        "\"Menge\", round(\"EinzelPreis\" * 100), \"MwStSatzID\", "
                        "\"Bezeichnung\" FROM %1 WHERE \"BelegGruppeID\" = 4 AND \"BelegID\" "
                        "= %2 AND \"ID\" > %3 ORDER BY \"ID\", \"ID2\"")
                        .arg(d.sql(d.dm().TBelegPositionen))
                        .arg(kBeleg)
                        .arg(d.positions())) ^
           digestOf(d.handle(), QStringLiteral("SELECT \"LetzteID\", \"Barcode\" FROM %1 WHERE "
                                               "\"GruppeID\" = 4 AND \"ID\" = %2")
                                    .arg(d.sql(d.dm().TBelege))
                                    .arg(kBeleg));
}

// --- 51: a 40-element set into a 200-position document ------------------------------------

void setEngine(benchmark::State& state) {
    SetData& d = data();
    db::Table& b = *d.dm().TBelege;
    db::Table& p = *d.dm().TBelegPositionen;
    Result res(state);
    for (auto _ : state) {
        // Restoring the document is preparation, so it is kept out of the measured time.
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        // The head goes into edit before the position is appended and is posted only after the set
        // has been expanded, so the measured time includes saving the head.
        b.edit();
        p.append();
        d.artikel().ArtikelAnsteuern(QStringLiteral("SET"));
        d.artikel().CheckErsatzArtikel();
        b.post();
    }
    // Taken once, after the loop. The rows of the last iteration are still there because each
    // reset runs at the start of an iteration, not at its end.
    res.set(setDigest());
    // Leaves the document clean for the variant that runs next on the same fixture.
    d.reset();
}

// Must leave exactly what setDigest() reads from the engine's run, so numbering, barcodes and the
// empty quantity of the set row follow the engine's result.
void setRaw(benchmark::State& state) {
    SetData& d = data();
    sqlite3* h = d.handle();
    // Reads each element with its article's data in one query. The order by place in the set
    // decides the sub-number and barcode an element receives.
    Stmt elemente(h, QStringLiteral("SELECT a.\"IDa\", a.\"ArtikelTyp\", a.\"Bezeichnung\", "
                                    "a.\"MwStSatzID\", a.\"VKNetto\", e.\"Menge\" FROM %1 e JOIN "
                                    "%2 a ON a.\"IDa\" = e.\"UnterArtikelIDa\" WHERE "
                                    "e.\"ArtikelIDa\" = ? ORDER BY e.\"Position\"")
                         .arg(d.sql(d.dm().TBaugruppen), d.sql(d.dm().TArtikel)));
    Stmt set(h, QStringLiteral("SELECT \"IDa\", \"ArtikelTyp\", \"Bezeichnung\", \"MwStSatzID\", "
                               "\"VKNetto\" FROM %1 WHERE \"IDa\" = ?")
                    .arg(d.sql(d.dm().TArtikel)));
    Stmt insert(h,
                QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                               "\"ID2\", \"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", \"Menge\", "
                               "\"PreisEinheit\", \"EinzelPreis\", \"MwStSatzID\", "
                               "\"Bezeichnung\", \"RabattFaehig\", \"SkontoFaehig\", "
                               "\"Belegdatum\") VALUES (4, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 1, "
                               "1, '2026-04-01')")
                    .arg(d.sql(d.dm().TBelegPositionen)));
    Stmt head(h, QStringLiteral("UPDATE %1 SET \"LetzteID\" = ?, \"Barcode\" = ? WHERE "
                                "\"GruppeID\" = 4 AND \"ID\" = ?")
                     .arg(d.sql(d.dm().TBelege)));
    std::vector<QVariant> r;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        // Takes the write lock at once instead of at the first insert; all reads and writes of one
        // expansion then share a single transaction and a single commit.
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        const int id = d.positions() + 1;
        // Raised before each use. With 200 positions and 40 elements the set gets 201, the
        // elements 202 to 241, and 241 ends up in the head.
        int barcode = d.positions();
        set.bind(1, QStringLiteral("SET"));
        set.step();
        // Has to come before the reset, after which the statement no longer offers its row.
        set.read(r);
        set.reset();
        // The set's own row has no sub-number and no quantity, both NULL, but carries the set's
        // price of 99.
        insert.bind(1, kBeleg).bind(2, id).bind(3, QVariant()).bind(4, ++barcode).bind(5, r[0]);
        insert.bind(6, r[1]).bind(7, QVariant()).bind(8, r[4]).bind(9, r[3]).bind(10, r[2]);
        insert.step();
        insert.reset();
        elemente.bind(1, QStringLiteral("SET"));
        // Elements share the set's number and are told apart by the sub-number, 1 to 40. Column 5
        // of the query is the quantity; the other columns stand in the same order as in the set
        // query.
        for (int id2 = 1; elemente.step(); ++id2) {
            elemente.read(r);
            insert.bind(1, kBeleg).bind(2, id).bind(3, id2).bind(4, ++barcode).bind(5, r[0]);
            insert.bind(6, r[1]).bind(7, r[5]).bind(8, r[4]).bind(9, r[3]).bind(10, r[2]);
            insert.step();
            insert.reset();
        }
        elemente.reset();
        // One update after the last insert writes the final counters, 201 and 241, instead of one
        // per row.
        head.bind(1, id).bind(2, barcode).bind(3, kBeleg);
        head.step();
        head.reset();
        exec(h, QStringLiteral("COMMIT"));
    }
    res.set(setDigest());
    d.reset();
}

}  // namespace

// The first access builds the articles, the set and the document, so it happens here and not
// inside a measured run.
void prepareEditorSetData() {
    data();
}

void registerEditorSetCases() {
    using benchmark::kMicrosecond;
    // Both variants carry the same name, which is how their times and results are set against each
    // other.
    registerPairs({{"51_set_into_document", setEngine, kMicrosecond}},
                  {{"51_set_into_document", setRaw, kMicrosecond}});
}

}  // namespace vx::bench
