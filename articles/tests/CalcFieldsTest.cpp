/*
 * Checks the calculated article fields, the cache of computed rows behind them and the texts for
 * position numbers and quantities. The fixture stores a tax rate and a supplier, then installs the
 * calculator on the data module; from then on the tests store articles and read the calculated
 * fields through the same article cursor as the stored ones. A test that changes a client or
 * program setting calls invalidate() before it reads, since such a change does not touch the
 * article row. The position functions are free functions and need no fixture.
 */
#include "articles/ArticleCalcFields.h"
#include "articles/ArticlePositionFields.h"
#include "articles/tests/ArticleFixture.h"
#include "core/settings/TDatenModulIni.h"

#include <gtest/gtest.h>

namespace {

using vx::articles::HauptPosition;
using vx::articles::MengeGridText;

// Articles with a 19 % rate, a supplier with a 10 % purchase discount, and the calculated
// fields on the article cursor.
class CalcFieldsTest : public vx::test::ArticleFixture {
protected:
    CalcFieldsTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        vx::test::addPlain(*dm->TAdressenLink, {{"ID", 1017},
                                                {"Name1", QStringLiteral("Lieferant GmbH")},
                                                {"EKRabatt", 10.0}});
        calc = std::make_unique<vx::articles::TArtikelCalcFields>(*dm);
        calc->install();
        // Tests may alter the client values; the destructor puts this copy back.
        saved = dm->Mandant;
    }
    ~CalcFieldsTest() override {
        dm->Mandant = saved;
        calc.reset();
    }
    void show(vx::test::FieldValues values) {
        saveArticle(QStringLiteral("A%1").arg(++count), values);
    }

    std::unique_ptr<vx::articles::TArtikelCalcFields> calc;
    TDatenModul::MandantWerte saved;
    int count = 0;
};

struct CalcCase {
    const char* name;
    std::vector<vx::test::FieldValue> values;
    const char* field;
    QVariant expected;  // a double compares as a number, anything else as text
};

class CalcFieldTable : public CalcFieldsTest, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(CalcFieldTable, FieldText) {
    const CalcCase& c = GetParam();
    startArticle(QStringLiteral("T1"));
    for (const vx::test::FieldValue& v : c.values)
        f(v.field).setValue(v.value);
    artikel().post();
    // Finds the posted row again, so that the field is read from a stored record and not from the
    // one being edited.
    ASSERT_TRUE(artikel().findKey({QStringLiteral("T1")}));
    const vx::db::Field& result = f(c.field);
    // Prices come from divisions and percentages, so doubles get a small tolerance. Comparing the
    // rest as text lets "" stand for an empty field.
    if (c.expected.typeId() == QMetaType::Double)
        EXPECT_NEAR(result.asFloat(), c.expected.toDouble(), 1e-9) << result.asString().toStdString();
    else
        EXPECT_EQ(result.asString(), c.expected.toString());
}

// Worked rows: a gross price of 119.00 at 19 % gives 100.00 net. A purchase price of 100 less 5 %
// is 95, less the supplier's 10 % is 85.50; the 50 in EKRabatt5 has no effect on it. With EKwieVK
// the start is the sales price, 80 less 10 %, or 72. For the base price, 3.00 / 0.25 is 12.00 per
// unit of content and so 1.20 per 100g, while a content of 0 leaves the field empty instead of
// dividing.
INSTANTIATE_TEST_SUITE_P(
    Table, CalcFieldTable,
    ::testing::Values(
        CalcCase{"GrossOnlyShowsNet", {{"VKBrutto", 119.0}}, "VKInklusive", 100.0},
        CalcCase{"GrossOnlyText", {{"VKBrutto", 119.0}}, "VKInklusiveText", "VK exkl. USt"},
        CalcCase{"NoPriceShowsZero", {}, "VKInklusive", 0.0},
        CalcCase{"NoPriceText", {}, "VKInklusiveText", "VK inkl. USt"},
        CalcCase{"NetShowsGross", {{"VKNetto", 100.0}}, "VKInklusive", 119.0},
        CalcCase{"NewGrossOnlyText", {{"NeuVKBrutto", 11.9}}, "NeuVKInklusiveText",
                 "neuer exkl. VK"},
        CalcCase{"PurchaseAfterAllDiscounts",
                 {{"EKNetto", 100.0}, {"LieferantID", 1017}, {"EKRabatt1", 5.0},
                  {"EKRabatt5", 50.0}},
                 "EKNettoRech", 85.5},
        CalcCase{"PurchaseAsSalesStartsFromTheSalesPrice",
                 {{"EKNetto", 50.0}, {"VKNetto", 80.0}, {"EKwieVK", true}, {"EKRabatt1", 10.0}},
                 "EKNettoRech", 72.0},
        CalcCase{"PurchaseAsSalesWithoutSalesPriceIsEmpty",
                 {{"EKNetto", 50.0}, {"EKwieVK", true}},
                 "EKNettoRech", ""},
        CalcCase{"SupplierText", {{"LieferantID", 1017}}, "Lieferant", "Lieferant GmbH"},
        CalcCase{"BasePricePer100g",
                 {{"GrundpreisEinheit", 1}, {"VKBrutto", 3.0}, {"InhaltMenge", 0.25}},
                 "GrundPreis", "1,20 EUR pro 100g"},
        CalcCase{"BasePricePer100Pieces",
                 {{"GrundpreisEinheit", 9}, {"VKBrutto", 0.5}, {"InhaltMenge", 1.0}},
                 "GrundPreis", "50,00 EUR pro 100 Stück"},
        CalcCase{"BasePriceWithoutContentIsEmpty",
                 {{"GrundpreisEinheit", 2}, {"VKBrutto", 3.0}, {"InhaltMenge", 0.0}},
                 "GrundPreis", ""},
        CalcCase{"BasePriceUnitTenIsEmpty",
                 {{"GrundpreisEinheit", 10}, {"VKBrutto", 3.0}, {"InhaltMenge", 1.0}},
                 "GrundPreis", ""},
        CalcCase{"StoragePlaceTrimmed",
                 {{"LagerOrtIDa", "A"}, {"LagerRegal", "01 "}, {"LagerBoden", " 2"}},
                 "LagerOrt", "A-01-2-"},
        CalcCase{"AvailableStock", {{"Bestand", 10.0}, {"Reserviert", 2.5}}, "Verfuegbar", 7.5},
        CalcCase{"NoStockNoAvailable", {{"Reserviert", 2.5}}, "Verfuegbar", ""},
        CalcCase{"UnknownIdentifier", {{"KennungIDa", "ZZ"}}, "KennungText", "- unbekannt -"},
        CalcCase{"GridTextInOneLine", {{"Bezeichnung", "Schraube\r\nverzinkt"}},
                 "BezeichnungGrid", "Schraube verzinkt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalcFieldsTest, SupplierOfAnotherClientsArticleDataIsNamedOnly) {
    // The two client numbers differ, so the supplier is not taken from the addresses although
    // number 1017 exists there: the text names client and number, and without the 10 % discount
    // the price stays at 100 instead of 90.
    dm->Mandant.ArtikelMandantID = 3;
    dm->Mandant.AdressMandantID = 2;
    calc->invalidate();
    show({{"LieferantID", 1017}, {"EKNetto", 100.0}});
    EXPECT_EQ(f("Lieferant").asString(), "Mand-3 Adresse-Nr. 1017");
    EXPECT_TRUE(f("LieferantRabatt").isNull());
    EXPECT_DOUBLE_EQ(f("EKNettoRech").asFloat(), 100.0);
}

TEST_F(CalcFieldsTest, SecondIdentifierOnlyWhileInUse) {
    vx::test::addPlain(*dm->TELLink, {{"Kennung", 22}, {"IDa", "K2"}, {"Bezeichnung", "Zweite"}});
    show({{"Kennung2IDa", "K2"}});
    EXPECT_EQ(f("Kennung2Text").asString(), "Zweite");
    DatenModulIni()->Artikel.Kennung2L = false;
    calc->invalidate();
    artikel().refresh();
    EXPECT_EQ(f("Kennung2Text").asString(), "");
    // The destructor of this fixture puts back only the client values, so the setting is restored
    // here. The EXPECT lines do not leave the test on failure, so this line is still reached.
    DatenModulIni()->Artikel.Kennung2L = true;
}

// New prices in force replace the current ones in the prices the list shows.
TEST_F(CalcFieldsTest, PricesInForce) {
    const QDate gestern = QDate::currentDate().addDays(-1);
    show({{"VKNetto", 10.0}, {"NeuVKNetto", 12.0}, {"NeuePreiseAbMandant", false},
          {"NeuePreiseAb", gestern}, {"EKNetto", 5.0}, {"NeuEKNetto", 6.0}});
    EXPECT_TRUE(f("NeuePreise").asBoolean());
    EXPECT_DOUBLE_EQ(f("VKNettoBerechnet").asFloat(), 12.0);
    EXPECT_DOUBLE_EQ(f("EKNettoBerechnet").asFloat(), 6.0);
    // The date is now tomorrow, so the current price of 10 still applies.
    show({{"VKNetto", 10.0}, {"NeuVKNetto", 12.0}, {"NeuePreiseAbMandant", false},
          {"NeuePreiseAb", gestern.addDays(2)}});
    EXPECT_FALSE(f("NeuePreise").asBoolean());
    EXPECT_DOUBLE_EQ(f("VKNettoBerechnet").asFloat(), 10.0);
}

// A row read again is not computed again; a changed row is.
TEST_F(CalcFieldsTest, RowsAreKeptPerVersion) {
    show({{"VKNetto", 100.0}});
    show({{"VKNetto", 50.0}});
    // The rows as the store gives them back once.
    artikel().first();
    f("VKInklusive").asFloat();
    artikel().next();
    f("VKInklusive").asFloat();
    const int before = calc->computedRows();
    // Moving between two rows shows that both stay cached; keeping only the current row would
    // raise the counter on each move.
    for (int i = 0; i < 3; ++i) {
        artikel().first();
        EXPECT_DOUBLE_EQ(f("VKInklusive").asFloat(), 119.0);
        artikel().next();
        EXPECT_DOUBLE_EQ(f("VKInklusive").asFloat(), 59.5);
    }
    EXPECT_EQ(calc->computedRows(), before);
    // The cursor is on the second row. Posting makes its kept result outdated: 10.00 net must show
    // as 11.90 gross, not as 59.50.
    artikel().edit();
    f("VKNetto").setValue(10.0);
    artikel().post();
    EXPECT_DOUBLE_EQ(f("VKInklusive").asFloat(), 11.9);
    EXPECT_GT(calc->computedRows(), before);
}

TEST(PositionQuantity, ElementsAndStockControl) {
    // An element's quantity is multiplied by that of its main position: 3 x 4 is 12. Under stock
    // control group 4 gets a minus, while group 5 uses the delivered quantities, as in 2 x 1.5 =
    // 3. An element without a main position shows the error text.
    const struct {
        int gruppe;
        bool element;
        double menge, geliefert;
        std::optional<HauptPosition> haupt;
        bool lager;
        const char* expected;
    } cases[] = {
        {4, true, 3, 0, HauptPosition{4, 0}, false, "12,00"},
        {4, true, 3, 0, HauptPosition{4, 0}, true, "-12,00"},
        {4, false, 3, 1, std::nullopt, true, "-3,00"},
        {5, false, 3, 1, std::nullopt, true, "1,00"},  // a credit note counts what came back
        {5, true, 2, 0, HauptPosition{4, 1.5}, true, "3,00"},
        {5, false, 3, 1, std::nullopt, false, "3,00"},
        {4, true, 3, 0, std::nullopt, false, "- Fehler -"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MengeGridText(c.gruppe, c.element, c.menge, c.geliefert, c.haupt, c.lager, 2),
                  c.expected)
            << c.gruppe << " " << c.element << " " << c.lager;
    EXPECT_EQ(vx::articles::PositionText(3, 1), "3.1");
    EXPECT_EQ(vx::articles::PositionText(3, 0), "3");
}

}  // namespace
