// The editor's document search over 20,000 invoices with 100,000 positions for a text only the
// last position's text holds: the search walks the document table in date order and reads each
// document's positions, against a scan of the same rows with prepared statements whose texts
// are tested in C++ the same way.

#include "bench/EditorSearchCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/Kontext.h"
#include "document_editor/ListeSicht.h"
#include "document_editor/Suche.h"
#include "documents/DocumentModule.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <QDate>
#include <QLocale>
#include <memory>

namespace vx::bench {

namespace {

constexpr int kPositionen = 5;
// Must be upper case: rawSearch upper-cases each text before looking for it. The stored text reads
// "Spezialnadel" and matches only after that step.
const QString kSuchtext = QStringLiteral("SPEZIALNADEL");

// Fixture for both searches, built once on the first call of instance(). Neither search changes a
// row, so every iteration finds the same data.
class SearchData {
public:
    static SearchData& instance() {
        static SearchData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    documents::DocumentModule& module() { return *module_; }
    BenchClient& client() { return client_; }
    int documents() const { return scaledRows(20'000, 2'000); }

private:
    // The module takes the client's data module, so it is created after the client and installed
    // before the tables are filled.
    SearchData() : client_("Leistungen=0\n") {
        module_ = std::make_unique<documents::DocumentModule>(client_.dm());
        module_->install();
        fill();
    }

    // Invoices twenty a day, five positions each; only the very last position names the text.
    void fill() {
        sqlite3* h = client_.handle();
        // All inserts share one transaction, sparing a commit for each of the many rows.
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2)")
                    .arg(client_.sqlName(dm().TWaehrungen)));
        // The four parameters are number, address, date and net amount; everything else is the
        // same in each document. None of the fixed texts contains the search text, so a head can
        // never be the hit.
        Stmt head(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                    "\"AdresseID\", \"Belegdatum\", \"WaehrungIDa\", \"Status\", "
                                    "\"Zeile1\", \"Zeile2\", \"Betreff\", \"BetragNetto\", "
                                    "\"MwStSatzID1\") VALUES (4, ?, 4, 1, ?, ?, 'EUR', 3, "
                                    "'Muster GmbH', 'Hauptstraße 1', 'Lieferung', ?, 1)")
                         .arg(client_.sqlName(dm().TBelege)));
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"Barcode\", \"ArtikelIDa\", \"Bezeichnung\", \"Menge\", "
                                   "\"EinzelPreis\", \"MwStSatzID\") VALUES (4, ?, ?, ?, ?, ?, "
                                   "1, 9.5, 1)")
                        .arg(client_.sqlName(dm().TBelegPositionen)));
        const QDate start(2020, 1, 1);
        for (int i = 1; i <= documents(); ++i) {
            // Dates rise with the number: documents 1 to 20 fall on 2020-01-01, document 21 on
            // 2020-01-02, document 20,000 on day 999 after the start. Date order with the number
            // as second key is therefore number order, and the document with the hit comes last in
            // the walk.
            const QString datum = start.addDays((i - 1) / 20).toString(Qt::ISODate);
            head.bind(1, i).bind(2, 1000 + i % 300).bind(3, datum).bind(4, 10.0 * i);
            head.step();
            head.reset();
            for (int p = 1; p <= kPositionen; ++p) {
                // True exactly once, for the last position of the last document. A forward search
                // has to pass all the others first; a hit placed earlier would shorten the
                // measured work.
                const bool letzte = i == documents() && p == kPositionen;
                pos.bind(1, i).bind(2, p).bind(3, p).bind(4, QStringLiteral("A%1").arg(p));
                // The filler texts differ by position and document, such as "Schraube 3 für Beleg
                // 17", and none contains the search text.
                pos.bind(5, letzte ? QStringLiteral("Eine Spezialnadel für Gewebe")
                                   : QStringLiteral("Schraube %1 für Beleg %2").arg(p).arg(i));
                pos.step();
                pos.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        // The inserts bypassed the table objects, so these are refreshed before the search walks
        // them.
        dm().TBelege->refresh();
        dm().TBelegPositionen->refresh();
    }

    BenchClient client_;
    std::unique_ptr<documents::DocumentModule> module_;
};

// The search as F3 would run it from the start: dialog answers given, every box answered OK.
void engineSearch(benchmark::State& state) {
    SearchData& d = SearchData::instance();
    TDatenModul& dm = d.dm();
    db::Table& b = *dm.TBelege;
    beleg::Kontext kontext(dm, d.module());
    // Restricted to group 4, the group that holds all documents of this fixture.
    beleg::TabellenListe liste(b, 4);
    beleg::Suche suche(kontext, liste);
    beleg::SuchKriterien k;
    k.text1 = kSuchtext;
    k.rueckwaerts = false;
    k.bereiche.position = true;
    // Stands in for the criteria dialog. It returns a fresh copy on each call, so every iteration
    // starts from the same criteria.
    suche.kriterienFragen = [&k] { return std::optional<beleg::SuchKriterien>(k); };
    suche.gruppeFragen = [] { return 4; };
    // Has to stay in scope for the whole loop, as the search may want to show a box in any
    // iteration.
    QuietDialogs quiet;
    Result res(state);
    for (auto _ : state) {
        suche.SearchBelege();
        // The hit is read from the document table, whose current record is the one the search
        // stopped on. Group, number and place of the hit must be added in the order rawSearch
        // uses, or the two results could not be compared.
        res.add(b.fieldByName(QStringLiteral("GruppeID")).value());
        res.add(b.fieldByName(QStringLiteral("ID")).value());
        res.add(suche.fundstelle());
        res.endIteration();
    }
    state.counters["documents"] = double(d.documents());
}

// The same walk by hand: the group's documents in date order, each document's positions in
// key order, every column read, the texts upper-cased by the locale and searched.
void rawSearch(benchmark::State& state) {
    SearchData& d = SearchData::instance();
    TDatenModul& dm = d.dm();
    sqlite3* h = d.client().handle();
    const db::TableDef belege =
        *dm.database()->describe(dm.TBelege->folder(), QStringLiteral("Belege"));
    const db::TableDef positionen =
        *dm.database()->describe(dm.TBelegPositionen->folder(), QStringLiteral("BelegPositionen"));
    // The call to arg binds to the last literal alone, before the parts are joined, so it does not
    // touch the column list.
    Stmt docs(h, QStringLiteral("SELECT ") + selectColumns(belege) +
                     QStringLiteral(" FROM %1 WHERE \"GruppeID\" = ? ORDER BY \"Belegdatum\", "
                                    "\"ID\"")
                         .arg(d.client().sqlName(dm.TBelege)));
    Stmt pos(h, QStringLiteral("SELECT ") + selectColumns(positionen) +
                    QStringLiteral(" FROM %1 WHERE \"BelegGruppeID\" = ? AND \"BelegID\" = ? "
                                   "ORDER BY \"ID\", \"ID2\"")
                        .arg(d.client().sqlName(dm.TBelegPositionen)));
    // Column 0 is the row id.
    const size_t gruppe = size_t(belege.fieldIndex(QStringLiteral("GruppeID")) + 1);
    // The field index counts from 0 while the row id sits in front, hence the added 1: a field
    // with index 0 is read from column 1.
    const size_t id = size_t(belege.fieldIndex(QStringLiteral("ID")) + 1);
    const size_t text = size_t(positionen.fieldIndex(QStringLiteral("Bezeichnung")) + 1);
    // Kept outside the loops so that their storage is reused from row to row.
    std::vector<QVariant> kopf, zeile;
    Result res(state);
    for (auto _ : state) {
        QVariant fundGruppe, fundId;
        docs.bind(1, 4);
        // The hit is tested before the step, so no further document is fetched once one is found.
        // Without a hit the loop ends when the documents run out.
        while (fundId.isNull() && docs.step()) {
            docs.read(kopf);
            pos.bind(1, kopf[gruppe]).bind(2, kopf[id]);
            while (pos.step()) {
                pos.read(zeile);
                if (QLocale().toUpper(zeile[text].toString()).contains(kSuchtext)) {
                    fundGruppe = kopf[gruppe];
                    fundId = kopf[id];
                    // Leaves only the position loop; the document loop ends because fundId is no
                    // longer null.
                    break;
                }
            }
            // Needed after the break as well: the statement then still stands on a row, and SQLite
            // refuses new bindings until it is reset.
            pos.reset();
        }
        // After a hit this statement is also still active; the reset lets the next iteration bind
        // the group and start at the first document.
        docs.reset();
        res.add(fundGruppe);
        res.add(fundId);
        // Counterpart to the place of the hit that the engine reports: the position text, or 0 if
        // nothing was found.
        res.add(fundId.isNull() ? 0 : int(beleg::FundPositionstext));
        res.endIteration();
    }
    state.counters["documents"] = double(d.documents());
}

}  // namespace

// Builds the data ahead of the runs, since the first access would otherwise fall into whichever
// search runs first.
void prepareEditorSearchData() {
    SearchData::instance();
}

void registerEditorSearchCases() {
    using benchmark::kMillisecond;
    // The common name ties the engine's search to its hand-written twin.
    registerPairs({{"51_editor_search", engineSearch, kMillisecond}},
                  {{"51_editor_search", rawSearch, kMillisecond}});
}

}  // namespace vx::bench
