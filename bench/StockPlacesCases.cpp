// The warehouse module of a multi-warehouse client: warehouse HL with 50 shelves x 10 levels x
// 10 places and 4 articles at each place; warehouse NEU empty for the generation, emptied
// again outside the measured time after each round.

#include "bench/StockPlacesCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "stock/warehouse/LagerplatzAnlage.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <sqlite3.h>

namespace vx::bench {

namespace {

// Measures reading a page of warehouse places with their article rows and generating the places of
// an empty warehouse, through the warehouse module and through prepared SQLite statements.
// PlacesData holds the one client both sides share and fills warehouse HL, 5,000 places with
// 20,000 rows. The page cases only read it and add every value to the result as text. The
// generation cases empty warehouse NEU before each round and compare a digest of its places at the
// end. The engine side depends on the module's current warehouse, so ortWaehlen has to run before
// the measured work.
constexpr int kRegale = 50, kBoeden = 10, kPlaetze = 10, kJePlatz = 4, kSeite = 20;
constexpr int kNeuRegale = 10, kNeuBoeden = 10, kNeuPlaetze = 99;

// Pads with blanks on the left to three characters: 7 becomes two blanks and 7, 10 becomes one
// blank and 10. Sorted as text, the parts then keep their numeric order up to 999.
QString teil(int i) {
    return QString::number(i).rightJustified(3);
}

// The generation's closing information is taken, not shown.
class StilleDialoge final : public ui::DialogService {
public:
    // Installs itself and keeps the service that was active before. The destructor puts that one
    // back, so objects of this class have to end in the reverse order of their creation.
    StilleDialoge() : previous_(ui::installDialogService(this)) {}
    ~StilleDialoge() override { ui::installDialogService(previous_); }
    // Every message is answered with Ok at once, so the generation never waits for a user. Input
    // requests get no value and file requests an empty list.
    ui::DialogResult message(const ui::MessageRequest&) override { return ui::DialogResult::Ok; }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const ui::FileRequest&) override { return {}; }

private:
    ui::DialogService* previous_;
};

// One multi-warehouse client for all cases of the suite, built on first use. Index, links and
// current record of its tables outlive a case, so a case that changes them has to put them back or
// set them anew.
class PlacesData {
public:
    static PlacesData& instance() {
        static PlacesData data;
        return data;
    }
    stock::TDatenModulLager& m() { return *m_; }
    sqlite3* handle() const { return client_.handle(); }
    QString lager() const { return client_.sqlName(&m_->TLager); }
    QString zeilen() const { return client_.sqlName(&m_->TLagerArtikelLink); }
    // Makes the given warehouse the current record of TLagerOrte. Neither the page walk nor the
    // generation is told its warehouse in any other way. The refresh comes first so that the
    // search sees rows written directly through SQLite.
    void ortWaehlen(const QString& ort) {
        m_->TLagerOrte.refresh();
        m_->TLagerOrte.findKey({ort});
    }
    // Removes only the places of NEU, so the rows that the page cases read stay as they are.
    // TLager is refreshed because the DELETE goes past it.
    void neuLeeren() {
        exec(handle(), QStringLiteral("DELETE FROM %1 WHERE \"LagerOrtIDa\" = 'NEU'").arg(lager()));
        m_->TLager.refresh();
    }
    // The key columns of the new warehouse's places, in key order.
    quint64 neuDigest() const {
        return digestOf(handle(),
                        QStringLiteral("SELECT \"Regal\", \"Boden\", \"Platz\", \"PlatzX\" "
                                       "FROM %1 WHERE \"LagerOrtIDa\" = 'NEU' ORDER BY "
                                       "\"Regal\", \"Boden\", \"Platz\"")
                            .arg(lager()));
    }

private:
    // The two settings lines switch on the warehouse and its multi-warehouse mode, and they are
    // passed to the client before CheckDMLager fetches the module. m_ is a plain pointer that is
    // not deleted here. All rows go in with one transaction, and the tables are refreshed after
    // it.
    PlacesData() : client_("Lager=1\nMultiLager=1\n"), modules_(client_.dm()) {
        m_ = stock::CheckDMLager(modules_);
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"KeinBestand\") VALUES "
                               "('HL', 'Halle', 0), ('NEU', 'Neu', 0)")
                    .arg(client_.sqlName(&m_->TLagerOrte)));
        Stmt platz(h, QStringLiteral("INSERT INTO %1 (\"LagerOrtIDa\", \"Regal\", \"Boden\", "
                                     "\"Platz\", \"PlatzX\", \"Belegt\") VALUES ('HL', ?, ?, ?, "
                                     "100, 1)")
                          .arg(lager()));
        Stmt zeile(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"LagerOrtIDa\", \"Regal\", "
                                     "\"Boden\", \"Platz\", \"ArtikelIDa\", \"KeinBestand\", "
                                     "\"Bestand\") VALUES (?, 'HL', ?, ?, ?, ?, 0, ?)")
                          .arg(zeilen()));
        // Runs on across all places, since it is the key of the article rows and also determines
        // article and stock.
        int id = 0;
        for (int r = 1; r <= kRegale; ++r)
            for (int b = 1; b <= kBoeden; ++b)
                for (int p = 1; p <= kPlaetze; ++p) {
                    platz.bind(1, teil(r)).bind(2, teil(b)).bind(3, teil(p));
                    platz.step();
                    platz.reset();
                    for (int a = 0; a < kJePlatz; ++a) {
                        ++id;
                        zeile.bind(1, id).bind(2, teil(r)).bind(3, teil(b)).bind(4, teil(p));
                        // Spreads the articles so that the four at a place differ and don't always
                        // come in ascending order: ids 141 to 144 give ART0987, ART0994, ART0004
                        // and ART0011. Reading a place by article is thus not the same as reading
                        // it by id.
                        zeile.bind(5, QStringLiteral("ART%1").arg((id * 7) % 997, 4, 10,
                                                                  QLatin1Char('0')));
                        // Gives stocks from 0 to 12, so a stored zero occurs as well.
                        zeile.bind(6, double(id % 13));
                        zeile.step();
                        zeile.reset();
                    }
                }
        exec(h, QStringLiteral("COMMIT"));
        m_->TLagerOrte.refresh();
        m_->TLager.refresh();
        m_->TLagerArtikelLink.refresh();
    }

    BenchClient client_;
    core::OptionalModules modules_;
    stock::TDatenModulLager* m_ = nullptr;
};

PlacesData& placesData() {
    return PlacesData::instance();
}

// The place and its rows as both sides take them: texts of the same stored values.
void platzNehmen(Result& res, const QVariant& r, const QVariant& b, const QVariant& p,
                 const QVariant& breite) {
    for (const QVariant& v : {r, b, p, breite})
        res.add(QVariant(v.toString()));
}

void pageEngine(benchmark::State& state) {
    PlacesData& d = placesData();
    stock::TDatenModulLager& m = d.m();
    d.ortWaehlen(QStringLiteral("HL"));
    // As the warehouse form shows them: the rows follow the current place.
    db::Table& link = m.TLagerArtikelLink;
    // Index and master fields are set before the source, so the link becomes active only once it
    // is complete. From then on TLagerArtikelLink shows just the rows of TLager's current place.
    link.setIndexName(QStringLiteral("LagerOrtIdx"));
    link.setMasterFields(QStringLiteral("LagerOrtIDa;Regal;Boden;Platz"));
    link.setMasterSource(&m.DSLager);
    db::Table& lager = m.TLager;
    // The fields are looked up once, outside the measured loop, and deliver the value of whichever
    // record is current.
    db::Field& regal = lager.fieldByName("Regal");
    db::Field& boden = lager.fieldByName("Boden");
    db::Field& platz = lager.fieldByName("Platz");
    db::Field& breite = lager.fieldByName("PlatzX");
    db::Field& artikel = link.fieldByName("ArtikelIDa");
    db::Field& bestand = link.fieldByName("Bestand");
    Result res(state);
    Latency lat;
    for (auto _ : state) {
        Latency::Scope s(lat);
        // Each round starts again at the first place and walks up to 20 of them, which makes 80
        // article rows. eof() ends the page early if there are fewer places.
        lager.first();
        for (int i = 0; i < kSeite && !lager.eof(); ++i) {
            platzNehmen(res, regal.value(), boden.value(), platz.value(), breite.value());
            for (link.first(); !link.eof(); link.next()) {
                res.add(QVariant(artikel.asString()));
                res.add(QVariant(bestand.value().toString()));
            }
            // Moving on to the next place also changes the set of linked rows, so the inner loop
            // has to be finished by then.
            lager.next();
        }
        res.endIteration();
    }
    lat.report(state);
    // Undoes the link in reverse order, source first. The table belongs to the shared client, and
    // later cases would otherwise still see only the rows of one place.
    link.setMasterSource(nullptr);
    link.setMasterFields(QString());
    link.setIndexName(QString());
}

void pageRaw(benchmark::State& state) {
    PlacesData& d = placesData();
    sqlite3* h = d.handle();
    Stmt plaetze(h, QStringLiteral("SELECT \"Regal\", \"Boden\", \"Platz\", \"PlatzX\" FROM %1 "
                                   "WHERE \"LagerOrtIDa\" = 'HL' ORDER BY \"Regal\", \"Boden\", "
                                   "\"Platz\" LIMIT %2")
                        .arg(d.lager())
                        .arg(kSeite));
    // On the rows' place index, which compares without case.
    Stmt zeilen(h, QStringLiteral("SELECT \"ArtikelIDa\", \"Bestand\" FROM %1 WHERE "
                                  "\"LagerOrtIDa\" COLLATE DE_CI = 'HL' AND \"Regal\" COLLATE "
                                  "DE_CI = ?1 AND \"Boden\" COLLATE DE_CI = ?2 AND \"Platz\" "
                                  "COLLATE DE_CI = ?3 ORDER BY \"ArtikelIDa\" COLLATE DE_CI")
                       .arg(d.zeilen()));
    // Both vectors are reused for every row, so a value has to be added or bound before the next
    // read.
    std::vector<QVariant> p, z;
    Result res(state);
    Latency lat;
    for (auto _ : state) {
        Latency::Scope s(lat);
        while (plaetze.step()) {
            plaetze.read(p);
            platzNehmen(res, p[0], p[1], p[2], p[3]);
            zeilen.bind(1, p[0]).bind(2, p[1]).bind(3, p[2]);
            while (zeilen.step()) {
                zeilen.read(z);
                res.add(QVariant(z[0].toString()));
                // A NULL stock becomes an empty text, while a stored zero keeps its own text.
                res.add(
                    QVariant(z[1].toDouble() == 0 && z[1].isNull() ? QString() : z[1].toString()));
            }
            // SQLite refuses new bindings on a statement that was stepped and not reset, so this
            // has to happen before the next place is bound.
            zeilen.reset();
        }
        plaetze.reset();
        res.endIteration();
    }
    lat.report(state);
}

// Covers 10 shelves x 10 levels x 99 places, 9,900 in all. The bounds are passed without padding.
// The width of 500 has to match the PlatzX that generateRaw writes, because the digest includes
// it.
stock::LagerplatzBereich neuBereich() {
    stock::LagerplatzBereich b;
    b.von = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    b.bis = {QString::number(kNeuRegale), QString::number(kNeuBoeden),
             QString::number(kNeuPlaetze)};
    b.breite = 500;
    b.hoehe = 300;
    b.tiefe = 400;
    return b;
}

void generateEngine(benchmark::State& state) {
    PlacesData& d = placesData();
    StilleDialoge still;
    const stock::LagerplatzBereich b = neuBereich();
    for (auto _ : state) {
        state.PauseTiming();
        d.neuLeeren();
        // Comes after the emptying, so the generation starts on NEU with no places left from the
        // round before.
        d.ortWaehlen(QStringLiteral("NEU"));
        state.ResumeTiming();
        stock::LagerplaetzeAnlegen(d.m(), b);
    }
    Result res(state, false);
    res.set(d.neuDigest());
}

void generateRaw(benchmark::State& state) {
    PlacesData& d = placesData();
    sqlite3* h = d.handle();
    // IS is used for the place because the look-up also runs with NULL: IS finds a row whose Platz
    // is NULL, while = would never match it.
    Stmt da(h, QStringLiteral("SELECT 1 FROM %1 WHERE \"LagerOrtIDa\" = 'NEU' AND \"Regal\" = ?1 "
                              "AND \"Boden\" = ?2 AND \"Platz\" IS ?3")
                   .arg(d.lager()));
    Stmt neu(h, QStringLiteral("INSERT INTO %1 (\"LagerOrtIDa\", \"Regal\", \"Boden\", \"Platz\", "
                               "\"PlatzX\", \"PlatzY\", \"PlatzZ\", \"ErfasstDatum\") VALUES "
                               "('NEU', ?1, ?2, ?3, 500, 300, 400, date('now'))")
                    .arg(d.lager()));
    // Tells whether a row exists for the given parts. The reset after the single step frees the
    // statement for the next call.
    const auto vorhanden = [&](const QString& r, const QString& b, const QVariant& p) {
        da.bind(1, r).bind(2, b).bind(3, p);
        const bool ja = da.step();
        da.reset();
        return ja;
    };
    for (auto _ : state) {
        state.PauseTiming();
        d.neuLeeren();
        state.ResumeTiming();
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        for (int r = 1; r <= kNeuRegale; ++r)
            for (int b = 1; b <= kNeuBoeden; ++b) {
                // A level that exists as a row without a place number is skipped as a whole. NEU
                // is empty at the start of a round, so nothing is skipped, but the 100 level and
                // 9,900 place look-ups still count in the measured time.
                if (vorhanden(teil(r), teil(b), QVariant()))
                    continue;
                for (int p = 1; p <= kNeuPlaetze; ++p) {
                    if (vorhanden(teil(r), teil(b), teil(p)))
                        continue;
                    neu.bind(1, teil(r)).bind(2, teil(b)).bind(3, teil(p));
                    neu.step();
                    neu.reset();
                }
            }
        exec(h, QStringLiteral("COMMIT"));
    }
    Result res(state, false);
    res.set(d.neuDigest());
}

}  // namespace

// Builds and fills the client up front, so this isn't done in the middle of the first case.
void prepareStockPlacesData() {
    placesData();
}

void registerStockPlacesCases() {
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    registerPairs({{"48_places_page_with_rows", pageEngine, kMicrosecond},
                   {"49_generate_places", generateEngine, kMillisecond, 5}},
                  {{"48_places_page_with_rows", pageRaw, kMicrosecond},
                   {"49_generate_places", generateRaw, kMillisecond, 5}});
}

}  // namespace vx::bench
