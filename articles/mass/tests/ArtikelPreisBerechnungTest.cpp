/*
 * Runs the article price calculation against a test database and checks the fields it leaves,
 * first article by article, then through the batch job. The table-driven tests hand each case to
 * rechne(), which sets up the run, creates a scheme and an article under one key, calculates and
 * compares. Other tests cover supplier discounts saved elsewhere, the order of field changes, sets
 * with a missing element and the edit stamp. The job tests give the job a second scheme cursor and
 * look at the log, the commits and what a failed save leaves. The fixture's one calculator carries
 * run settings and rounding, which must be set before it calculates.
 */
#include "articles/ArticleCalcFields.h"
#include "articles/mass/ArtikelPreisBerechnung.h"
#include "articles/mass/PreisermittlungJob.h"
#include "articles/tests/ArticleFixture.h"
#include "core/records/AuditStamp.h"
#include "core/tools/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QRegularExpression>

using vx::articles::ArtikelPreisRechner;
using vx::articles::PreisfindungLauf;
using vx::articles::RundungsBand;
using Modus = PreisfindungLauf::Modus;

namespace {

using Werte = std::vector<std::pair<const char*, QVariant>>;
// A default QVariant is null, and expectFields() takes that as a field that must be empty. Empty
// differs from zero here: a purchase price of 0.0 gives a net of 0.0, a missing one an empty net.
const QVariant kPreisLeer;

// One article, one scheme, one run, and the fields it must leave.
struct PreisLaufFall {
    const char* name;
    Werte artikel;
    Werte schema;  // empty: the article has none
    // May be empty; rechne() then keeps the defaults of a fresh PreisfindungLauf.
    std::function<void(PreisfindungLauf&)> lauf;
    Werte erwartet;  // a null value: the field is empty
    // What the calculation must hand back: the cases expect 2 where the net formula has no
    // purchase price, 3 where just the gross formula lacks its base, and 0 otherwise. A column
    // without its base leaves the code at 0.
    int code = 0;
    // Goes into both Mandant.NachKommaPreis and the rounding, so the two agree. A gross of 18.445
    // is stored as 18.44 with 2 and as 18.445 with 4.
    int dezimalen = 2;
    // Empty by default, so a case without a rounding table can end after its expected fields.
    std::vector<RundungsBand> baender = {};
};

// Fixture with one VAT rate, the calculated article fields and one calculator on the article
// table. The base class supplies the data module, the batch runner and the expected dialogs.
class ArtikelPreisBerechnung : public vx::test::ArticleFixture {
protected:
    // Rate 11 is the one artikelMit() gives each article, so that gross prices can be worked out
    // at 19 %.
    ArtikelPreisBerechnung() {
        add(*dm->TMwStSaetze, {{"ID", 11}, {"MwStSatzAlt", 19.0}});
        calc = std::make_unique<vx::articles::TArtikelCalcFields>(*dm);
        calc->install();
        rechner = std::make_unique<ArtikelPreisRechner>(*dm, artikel(), rules->elements());
        rechner->lauf.preisDatum = vx::core::Clock::today();
    }
    // Released in reverse order of creation, and before the base class takes down the data module
    // they were built on.
    ~ArtikelPreisBerechnung() override {
        schemen.reset();
        rechner.reset();
        calc.reset();
    }
    // The values are set after the name, so a case may give its own Bezeichnung. The blank scheme
    // does just that: its list is not empty, so a scheme record exists, yet it holds no formula.
    void schema(const QString& ida, const Werte& werte) {
        vx::db::Table& s = *dm->TPreisfindung;
        s.append();
        s.fieldByName(QStringLiteral("IDa")).setValue(ida);
        s.fieldByName(QStringLiteral("Bezeichnung")).setValue(ida);
        for (const auto& [name, v] : werte)
            s.fieldByName(QString::fromLatin1(name)).setValue(v);
        s.post();
    }
    // Saves a new article with the fixture's VAT rate and puts the cursor on it by key. A failed
    // ASSERT ends this helper, not the calling test.
    void artikelMit(const QString& ida, Werte werte) {
        startArticle(ida);
        f("MwStSatzID").setValue(11);
        for (const auto& [name, v] : werte)
            f(name).setValue(v);
        artikel().post();
        ASSERT_TRUE(artikel().findKey({ida}));
    }
    // Runs case `c` on a new article `ida` (with a scheme of the same name) and checks its fields.
    void rechne(const PreisLaufFall& c, const QString& ida) {
        dm->Mandant.NachKommaPreis = c.dezimalen;
        // A fresh run for each case: the calculator is shared, and a mode or price selection set
        // by the last case would otherwise carry over.
        rechner->lauf = PreisfindungLauf{};
        rechner->lauf.preisDatum = vx::core::Clock::today();
        if (c.lauf)
            c.lauf(rechner->lauf);
        // Has to follow c.lauf, which may switch the rounding on; prepared earlier, it would see
        // the default.
        rechner->rundung.RundungVorbereiten(c.baender, c.dezimalen, rechner->lauf.rundung.runden);
        // Stays null where the case has no scheme, as in the flat runs, which start from the
        // stored prices.
        vx::db::Table* s = nullptr;
        if (!c.schema.empty()) {
            schema(ida, c.schema);
            ASSERT_TRUE(dm->TPreisfindung->findKey({ida}));
            s = dm->TPreisfindung;
        }
        artikelMit(ida, c.artikel);
        // Starts at a value no case expects, so a run that never sets the code fails the check.
        int code = -1;
        // The flags ask for the article to be saved and for no error boxes. A missing base
        // therefore still returns true and shows in the code alone.
        EXPECT_TRUE(rechner->ArtikelPreiseBerechnen(s, true, false, code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        // An article still in edit state would mean that the save did not take place. The key is
        // looked up again before the fields are compared.
        EXPECT_EQ(artikel().state(), vx::db::State::Browse) << c.name;
        ASSERT_TRUE(artikel().findKey({ida}));
        expectFields(c.erwartet, c.name);
    }
    // Compares by the type of the expected value: null means an empty field, a double may differ
    // by 1e-9, and anything else, such as a column code given as int, must be equal. Fields not
    // listed are not looked at, so a case has to name a price it wants unchanged.
    void expectFields(const Werte& erwartet, const char* name) {
        for (const auto& [feld, v] : erwartet) {
            if (v.isNull())
                EXPECT_TRUE(f(feld).isNull()) << name << ": " << feld << " = " << f(feld).asFloat();
            else if (v.typeId() == QMetaType::Double)
                EXPECT_NEAR(f(feld).asFloat(), v.toDouble(), 1e-9) << name << ": " << feld;
            else
                EXPECT_EQ(f(feld).value(), v) << name << ": " << feld;
        }
    }

    // Job 100 over the article list, with a scheme cursor of its own.
    void registerPriceJob() {
        // A second cursor on the scheme table lets the job look up each article's scheme without
        // moving the one the tests use.
        schemen = std::make_unique<vx::db::Table>(*dm->database());
        schemen->setFolder(dm->TPreisfindung->folder());
        schemen->setTableName(dm->TPreisfindung->tableName());
        schemen->open();
        // The job takes the calculator as it stands when it runs, so lauf and rundung have to be
        // set before Execute(). Both objects are reached through this and must live until the
        // runner is done.
        registry.add(vx::articles::kAktionArtikelPreisermittlung, 4,
                     [this](vx::batch::JobContext& job) {
                         vx::articles::ArtikelPreisermittlung(job, *rechner, *schemen);
                     });
    }

    // Article `ida` at a purchase price of 100 from supplier 1017 (10 % discount), its scheme
    // taking the calculated purchase price as the net sales price.
    void lieferantenArtikel(const QString& ida) {
        vx::test::addPlain(
            *dm->TAdressenLink,
            {{"ID", 1017}, {"Name1", QStringLiteral("Lieferant GmbH")}, {"EKRabatt", 10.0}});
        // Base 2 is the calculated purchase price: 100.00 less 10 % is 90.00, and the factor 1.0
        // carries that over unchanged.
        schema(ida, {{"BasisNetto", 2}, {"FaktorNetto", 1.0}});
        artikelMit(ida, {{"EKNetto", 100.0}, {"LieferantID", 1017}});
    }
    // The discount and calculated purchase price article `ida` shows, and the sales price the
    // calculation writes from them.
    void lieferantenPreis(const QString& ida, double rabatt, double preis) {
        // The article is found anew on each call, and its calculated fields are checked before the
        // calculation works with them.
        ASSERT_TRUE(artikel().findKey({ida}));
        EXPECT_DOUBLE_EQ(f("LieferantRabatt").asFloat(), rabatt);
        EXPECT_DOUBLE_EQ(f("EKNettoRech").asFloat(), preis);
        ASSERT_TRUE(dm->TPreisfindung->findKey({ida}));
        int code = -1;
        EXPECT_TRUE(rechner->ArtikelPreiseBerechnen(dm->TPreisfindung, true, false, code));
        ASSERT_TRUE(artikel().findKey({ida}));
        // With a factor of 1.0 the sales price equals the purchase price. A difference would mean
        // that the calculation used another discount than the one the fields show.
        EXPECT_DOUBLE_EQ(f("VKNetto").asFloat(), preis) << rabatt << " %";
    }

    std::unique_ptr<vx::articles::TArtikelCalcFields> calc;
    std::unique_ptr<ArtikelPreisRechner> rechner;
    std::unique_ptr<vx::db::Table> schemen;
};

// Base 1 is the purchase price, 2 the calculated purchase price and 3 the other of the two sales
// prices, with VAT added or taken off; in a column 3 stands for the net. At a purchase price of
// 10.00 the net is 10 * 1.5 + 0.5 = 15.50 and the gross 15.50 * 1.19 = 18.445.
const Werte kFormel = {{"BasisNetto", 1},
                       {"FaktorNetto", 1.5},
                       {"BetragNetto", 0.5},
                       {"BasisBrutto", 3},
                       {"FaktorBrutto", 1.0}};
// Steps of 1.00 onto .50, no lowering limit; steps of 1.00 onto .95 lowering by at most 5 %.
const std::vector<RundungsBand> kAufFuenfzig = {{20.0, 1.0, 0.50, std::nullopt}};
// The values are the price up to which the band holds, the step, the ending and the lowering limit
// in percent. 5.2598 becomes 5.95, since 4.95 would lower it by 5.9 %; 11.305 would be allowed to
// fall to 10.95, which is 3.1 % less.
const std::vector<RundungsBand> kAufNeunzig = {{20.0, 1.0, 0.95, 5.0}};

// Replaces the rounding switches alone and keeps the run's mode, factor and price selection. With
// these switches the gross is put on the bands and checked against the net, while the net itself
// stays off them: a net of 72.00 is stored as it is, a gross of 99.96 as 99.90.
void runden(PreisfindungLauf& l) {
    l.rundung = {true, false, true, true};
}

// The cross-check compares the net with what the rounded gross is worth without VAT. For 9.50 net
// the gross is 11.305; 10.95 would be worth 9.20, too little, so 11.95 is stored. For 10.00 net
// the gross of 11.90 comes to 11.50 even without the limit, so the net goes down to 11.50 / 1.19 =
// 9.66.
TEST_F(ArtikelPreisBerechnung, ComputesWritesAndClearsByTheCases) {
    // The case with three columns, at a purchase price of 10.00 and a net of 20.00: code 2 gives
    // 10 * 1.5 = 15.00 net, code 4 gives (10 * 1.0 + 1.0) * 1.19 = 13.09 gross, and code 3 gives
    // 20 * 0.9 = 18.00 net.
    const PreisLaufFall faelle[] = {
        {"net from purchase price, gross from net",
         {{"EKNetto", 10.0}},
         kFormel,
         {},
         {{"VKNetto", 15.50}, {"VKBrutto", 18.44}}},
        {"the same with four decimals: the gross unrounded",
         {{"EKNetto", 10.0}},
         kFormel,
         {},
         {{"VKNetto", 15.50}, {"VKBrutto", 18.445}},
         0,
         4},
        {"no purchase price",
         {{"VKNetto", 1.0}, {"VKBrutto", 2.0}},
         kFormel,
         {},
         {{"VKNetto", kPreisLeer}, {"VKBrutto", kPreisLeer}},
         2},
        {"new prices only",
         {{"EKNetto", 10.0}, {"VKNetto", 1.0}, {"VKBrutto", 2.0}},
         kFormel,
         [](PreisfindungLauf& l) { l.neuePreise = true; },
         {{"VKNetto", 1.0}, {"VKBrutto", 2.0}, {"NeuVKNetto", 15.50}, {"NeuVKBrutto", 18.44}}},
        {"amount on net and gross",
         {{"VKNetto", 10.0}, {"VKBrutto", 11.90}},
         {},
         [](PreisfindungLauf& l) {
             // The amount counts as net, so the gross rises by it plus VAT: 11.90 + 1.00 * 1.19 =
             // 13.09.
             l.modus = Modus::Pauschal;
             l.mitFaktor = false;
             l.wert = 1.0;
         },
         {{"VKNetto", 11.00}, {"VKBrutto", 13.09}}},
        {"factor, a new-price run clears what has no current price",
         {{"VKNetto", 10.0}, {"NeuVKBrutto", 5.0}, {"StaffelCode1", 1}, {"StaffelPreis1", 20.0}},
         {},
         [](PreisfindungLauf& l) {
             // mitFaktor stays at its default, so 1.1 multiplies: 10.00 becomes 11.00 and the
             // column's 20.00 becomes 22.00. The results go to the Neu fields, and NeuVKBrutto is
             // emptied because there is no VKBrutto to start from.
             l.modus = Modus::Pauschal;
             l.wert = 1.1;
             l.neuePreise = true;
         },
         {{"VKNetto", 10.0},
          {"NeuVKNetto", 11.00},
          {"NeuVKBrutto", kPreisLeer},
          {"NeuStaffelPreis1", 22.00}}},
        {"a column of code 0 is a gross tier when rounding",
         {{"StaffelCode1", 0},
          {"StaffelPreis1", 10.0},
          {"StaffelCode2", 2},
          {"StaffelPreis2", 10.0}},
         {},
         [](PreisfindungLauf& l) {
             // A factor of 1.0 leaves the rounding as the one change: 10.00 goes to 10.50 in the
             // column of code 0 and stays in that of code 2, a net tier.
             l.modus = Modus::Pauschal;
             l.wert = 1.0;
             runden(l);
         },
         {{"StaffelPreis1", 10.50}, {"StaffelPreis2", 10.0}},
         0,
         2,
         kAufFuenfzig},
        {"the gross is rounded again without the lowering limit",
         {{"EKNetto", 9.50}},
         {{"BasisNetto", 1}, {"FaktorNetto", 1.0}, {"BasisBrutto", 3}, {"FaktorBrutto", 1.0}},
         runden,
         {{"VKNetto", 9.50}, {"VKBrutto", 11.95}},
         0,
         2,
         kAufNeunzig},
        {"a gross still below the net lowers the net",
         {{"EKNetto", 10.0}},
         {{"BasisNetto", 1}, {"FaktorNetto", 1.0}, {"BasisBrutto", 3}, {"FaktorBrutto", 1.0}},
         runden,
         {{"VKNetto", 9.66}, {"VKBrutto", 11.50}},
         0,
         2,
         kAufFuenfzig},
        {"no cross-check against an empty gross",
         {{"EKNetto", 10.0}, {"EKwieVK", true}},
         {{"BasisNetto", 1},
          {"FaktorNetto", 1.5},
          {"BetragNetto", 0.5},
          {"BasisBrutto", 2},
          {"FaktorBrutto", 1.3}},
         runden,
         {{"VKNetto", 15.50}, {"VKBrutto", kPreisLeer}},
         3,
         2,
         kAufFuenfzig},
        {"a column from a missing purchase price is cleared",
         {{"StaffelCode1", 2}, {"StaffelPreis1", 7.0}, {"VKNetto", 3.0}},
         {{"Code1", 2}, {"Basis1", 1}, {"Faktor1", 1.2}},
         {},
         {{"StaffelPreis1", kPreisLeer}, {"StaffelCode1", 2}, {"VKNetto", 3.0}}},
        {"columns: net tier, gross scale with threshold, net from the computed net",
         {{"EKNetto", 10.0}},
         {{"BasisNetto", 1},
          {"FaktorNetto", 2.0},
          {"Code1", 2},
          {"Basis1", 1},
          {"Faktor1", 1.5},
          {"Code2", 4},
          {"Menge2", 10.0},
          {"Basis2", 1},
          {"Faktor2", 1.0},
          {"Betrag2", 1.0},
          {"Code3", 3},
          {"Basis3", 3},
          {"Faktor3", 0.9}},
         {},
         {{"VKNetto", 20.0},
          {"StaffelCode1", 2},
          {"StaffelPreis1", 15.0},
          {"StaffelCode2", 4},
          {"StaffelMenge2", 10.0},
          {"StaffelPreis2", 13.09},
          {"StaffelCode3", 3},
          {"StaffelMenge3", kPreisLeer},
          {"StaffelPreis3", 18.0}}},
        {"a column of code 0 stays as it is in mode 1",
         {{"StaffelCode1", 1}, {"StaffelMenge1", 5.0}, {"StaffelPreis1", 7.0}},
         {{"Code1", 0}},
         {},
         {{"StaffelCode1", 1}, {"StaffelMenge1", 5.0}, {"StaffelPreis1", 7.0}}},
        {"mode 2 makes a column of code 0 a net scale without threshold",
         {{"StaffelCode1", 1}, {"StaffelMenge1", 5.0}, {"StaffelPreis1", 7.0}},
         {{"Code1", 0}},
         [](PreisfindungLauf& l) { l.modus = Modus::GewaehlteFormel; },
         {{"StaffelCode1", 3}, {"StaffelMenge1", kPreisLeer}, {"StaffelPreis1", 7.0}}},
    };
    // Numbers the keys A1, A2 and so on, so that no case finds prices left by another.
    int n = 0;
    for (const PreisLaufFall& c : faelle)
        rechne(c, QStringLiteral("A%1").arg(++n));
}

// The net and gross as rounded and stored; the values are those the run gave when it wrote each
// step to the record and read it back.
const std::vector<RundungsBand> kBaender = {{10.0, 1.0, 0.95, 5.0},
                                            {100.0, 5.0, 4.90, std::nullopt}};

// In the first band 3.17 * 2 = 6.34 net gives 7.5446, stored as 7.95. In the second, 7.00 * 1.5 *
// 1.19 = 12.495 goes onto 14.90, while the net is taken from the unrounded gross and is 10.50.
// Above 100.00 no band applies, so 773.50 stays. Below zero, -8.33 goes onto -7.05.
TEST_F(ArtikelPreisBerechnung, StoresTheRoundedNetAndGrossOfTheFormulas) {
    // Asks for the gross without the net. The stored 12.34 gives 14.6846 and so 14.90; had the net
    // formula run, the base would have been 7.00 * 2.0 = 14.00.
    const auto nurBrutto = [](PreisfindungLauf& l) {
        runden(l);
        l.preise[vx::articles::kVKNetto] = false;
    };
    // A purchase price of zero is still a price: the net is 0.00 and the gross goes onto the first
    // ending, 0.95. A missing one empties both prices, although the article had values in them.
    const PreisLaufFall faelle[] = {
        {"first band, gross from net",
         {{"EKNetto", 3.17}},
         {{"BasisNetto", 1}, {"FaktorNetto", 2.0}, {"BasisBrutto", 3}, {"FaktorBrutto", 1.0}},
         runden,
         {{"VKNetto", 6.34}, {"VKBrutto", 7.95}},
         0,
         2,
         kBaender},
        {"second band, gross from purchase price",
         {{"EKNetto", 40.0}},
         {{"BasisNetto", 1}, {"FaktorNetto", 1.8}, {"BasisBrutto", 1}, {"FaktorBrutto", 2.1}},
         runden,
         {{"VKNetto", 72.0}, {"VKBrutto", 99.90}},
         0,
         2,
         kBaender},
        {"above the bands",
         {{"EKNetto", 500.0}},
         {{"BasisNetto", 1}, {"FaktorNetto", 1.3}, {"BasisBrutto", 3}, {"FaktorBrutto", 1.0}},
         runden,
         {{"VKNetto", 650.0}, {"VKBrutto", 773.50}},
         0,
         2,
         kBaender},
        {"net from gross",
         {{"EKNetto", 7.0}},
         {{"BasisNetto", 3}, {"FaktorNetto", 1.0}, {"BasisBrutto", 1}, {"FaktorBrutto", 1.5}},
         runden,
         {{"VKNetto", 10.50}, {"VKBrutto", 14.90}},
         0,
         2,
         kBaender},
        {"a blank scheme keeps the prices",
         {{"EKNetto", 7.0}, {"VKNetto", 4.0}, {"VKBrutto", 5.0}},
         {{"Bezeichnung", "leer"}},
         runden,
         {{"VKNetto", 4.0}, {"VKBrutto", 5.0}},
         0,
         2,
         kBaender},
        {"zero purchase price",
         {{"EKNetto", 0.0}, {"VKNetto", 4.0}},
         {{"BasisNetto", 1}, {"FaktorNetto", 2.0}, {"BasisBrutto", 3}, {"FaktorBrutto", 1.0}},
         runden,
         {{"VKNetto", 0.0}, {"VKBrutto", 0.95}},
         0,
         2,
         kBaender},
        {"negative purchase price",
         {{"EKNetto", -5.0}},
         {{"BasisNetto", 1},
          {"FaktorNetto", 1.5},
          {"BetragNetto", 0.5},
          {"BasisBrutto", 3},
          {"FaktorBrutto", 1.0}},
         runden,
         {{"VKNetto", -7.0}, {"VKBrutto", -7.05}},
         0,
         2,
         kBaender},
        {"no purchase price clears both",
         {{"VKNetto", 4.0}, {"VKBrutto", 5.0}},
         {{"BasisNetto", 1}, {"FaktorNetto", 2.0}, {"BasisBrutto", 3}, {"FaktorBrutto", 1.0}},
         runden,
         {{"VKNetto", kPreisLeer}, {"VKBrutto", kPreisLeer}},
         2,
         2,
         kBaender},
        {"the gross from the stored net when the net is not asked for",
         {{"EKNetto", 7.0}, {"VKNetto", 12.34}},
         {{"BasisNetto", 1}, {"FaktorNetto", 2.0}, {"BasisBrutto", 3}, {"FaktorBrutto", 1.0}},
         nurBrutto,
         {{"VKNetto", 12.34}, {"VKBrutto", 14.90}},
         0,
         2,
         kBaender},
        {"four decimals, no rounding table",
         {{"EKNetto", 3.3333}},
         {{"BasisNetto", 1}, {"FaktorNetto", 1.7}, {"BasisBrutto", 3}, {"FaktorBrutto", 1.1}},
         {},
         {{"VKNetto", 5.6666}, {"VKBrutto", 7.4176}},
         0,
         4},
    };
    int n = 0;
    for (const PreisLaufFall& c : faelle)
        rechne(c, QStringLiteral("R%1").arg(++n));
}

// A supplier's new purchase discount reaches the calculated purchase price and the sales price
// computed from it, whether another cursor of this process or another process saved it.
TEST_F(ArtikelPreisBerechnung, ANewSupplierDiscountReachesTheCalculatedPurchaseAndSalesPrice) {
    const QString lief = QStringLiteral("LIEF");
    lieferantenArtikel(lief);
    // Saves through a cursor of its own on the database passed in. The data module's address
    // cursor takes no part, so the calculated fields have to learn of the change by themselves.
    const auto rabattSpeichern = [&](vx::db::Database& db, double rabatt) {
        vx::db::Table adressen(db);
        adressen.setFolder(dm->TAdressenLink->folder());
        adressen.setTableName(dm->TAdressenLink->tableName());
        adressen.open();
        ASSERT_TRUE(adressen.locate(QStringLiteral("ID"), {1017}));
        adressen.edit();
        adressen.fieldByName(QStringLiteral("EKRabatt")).setValue(rabatt);
        adressen.post();
    };
    lieferantenPreis(lief, 10, 90);
    // Saved on the connection the fixture uses: the next check must see 20 % with no poll in
    // between.
    rabattSpeichern(*dm->database(), 20);
    lieferantenPreis(lief, 20, 80);
    // A second connection to the same folder plays the part of the other process.
    const std::unique_ptr<vx::db::Database> anderer =
        vx::test::openTestDatabase(dm->database()->mainFolder());
    rabattSpeichern(*anderer, 30);
    // This process looks for other processes' saves at most every poll interval.
    dm->database()->pollExternalChanges(0);
    lieferantenPreis(lief, 30, 70);
}

// The same discount saved by a program of its own: the look for other processes' saves that the
// calculated fields make themselves finds it, with no poll of the test's.
TEST_F(ArtikelPreisBerechnung, ASupplierDiscountSavedByAnotherProcessReachesTheSalesPrice) {
    const QString fern = QStringLiteral("FERN");
    lieferantenArtikel(fern);
    // Every look polls, so that the test does not depend on how much time has passed.
    const int intervall = dm->database()->pollInterval();
    dm->database()->setPollInterval(0);
    lieferantenPreis(fern, 10, 90);
    // Two rounds, so that a change is also found after an earlier one has been picked up. From
    // 100.00 the expected prices are 75.00 and 60.00.
    for (const double rabatt : {25.0, 40.0}) {
        // The program gets the database folder, the address table, the supplier's ID and the new
        // rate.
        vx::test::ChildProcess zweiter(
            QStringLiteral(VX_ARTICLES_MASS_PROBE),
            {dm->database()->mainFolder(), dm->TAdressenLink->folder(),
             dm->TAdressenLink->tableName(), QStringLiteral("1017"), QString::number(rabatt)});
        // The program must report its save, and nothing else, before the price is looked at.
        ASSERT_EQ(zweiter.finishLines(), QStringList{QStringLiteral("saved")});
        lieferantenPreis(fern, rabatt, 100 - rabatt);
    }
    dm->database()->setPollInterval(intervall);
}

// A rule on the price fields sees each step of the run, in the order it is taken.
TEST_F(ArtikelPreisBerechnung, ARuleOnThePriceFieldsSeesEachStep) {
    // The handlers hold a reference to this list, so they are taken off again before the test ends
    // and the list goes.
    std::vector<std::pair<QString, QVariant>> gesehen;
    for (const char* name : {"VKNetto", "VKBrutto"})
        f(name).onChange = [&gesehen](vx::db::Field& feld) {
            // Setting the same value counts as a step too: the net's 10.0 is recorded once
            // unrounded and once rounded.
            gesehen.emplace_back(feld.fieldName(), feld.value());
        };
    const PreisLaufFall fall = {
        "rounded with the cross-check",
        {{"EKNetto", 10.0}},
        {{"BasisNetto", 1}, {"FaktorNetto", 1.0}, {"BasisBrutto", 3}, {"FaktorBrutto", 1.0}},
        runden,
        {{"VKNetto", 9.66}, {"VKBrutto", 11.50}},
        0,
        2,
        kAufFuenfzig};
    rechne(fall, QStringLiteral("H"));
    for (const char* name : {"VKNetto", "VKBrutto"})
        f(name).onChange = nullptr;
    // Unrounded, rounded, the gross again without the lowering limit, the net lowered; then
    // the save's own rules.
    const std::pair<const char*, double> erwartet[] = {
        {"VKNetto", 10.0},   {"VKBrutto", 11.90}, {"VKNetto", 10.0}, {"VKBrutto", 11.50},
        {"VKBrutto", 11.50}, {"VKNetto", 9.66},   {"VKNetto", 9.66}, {"VKBrutto", 11.50}};
    // The number of steps has to match first, or the loop could index past the expected list.
    ASSERT_EQ(gesehen.size(), std::size(erwartet));
    for (size_t i = 0; i < gesehen.size(); ++i) {
        EXPECT_EQ(gesehen[i].first, QLatin1String(erwartet[i].first)) << i;
        EXPECT_NEAR(gesehen[i].second.toDouble(), erwartet[i].second, 1e-9) << i;
    }
}

// The run first sums the set's elements. With one missing there is no sum, so purchase price and
// weight are emptied, and the net formula that builds on the purchase price empties the sales
// price as well.
TEST_F(ArtikelPreisBerechnung, ASetWhoseElementIsMissingClearsItsPurchasePriceAndWeight) {
    schema(QStringLiteral("S"), kFormel);
    artikelMit(QStringLiteral("SET"), {{"ArtikelTyp", 5},
                                       {"EKNetto", 5.0},
                                       {"Gewicht", 1.5},
                                       {"VKNetto", 9.0},
                                       {"PreisFindungIDa", "S"}});
    // No article FEHLT is created, so this element points nowhere.
    add(*dm->TBaugruppen, {{"ArtikelIDa", "SET"}, {"UnterArtikelIDa", "FEHLT"}, {"Menge", 1.0}});
    ASSERT_TRUE(artikel().findKey({QStringLiteral("SET")}));
    ASSERT_TRUE(dm->TPreisfindung->findKey({QStringLiteral("S")}));
    int code = 0;
    // Without error boxes the run goes on and saves what it cleared.
    EXPECT_TRUE(rechner->ArtikelPreiseBerechnen(dm->TPreisfindung, true, false, code));
    EXPECT_EQ(code, 2);  // the net formula's missing purchase price comes after the sum's code
    EXPECT_TRUE(f("EKNetto").isNull());
    EXPECT_TRUE(f("Gewicht").isNull());
    EXPECT_TRUE(f("VKNetto").isNull());
    // With error boxes the sum's message stops the run unsaved.
    dialogs.expectMatch(vx::ui::MessageKind::Error, QRegularExpression(QStringLiteral("!$")));
    EXPECT_FALSE(rechner->ArtikelPreiseBerechnen(dm->TPreisfindung, true, true, code));
    dialogs.verifyAllUsed();
    // The stopped run left its changes in the open record; they are dropped here.
    artikel().cancel();
}

// GeaendertBenutzerID shows whether a save was stamped. It is emptied once, so a value found later
// comes from a later save: none after the calculation, one after the ordinary edit.
TEST_F(ArtikelPreisBerechnung, ASavedPriceDoesNotStampTheEditAndTheNextEditIsStamped) {
    schema(QStringLiteral("S"), kFormel);
    artikelMit(QStringLiteral("A"), {{"EKNetto", 10.0}});
    artikel().edit();
    f("GeaendertBenutzerID").clear();
    {
        // Keeps this save from filling the field just cleared. The guard lives for this one post
        // and has no part in the checks that follow.
        vx::core::SkipNextEditStamp skip;
        artikel().post();
    }
    ASSERT_TRUE(dm->TPreisfindung->findKey({QStringLiteral("S")}));
    int code = 0;
    ASSERT_TRUE(rechner->ArtikelPreiseBerechnen(dm->TPreisfindung, true, false, code));
    EXPECT_TRUE(f("GeaendertBenutzerID").isNull());
    // The switch must be on again; a calculation that left it off would also silence the stamps of
    // later edits.
    EXPECT_TRUE(vx::core::auditSwitch().StampEdits);
    editArticle(QStringLiteral("A"));
    f("Bezeichnung").setValue(QStringLiteral("Mutter"));
    artikel().post();
    EXPECT_FALSE(f("GeaendertBenutzerID").isNull());
}

// A1 gets 10 * 1.5 + 0.5 = 15.50. A2 has no purchase price, so its net is emptied and the log
// names it. A3's scheme is gone and A4 names none: both keep 1.00, A4 without a log line. A5 lies
// outside the filter and is not touched. The closing count of 2 covers A1 and A2, so an article
// whose price was emptied counts too.
TEST_F(ArtikelPreisBerechnung, TheJobVisitsEachArticleOfTheListOnceAndLogsWhatItCouldNot) {
    schema(QStringLiteral("S"), kFormel);
    schema(QStringLiteral("T"), kFormel);
    artikelMit(QStringLiteral("A1"),
               {{"EKNetto", 10.0}, {"VKNetto", 1.0}, {"PreisFindungIDa", "S"}});
    artikelMit(QStringLiteral("A2"), {{"VKNetto", 1.0}, {"PreisFindungIDa", "S"}, {"Shop", 1}});
    artikelMit(QStringLiteral("A3"),
               {{"EKNetto", 10.0}, {"VKNetto", 1.0}, {"PreisFindungIDa", "T"}});
    artikelMit(QStringLiteral("A4"), {{"EKNetto", 10.0}, {"VKNetto", 1.0}});
    artikelMit(QStringLiteral("A5"),
               {{"EKNetto", 10.0}, {"VKNetto", 50.0}, {"PreisFindungIDa", "S"}});
    // A computed price takes the article out of the list's filter: the walk goes on regardless.
    artikel().setFilter(QStringLiteral("VKNetto<2"));
    artikel().setFiltered(true);
    ASSERT_TRUE(dm->TPreisfindung->findKey({QStringLiteral("T")}));
    // Deleted after A3 was saved with it, so the article keeps a name that leads nowhere.
    dm->TPreisfindung->deleteRecord();
    registerPriceJob();
    runner->SetAktion(vx::articles::kAktionArtikelPreisermittlung);
    runner->Execute();
    EXPECT_EQ(
        runner->logLines(),
        (QStringList{QStringLiteral("A2: Kein Netto-EK vorhanden - Shop-Artikel"),
                     QStringLiteral("A3: Preisfindung \"T\" nicht gefunden"), QString(40, u'-'),
                     QStringLiteral("Preise von 2 Artikeln neu ermittelt.")}));
    // A1 at 15.50 and A5 at 50.00 do not pass VKNetto<2, so the filter comes off before the
    // articles are looked up.
    artikel().setFiltered(false);
    const std::pair<const char*, QVariant> erwartet[] = {
        {"A1", 15.5}, {"A2", kPreisLeer}, {"A3", 1.0}, {"A4", 1.0}, {"A5", 50.0}};
    for (const auto& [ida, vk] : erwartet) {
        ASSERT_TRUE(artikel().findKey({QString::fromLatin1(ida)}));
        EXPECT_EQ(f("VKNetto").value(), vk) << ida;
    }
}

TEST_F(ArtikelPreisBerechnung, TheJobGivesEachArticleItsOwnSchemesPricesAndSavesInGroupsOf500) {
    // Three schemes over 1,001 articles, one article naming a missing scheme, one with none.
    schema(QStringLiteral("S0"), kFormel);
    // The schemes differ in the fields they write: S0 net and gross, S1 also column 1, S2 the net
    // alone. Anything left over from the scheme before would show as a price in a field that must
    // be empty.
    schema(QStringLiteral("S1"), {{"BasisNetto", 1},
                                  {"FaktorNetto", 1.2},
                                  {"BasisBrutto", 1},
                                  {"FaktorBrutto", 1.3},
                                  {"Code1", 2},
                                  {"Basis1", 3},
                                  {"Faktor1", 0.9}});
    schema(QStringLiteral("S2"), {{"BasisNetto", 1}, {"FaktorNetto", 2.0}, {"BetragNetto", 1.0}});
    // Two full groups of 500 and one article over, so that a short last group is tested as well.
    constexpr int kMitSchema = 1001;
    {
        // Makes the setup one commit instead of one for each article.
        vx::db::Transaction tx(*dm->database());
        // Neighbours by key use different schemes, so the job cannot stay on one scheme record.
        // Purchase prices run from 2.40 to 61.40, and as 60 is a multiple of 3, a given price goes
        // with the same scheme each time.
        for (int i = 0; i < kMitSchema; ++i)
            artikelMit(
                QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')),
                {{"EKNetto", 2.40 + i % 60}, {"PreisFindungIDa", QString("S%1").arg(i % 3)}});
        artikelMit(QStringLiteral("X"), {{"EKNetto", 1.0}, {"PreisFindungIDa", "FEHLT"}});
        artikelMit(QStringLiteral("Y"), {{"EKNetto", 1.0}, {"VKNetto", 4.0}});
        tx.commit();
    }
    // What rechne() sets for a single case is set by hand here: decimals, bands and switches,
    // before the job uses the calculator.
    dm->Mandant.NachKommaPreis = 2;
    rechner->rundung.RundungVorbereiten(kAufNeunzig, 2, true);
    runden(rechner->lauf);
    registerPriceJob();
    int commits = 0;
    // Installed after the setup, whose commit is thus not counted. SQLite calls the hook when a
    // transaction on this connection is about to be committed.
    sqlite3_commit_hook(
        dm->database()->handle(),
        [](void* n) {
            ++*static_cast<int*>(n);
            // Zero lets the commit go ahead; any other value would turn it into a rollback.
            return 0;
        },
        &commits);
    artikel().first();
    runner->SetAktion(vx::articles::kAktionArtikelPreisermittlung);
    runner->Execute();
    // The hook holds the address of the local counter and has to go before the counter does.
    sqlite3_commit_hook(dm->database()->handle(), nullptr, nullptr);
    EXPECT_EQ(commits, 3);  // 500, 500 and the last one
    EXPECT_EQ(
        runner->logLines(),
        (QStringList{QStringLiteral("X: Preisfindung \"FEHLT\" nicht gefunden"), QString(40, u'-'),
                     QStringLiteral("Preise von 1001 Artikeln neu ermittelt.")}));

    // Worked out by hand: 19 % VAT, bands of 1.00 onto .95 lowering by at most 5 %.
    struct Preise {
        const char* ida;
        QVariant netto, brutto, staffel1;
    };
    // The keys follow the loop above: P0000 uses S0 at 2.40, P0001 uses S1 at 3.40 and P0002 uses
    // S2 at 4.40.
    const Preise vonHand[] = {
        {"P0000", 4.10, 4.95, kPreisLeer},  // 2.40 * 1.5 + 0.5; gross 4.879 onto 4.95
        {"P0001", 4.08, 5.95, 3.67},        // 3.40 * 1.2; gross 5.2598 onto 5.95; column 4.08 * 0.9
        {"P0002", 9.80, kPreisLeer, kPreisLeer},    // 4.40 * 2 + 1, no gross formula
        {"X", kPreisLeer, kPreisLeer, kPreisLeer},  // its scheme is missing
        {"Y", 4.0, kPreisLeer, kPreisLeer},         // without a scheme
    };
    for (const Preise& p : vonHand) {
        ASSERT_TRUE(artikel().findKey({QString::fromLatin1(p.ida)}));
        expectFields({{"VKNetto", p.netto}, {"VKBrutto", p.brutto}, {"StaffelPreis1", p.staffel1}},
                     p.ida);
    }
    // Every article as a single run over its own scheme computes it.
    for (int i = 0; i < kMitSchema; i += 37) {
        // Steps of 37 take 28 articles from P0000 to P0999 and, as 37 leaves 1 when divided by 3,
        // go through the three schemes in turn.
        const QString ida = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(artikel().findKey({ida}));
        // Copied before the recalculation, which writes to these same fields.
        const Werte gespeichert = {{"VKNetto", f("VKNetto").value()},
                                   {"VKBrutto", f("VKBrutto").value()},
                                   {"StaffelPreis1", f("StaffelPreis1").value()}};
        ASSERT_TRUE(dm->TPreisfindung->findKey({QString("S%1").arg(i % 3)}));
        int code = 0;
        // Calculates without saving: the new values stand in the open record, and cancel() drops
        // them after the comparison.
        ASSERT_TRUE(rechner->ArtikelPreiseBerechnen(dm->TPreisfindung, false, false, code));
        expectFields(gespeichert, qPrintable(ida));
        artikel().cancel();
    }
}

// A1 is priced and saved, A2 fails and A3 is not reached. A1 stays saved although its group of 500
// was not full, and the failure appears as an error box.
TEST_F(ArtikelPreisBerechnung, AFailedSaveEndsTheJobKeepsWhatWasSavedAndIsReportedAfterwards) {
    schema(QStringLiteral("S"), kFormel);
    for (const char* ida : {"A1", "A2", "A3"})
        artikelMit(QString::fromLatin1(ida), {{"EKNetto", 10.0}, {"PreisFindungIDa", "S"}});
    // Added after the articles were created, since creating A2 would run into the rule too.
    artikel().beforePost.add(
        QStringLiteral("test"), vx::db::RulePhase::Check, [](vx::db::Table& t) {
            if (t.fieldByName(QStringLiteral("IDa")).asString() == u"A2")
                throw vx::db::DbError(vx::db::ErrorCode::RecordLocked, QStringLiteral("gesperrt"));
        });
    registerPriceJob();
    artikel().first();
    dialogs.expectMatch(vx::ui::MessageKind::Error, QRegularExpression(QStringLiteral("gesperrt")));
    runner->SetAktion(vx::articles::kAktionArtikelPreisermittlung);
    runner->Execute();
    dialogs.verifyAllUsed();
    artikel().beforePost.remove(QStringLiteral("test"));
    // SQLite returns non-zero here when no transaction is open, so the job has closed the group it
    // was in.
    EXPECT_NE(sqlite3_get_autocommit(dm->database()->handle()), 0);
    EXPECT_EQ(runner->logLines().last(), u"Preise von 1 Artikeln neu ermittelt.");
    const std::pair<const char*, QVariant> erwartet[] = {
        {"A1", 15.5}, {"A2", kPreisLeer}, {"A3", kPreisLeer}};
    for (const auto& [ida, vk] : erwartet) {
        ASSERT_TRUE(artikel().findKey({QString::fromLatin1(ida)}));
        EXPECT_EQ(f("VKNetto").value(), vk) << ida;
    }
}

}  // namespace
