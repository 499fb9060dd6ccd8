// Moving through 1,000 documents of mixed groups with the editor's head and position display
// decisions computed on every record change, as the window computes them, against the same
// moves with nothing bound: the handlers' share of a move.

#include "bench/EditorCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/BelegAnzeige.h"
#include "document_editor/PositionAnzeige.h"
#include "documents/DocumentModule.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <QObject>
#include <memory>

namespace vx::bench {

namespace {

// Fixture both variants of the case share: the client with its own folder, the installed document
// module and the filled tables. The moves only read, so nothing has to be restored between runs.
class EditorData {
public:
    // The first call runs the constructor and so the whole fill; later calls hand back the same
    // object. Making that first call from prepareEditorData keeps the fill out of the measured
    // loops.
    static EditorData& instance() {
        static EditorData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    int documents() const { return sizes().quick ? 100 : 1000; }

private:
    EditorData() : client_("Leistungen=0\n") {
        module_ = std::make_unique<documents::DocumentModule>(client_.dm());
        module_->install();
        fill();
    }

    // Offers, orders, delivery notes and invoices in turn, three positions each.
    void fill() {
        sqlite3* h = client_.handle();
        // One transaction spans all inserts; outside it SQLite would commit after each single
        // statement.
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2)")
                    .arg(client_.sqlName(dm().TWaehrungen)));
        Stmt head(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                    "\"AdresseID\", \"Belegdatum\", \"WaehrungIDa\", \"Status\", "
                                    "\"Zeile2\", \"Zeile6\", \"BetragNetto\", \"BetragBrutto\", "
                                    "\"MwStSatzID1\", \"MwStBetrag1\", \"RabattProzent\", "
                                    "\"UebernommenAusArtID\", \"UebernommenAusID\") VALUES (?, ?, "
                                    "?, 1, 1000, '2026-04-01', 'EUR', 1, 'Muster GmbH', "
                                    "'12345 Ort', ?, ?, 1, ?, ?, ?, ?)")
                         .arg(client_.sqlName(dm().TBelege)));
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"ArtikelIDa\", \"ArtikelTyp\", \"Menge\", \"EinzelPreis\", "
                                   "\"MwStSatzID\", \"AbgabeCode\", \"Aktion\", \"Bestellen\") "
                                   "VALUES (?, ?, ?, ?, 1, 2, 9.5, 1, ?, 1, 0)")
                        .arg(client_.sqlName(dm().TBelegPositionen)));
        for (int i = 1; i <= documents(); ++i) {
            // Groups cycle 1, 2, 3, 4 with the document number: document 5 is back in group 1,
            // document 8 is in group 4.
            const int gruppe = 1 + (i - 1) % 4;
            const double netto = 10.0 * i;
            head.bind(1, gruppe).bind(2, i).bind(3, gruppe).bind(4, netto).bind(5, netto * 1.19);
            // Every fifth document has a discount, the rest hold NULL, so the handlers meet both
            // states. Document 5 has net 50, gross 59.5, tax 9.5 and 3 percent.
            head.bind(6, netto * 0.19).bind(7, i % 5 == 0 ? QVariant(3.0) : QVariant());
            // Only group 4 names a source document. Two numbers back is always a group 2 document:
            // 8 points to 6, and 6 is in group 1 + 5 % 4 = 2.
            head.bind(8, gruppe == 4 ? QVariant(2) : QVariant())
                .bind(9, gruppe == 4 ? QVariant(i - 2) : QVariant());
            head.step();
            head.reset();
            for (int p = 1; p <= 3; ++p) {
                pos.bind(1, gruppe).bind(2, i).bind(3, p).bind(4, QStringLiteral("A%1").arg(p));
                pos.bind(5, p == 2 ? QVariant(1) : QVariant());
                pos.step();
                // A stepped SQLite statement must be reset before it accepts new bindings.
                pos.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        db::Table& b = *dm().TBelege;
        b.setIndexName(QString());
        // The rows went in through the SQLite handle, past the table objects, so both tables are
        // refreshed before they are used.
        b.refresh();
        dm().TBelegPositionen->refresh();
    }

    // Declared before the module, so it is built first and destroyed last; the module is
    // constructed on this client's data module.
    BenchClient client_;
    std::unique_ptr<documents::DocumentModule> module_;
};

// Every document by key, its first position read through the master link.
void moveThrough(benchmark::State& state, bool handlers) {
    EditorData& d = EditorData::instance();
    TDatenModul& dm = d.dm();
    db::Table& b = *dm.TBelege;
    db::Table& p = *dm.TBelegPositionen;
    db::DataSource* belege = dm.dataSource(&b);
    db::DataSource* positionen = dm.dataSource(&p);
    const beleg::AnzeigeMerkmale merkmale;
    const beleg::PositionAnzeigeLage lage;
    int shown = 0;
    // Owns the connections: its destruction on return cuts them. The lambdas capture locals of
    // this function by reference while the data sources outlive it, so without the context a later
    // run would call into a dead stack frame. Keep it declared after everything the lambdas
    // capture.
    QObject context;
    if (handlers) {
        QObject::connect(belege, &db::DataSource::dataChanged, &context, [&](db::Field* f) {
            const QString name = f ? f->fieldName() : QString();
            beleg::LayoutSpec spec = beleg::BelegDatenAenderung(b, name, merkmale);
            spec += beleg::BelegInfoButtons(b, false, false, false);
            // Summing the sizes gives the computed decisions a use, so that the work cannot be
            // dropped as unneeded.
            shown += int(spec.controls().size()) + int(beleg::UebernommenAusText(b).size());
        });
        QObject::connect(positionen, &db::DataSource::dataChanged, &context, [&](db::Field* f) {
            // The signal can arrive while the position table has no current record, and then there
            // is nothing to decide.
            if (!p.eof())
                shown += int(beleg::PositionDatenAenderung(p, f ? f->fieldName() : QString(), lage)
                                 .controls.controls()
                                 .size());
        });
    }
    Result res(state);
    for (auto _ : state) {
        for (b.first(); !b.eof(); b.next()) {
            res.add(b.fieldByName(QStringLiteral("GruppeID")).value());
            res.add(b.fieldByName(QStringLiteral("ID")).value());
            // A document without positions would add a null value here, keeping three values per
            // document.
            res.add(p.eof() ? QVariant() : p.fieldByName(QStringLiteral("ArtikelIDa")).value());
        }
        res.endIteration();
    }
    state.counters["documents"] = double(d.documents());
    if (handlers)
        state.counters["decisions"] = double(shown) / double(state.iterations());
}

}  // namespace

void prepareEditorData() {
    EditorData::instance();
}

void registerEditorCases() {
    using benchmark::kMillisecond;
    // The pair is matched by its common name. The variant without handlers takes the place of the
    // hand-written twin, so the difference between the two is the handlers' cost.
    registerPairs(
        {{"50_editor_move", [](benchmark::State& s) { moveThrough(s, true); }, kMillisecond}},
        {{"50_editor_move", [](benchmark::State& s) { moveThrough(s, false); }, kMillisecond}});
}

}  // namespace vx::bench
