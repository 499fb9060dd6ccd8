// The assemblies check of the document positions (job 117) over 60,000 delivery notes of about
// 300,000 positions: each note has two articles and a set head, whose two elements follow it,
// except in every hundredth note, where the head lacks them. Of those, some are booked or dated
// before the cut-off and stay as they are. Reservations are on, so each added element reserves
// its quantity on its article. Each round starts from the same positions, reset outside the
// measured time. The raw twin scans the positions once backwards in key order, then adds the same
// element rows with their reservations, one transaction per head; both sides' added rows and the
// articles' reservations are compared.

#include "bench/DocumentSetCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "stock/booking/ArtikelReservierung.h"
#include "stock/maintenance/BelegBaugruppen.h"

#include <sqlite3.h>
#include <QDate>
#include <memory>

namespace vx::bench {

namespace {

// The code builds one database of delivery notes, lets the assemblies job add the missing set
// elements, and repeats that work with direct SQLite statements. SetData holds the client, the
// document module, the reservation rules and the job, and both cases run on this one instance.
// Each round first calls zuruecksetzen, then finds set heads without elements, adds the rows and
// raises the articles' reservations. After the last round setDigest reads back what the tables
// hold, so a case is judged by its stored result and not by its counter.
constexpr int kSetArtikel = 200, kSets = 20, kJahr = 2026;

// A note whose set head lacks its elements.
bool ohneElemente(int beleg) {
    // Notes 50, 150, 250 and so on: 600 of 60,000. The statements in zuruecksetzen and setDigest
    // spell out the same condition in SQL, so a change here has to be made there too.
    return beleg % 100 == 50;
}

// One data set for both cases, built on the first call of instance(). The members from client_ to
// job_ are declared in the order they depend on each other, since each constructor takes
// references to earlier ones.
class SetData {
public:
    static SetData& instance() {
        static SetData data;
        return data;
    }
    TDatenModul& dm() { return *dm_; }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }
    stock::BelegBaugruppen& job() { return job_; }

    // The elements added by the last round gone, no reservation left.
    void zuruecksetzen() {
        exec(handle(), QStringLiteral("BEGIN"));
        // fill writes no element rows into these notes, so whatever the condition finds was added
        // by a round. Elements of the other notes stay, as they are what makes their heads
        // complete.
        exec(handle(), QStringLiteral("DELETE FROM %1 WHERE \"ID2\" IS NOT NULL AND "
                                      "\"BelegID\" % 100 = 50")
                           .arg(sql(dm_->TBelegPositionen)));
        // Every article starts at 0 in fill as well, so a plain 0 restores the starting state
        // without remembering which articles a round touched.
        exec(handle(), QStringLiteral("UPDATE %1 SET \"Reserviert\" = 0").arg(sql(dm_->TArtikel)));
        exec(handle(), QStringLiteral("COMMIT"));
        // The statements above went past the table objects straight to SQLite; the refresh makes
        // the engine read the reset rows before its next round.
        for (db::Table* t :
             {dm_->TBelege, dm_->TBelegPositionen, dm_->TBelegPosLink, dm_->TArtikel})
            t->refresh();
    }

private:
    SetData()
        : client_(QByteArray()),
          dm_(&client_.dm()),
          module_(*dm_),
          reservierung_(*dm_, module_.positionRegeln()),
          kontext_(*dm_, module_),
          uebernahme_(kontext_, view_),
          job_(*dm_, module_, uebernahme_) {
        // The reservation setting is switched on before reservierung_ is installed. Without
        // reservations the engine would leave Reserviert at 0 while the raw twin raises it, and
        // the digests would differ.
        DatenModulIni()->Belege.ArtikelReservierung = true;
        fill();
        module_.install();
        reservierung_.installieren();
        uebernahme_.einstellungen = {};
    }

    void fill() {
        sqlite3* h = handle();
        const int belege = scaledRows(60'000, 200);
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2)")
                    .arg(sql(dm_->TWaehrungen)));
        Stmt artikel(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"ArtikelTyp\", \"Bestand\", "
                                       "\"Reserviert\", \"MwStSatzID\", \"WaehrungIDa\") VALUES "
                                       "(?, ?, 100, 0, 1, 'EUR')")
                            .arg(sql(dm_->TArtikel)));
        // The number wraps at kSetArtikel: einzel(0) and einzel(200) are both A0001. Random draws
        // and the set parts can therefore use any index that is not negative and still hit an
        // existing article.
        const auto einzel = [](int i) {
            return QStringLiteral("A%1").arg(1 + i % kSetArtikel, 4, 10, QLatin1Char('0'));
        };
        const auto set = [](int i) {
            return QStringLiteral("S%1").arg(1 + i % kSets, 2, 10, QLatin1Char('0'));
        };
        for (int i = 0; i < kSetArtikel; ++i) {
            artikel.bind(1, einzel(i)).bind(2, 2);
            artikel.step();
            artikel.reset();
        }
        // Each set: an optional article, then two that every head gets.
        Stmt zeile(h, QStringLiteral("INSERT INTO %1 (\"ArtikelIDa\", \"Position\", "
                                     "\"UnterArtikelIDa\", \"Menge\", \"Optional\", \"SuchCode\") "
                                     "VALUES (?, ?, ?, ?, ?, 0)")
                          .arg(sql(dm_->TBaugruppen)));
        for (int s = 0; s < kSets; ++s) {
            artikel.bind(1, set(s)).bind(2, 5);
            artikel.step();
            artikel.reset();
            // Set s takes the articles at 7 * s + 1 to 7 * s + 3, so S01 has A0002 (optional),
            // A0003 twice and A0004 once. The highest index is 7 * 19 + 3 = 136, below 200, so no
            // two sets share a part.
            for (int n = 1; n <= 3; ++n) {
                zeile.bind(1, set(s)).bind(2, n).bind(3, einzel(7 * s + n));
                zeile.bind(4, n == 2 ? 2.0 : 1.0).bind(5, n == 1 ? 1 : 0);
                zeile.step();
                zeile.reset();
            }
        }
        Stmt head(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                    "\"AdresseID\", \"WaehrungIDa\", \"Belegdatum\", \"Status\", "
                                    "\"StatusGruppe\") VALUES (3, ?1, 3, 1, 1, 'EUR', ?2, ?3, 1)")
                         .arg(sql(dm_->TBelege)));
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"ID2\", \"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", "
                                   "\"Menge\", \"PreisEinheit\", \"Multiplikator\", "
                                   "\"MultiplikatorJN\", \"Belegdatum\") VALUES (3, ?1, ?2, ?3, "
                                   "?4, ?5, ?6, ?7, 1, 1, 0, ?8)")
                        .arg(sql(dm_->TBelegPositionen)));
        Random r(117);
        for (int b = 1; b <= belege; ++b) {
            const bool luecke = ohneElemente(b);
            // Of the heads lacking elements, some are booked or were written before the cut-off.
            const int status = luecke && (b / 100) % 3 == 1 ? 4 : 1 + b % 2;
            // The two exceptions follow the hundreds of the note number: note 150 gets status 4,
            // note 950 the old date, note 450 both. Of 15 successive notes with a gap, 7 are
            // excluded this way and 8 get their elements. With 60,000 notes that makes 320 heads
            // and 640 added rows. Days stop at 28 so that the date exists in every month.
            const QDate datum = luecke && (b / 100) % 5 == 4
                                    ? QDate(2009, 6, 1)
                                    : QDate(kJahr, 1 + r.below(12), 1 + r.below(28));
            head.bind(1, b).bind(2, datum.toString(Qt::ISODate)).bind(3, status);
            head.step();
            head.reset();
            const int s = r.below(kSets);
            // Ten numbers are set aside per note and at most five used, so bar codes never
            // collide: note 7 has 71 to 75.
            int barcode = 10 * b;
            const auto position = [&](int id, const QVariant& id2, const QString& artikelIDa,
                                      int typ, double menge) {
                pos.bind(1, b).bind(2, id).bind(3, id2).bind(4, ++barcode).bind(5, artikelIDa);
                pos.bind(6, typ).bind(7, menge).bind(8, datum.toString(Qt::ISODate));
                pos.step();
                pos.reset();
            };
            position(1, QVariant(), einzel(r.below(kSetArtikel)), 2, 1 + r.below(9));
            position(2, QVariant(), set(s), 5, 1 + r.below(3));
            if (!luecke) {
                position(2, 1, einzel(7 * s + 2), 2, 2.0);
                position(2, 2, einzel(7 * s + 3), 2, 1.0);
            }
            position(3, QVariant(), einzel(r.below(kSetArtikel)), 2, 1 + r.below(9));
        }
        exec(h, QStringLiteral("COMMIT"));
        for (db::Table* t : {dm_->TArtikel, dm_->TBaugruppen, dm_->TBelege, dm_->TBelegPositionen,
                             dm_->TBelegPosLink})
            t->refresh();
    }

    BenchClient client_;
    TDatenModul* dm_;
    documents::DocumentModule module_;
    stock::ArtikelReservierung reservierung_;
    beleg::Kontext kontext_;
    beleg::NullEditorView view_;
    beleg::ArtikelInPosition uebernahme_;
    stock::BelegBaugruppen job_;
};

SetData& setData() {
    return SetData::instance();
}

// The rows added to the heads that lacked their elements, and every article's reservation.
quint64 setDigest() {
    // Bar codes are left out of the comparison. The reservations cover all articles, so one booked
    // on a wrong article shows as well. The factor 31 keeps the two parts distinct under the
    // exclusive or, where two equal digests would otherwise cancel to 0.
    SetData& d = setData();
    return digestOf(d.handle(),
                    QStringLiteral("SELECT \"BelegGruppeID\", \"BelegID\", \"ID\", \"ID2\", "
                                   "\"ArtikelIDa\", \"Menge\" FROM %1 WHERE \"ID2\" IS NOT NULL "
                                   "AND \"BelegID\" % 100 = 50 ORDER BY 1, 2, 3, 4")
                        .arg(d.sql(d.dm().TBelegPositionen))) ^
           (digestOf(d.handle(), QStringLiteral("SELECT \"IDa\", \"Reserviert\" FROM %1 ORDER "
                                                "BY \"IDa\"")
                                     .arg(d.sql(d.dm().TArtikel))) *
            31);
}

void setsEngine(benchmark::State& state) {
    SetData& d = setData();
    qint32 ergaenzt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.zuruecksetzen();
        state.ResumeTiming();
        QuietDialogs still;
        // Registry and runner are new in each round, so the counters read below belong to this
        // round alone. Building them counts towards the measured time.
        batch::ActionRegistry registry;
        batch::BatchRunner runner(registry);
        d.job().Pruefen(runner);
        if (!runner.state().JobOk || runner.state().Counter2 != 0)
            state.SkipWithError("the job failed");
        ergaenzt = runner.state().Counter1;
    }
    state.counters["added"] = ergaenzt;
    Result res(state);
    res.set(setDigest());
}

// What the scan keeps of a head until the writing starts: the key its elements will share, the set
// article to look up, and the quantity that multiplies the reservations.
struct Kopf {
    int beleg = 0, id = 0;
    QString artikel;
    double menge = 0;
};

void setsRaw(benchmark::State& state) {
    SetData& d = setData();
    sqlite3* h = d.handle();
    const QString pos = d.sql(d.dm().TBelegPositionen), artikel = d.sql(d.dm().TArtikel);
    // SQLite sorts NULL below every value, so in falling order a head with its NULL ID2 comes
    // right after its own elements. Position 2 of a complete note arrives as ID2 2, 1, NULL. One
    // flag about the previous row is then enough to tell whether a head has elements.
    Stmt scan(h, QStringLiteral("SELECT \"BelegGruppeID\", \"BelegID\", \"ID\", \"ID2\", "
                                "\"ArtikelTyp\", \"ArtikelIDa\", \"Menge\", \"Belegdatum\" FROM "
                                "%1 ORDER BY \"BelegGruppeID\" DESC, \"BelegID\" DESC, \"ID\" "
                                "DESC, \"ID2\" DESC")
                     .arg(pos));
    Stmt status(h, QStringLiteral("SELECT \"Status\" FROM %1 WHERE \"GruppeID\" = ?1 AND \"ID\" "
                                  "= ?2")
                       .arg(d.sql(d.dm().TBelege)));
    // The left join returns a line whose article does not exist with a NULL in the third column,
    // and the loop below drops it. Optional lines and search-code lines are filtered here, with
    // NULL counting as not set.
    Stmt definition(h, QStringLiteral("SELECT b.\"UnterArtikelIDa\", b.\"Menge\", a.\"IDa\" "
                                      "FROM %1 b LEFT JOIN %2 a ON a.\"IDa\" = "
                                      "b.\"UnterArtikelIDa\" WHERE b.\"ArtikelIDa\" = ?1 AND "
                                      "NOT COALESCE(b.\"Optional\", 0) AND NOT "
                                      "COALESCE(b.\"SuchCode\", 0) ORDER BY b.\"Position\"")
                           .arg(d.sql(d.dm().TBaugruppen), artikel));
    Stmt barcode(h, QStringLiteral("SELECT MAX(\"Barcode\") FROM %1").arg(pos));
    Stmt element(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"ID2\", \"Barcode\", \"ArtikelIDa\", \"ArtikelTyp\", "
                                   "\"Menge\", \"PreisEinheit\", \"Multiplikator\", "
                                   "\"MultiplikatorJN\") VALUES (3, ?1, ?2, ?3, ?4, ?5, 2, ?6, 1, "
                                   "1, 0)")
                        .arg(pos));
    Stmt reservieren(h, QStringLiteral("UPDATE %1 SET \"Reserviert\" = COALESCE(\"Reserviert\", "
                                       "0) + ?2 WHERE \"IDa\" = ?1")
                            .arg(artikel));
    const QString stichtag = QDate(2010, 1, 1).toString(Qt::ISODate);
    std::vector<QVariant> row;
    qint32 ergaenzt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.zuruecksetzen();
        state.ResumeTiming();
        ergaenzt = 0;
        std::vector<Kopf> koepfe;
        bool elementFolgt = false;
        while (scan.step()) {
            scan.read(row);
            const bool istElement = !row[3].isNull();
            // In a note with a gap, position 3 comes just before the head and leaves elementFolgt
            // false, so the head is collected. Dates are compared as ISO text, which sorts like
            // the dates themselves: 2009-06-01 falls below 2010-01-01. Nothing is written until
            // the scan is done, so it never meets rows of its own round.
            if (!istElement && row[4].toInt() == 5 && !elementFolgt &&
                row[7].toString() >= stichtag)
                koepfe.push_back(
                    {row[1].toInt(), row[2].toInt(), row[5].toString(), row[6].toDouble()});
            elementFolgt = istElement;
        }
        scan.reset();
        // The highest bar code is read once per round and counted on in memory. With 60,000 notes
        // it is 600005, so the first added element gets 600006.
        barcode.step();
        barcode.read(row);
        barcode.reset();
        qint64 naechster = row[0].toLongLong();
        for (const Kopf& k : koepfe) {
            status.bind(1, 3).bind(2, k.beleg);
            // The comma expression reads the row only if step found one; a position without its
            // document counts as not open. Status 4 from fill fails the test, 1 and 2 pass.
            const bool offen = status.step() && (status.read(row), row[0].toInt() <= 2);
            status.reset();
            if (!offen)
                continue;
            std::vector<std::pair<QString, double>> elemente;
            definition.bind(1, k.artikel);
            while (definition.step()) {
                definition.read(row);
                if (!row[2].isNull())
                    elemente.emplace_back(row[0].toString(), row[1].toDouble());
            }
            definition.reset();
            // A set without usable lines is left before BEGIN, so no empty transaction is opened
            // for it.
            if (elemente.empty())
                continue;
            exec(h, QStringLiteral("BEGIN IMMEDIATE"));
            int nr = 0;
            for (const auto& [unter, menge] : elemente) {
                element.bind(1, k.beleg).bind(2, k.id).bind(3, ++nr).bind(4, ++naechster);
                element.bind(5, unter).bind(6, menge);
                element.step();
                element.reset();
                // The element row stores the quantity per set, the reservation the total. A head
                // with 3 of S01 writes A0003 with 2 and A0004 with 1, and reserves 6 and 3.
                reservieren.bind(1, unter).bind(2, menge * k.menge);
                reservieren.step();
                reservieren.reset();
            }
            exec(h, QStringLiteral("COMMIT"));
            ergaenzt += nr;
        }
    }
    state.counters["added"] = ergaenzt;
    Result res(state);
    res.set(setDigest());
}

}  // namespace

// Building the data here keeps the filling out of the first case's measured time.
void prepareDocumentSetData() {
    setData();
}

void registerDocumentSetCases() {
    using benchmark::kMillisecond;
    registerPairs({{"53_document_sets_check", setsEngine, kMillisecond}},
                  {{"53_document_sets_check", setsRaw, kMillisecond}});
}

}  // namespace vx::bench
