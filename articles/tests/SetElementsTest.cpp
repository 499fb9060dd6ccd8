/*
 * Saves articles through ArticleFixture and checks how their quantity scale columns are sorted,
 * how a type change treats a set's elements, and how purchase prices add up over a set. The
 * elements of a set are TBaugruppen rows that link ArtikelIDa to UnterArtikelIDa; pricing schemes
 * come from TPreisfindung. saveWith leaves the saved article current, and column reads from that
 * row, so the order of the saves matters.
 */
#include "articles/tests/ArticleFixture.h"
#include "testsupport/TestDatabase.h"

#include <vector>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

using vx::test::addPlain;
using vx::test::FieldValue;

class SetElementsTest : public vx::test::ArticleFixture {
protected:
    // The values are set in the order given and posted once, so the post sees the complete
    // article.
    void saveWith(const QString& ida, const std::vector<FieldValue>& values) {
        startArticle(ida);
        for (const FieldValue& v : values)
            f(v.field).setValue(v.value);
        artikel().post();
    }
    double column(const char* name, int n) {
        return artikel().fieldByName(QString::fromLatin1(name) + QString::number(n)).asFloat();
    }
};

// Only columns 1, 2 and 5 change places. Column 3 has code 4 and column 4 has quantity 0, so both
// stay where they are, while 50, 10 and 20 are put in order over places 1, 2 and 5 as 10, 20 and
// 50.
TEST_F(SetElementsTest, QuantityScalesSortWithTheirNewPricesAndUnits) {
    const double menge[] = {50, 10, 5, 0, 20};
    const double preis[] = {5, 1, 0.5, 9, 2};
    const double neu[] = {4.5, 0.9, 0.45, 8, 1.8};
    const int code[] = {3, 3, 4, 3, 3};
    startArticle(QStringLiteral("P1"));
    const auto col = [this](const char* name, int n) -> vx::db::Field& {
        return artikel().fieldByName(QString::fromLatin1(name) + QString::number(n));
    };
    for (int n = 1; n <= 5; ++n) {
        col("StaffelCode", n).setValue(code[n - 1]);
        col("StaffelMenge", n).setValue(menge[n - 1]);
        col("StaffelPreis", n).setValue(preis[n - 1]);
        col("NeuStaffelPreis", n).setValue(neu[n - 1]);
        // The unit letter marks the column a value came from, A for 1 up to E for 5, so the result
        // shows whether whole columns moved.
        col("StaffelEinheitIDa", n).setValue(QString(QChar(u'A' + n - 1)));
    }
    artikel().post();
    struct Expect {
        double menge, preis, neu;
        const char* einheit;
    };
    const Expect want[] = {{10, 1, 0.9, "B"},
                           {20, 2, 1.8, "E"},
                           {5, 0.5, 0.45, "C"},
                           {0, 9, 8, "D"},
                           {50, 5, 4.5, "A"}};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(column("StaffelMenge", n), want[n - 1].menge);
        EXPECT_DOUBLE_EQ(column("StaffelPreis", n), want[n - 1].preis);
        EXPECT_DOUBLE_EQ(column("NeuStaffelPreis", n), want[n - 1].neu);
        EXPECT_EQ(artikel().fieldByName(QStringLiteral("StaffelEinheitIDa%1").arg(n)).asString(),
                  QLatin1String(want[n - 1].einheit));
    }
}

struct SchemeCase {
    const char* name;
    const char* scheme;  // the article's PreisFindungIDa
    int code1;           // Code1 of scheme "S1"
    double first;        // column 1's quantity after the save
};

class SchemeSortTest : public SetElementsTest, public ::testing::WithParamInterface<SchemeCase> {};

// Columns 1 and 2 start as 100 and 10. If both belong to the article they sort and column 1 ends
// with 10; if the scheme claims column 1 through Code1, only column 2 is left to sort and 100
// stays.
TEST_P(SchemeSortTest, OnlyColumnsOfTheArticlesOwnCodeSort) {
    const SchemeCase& c = GetParam();
    addPlain(*dm->TPreisfindung, {{"IDa", "S1"}, {"Code1", c.code1}, {"Code2", 0}});
    saveWith(QStringLiteral("P2"), {{"PreisFindungIDa", c.scheme},
                                    {"StaffelMenge1", 100.0},
                                    {"StaffelPreis1", 1.0},
                                    {"StaffelMenge2", 10.0},
                                    {"StaffelPreis2", 2.0}});
    EXPECT_DOUBLE_EQ(column("StaffelMenge", 1), c.first);
}

// A scheme that is not found counts like no scheme at all: with NONE the columns sort although S1
// has Code1 1.
INSTANTIATE_TEST_SUITE_P(Table, SchemeSortTest,
                         ::testing::Values(SchemeCase{"NoScheme", "", 1, 10},
                                           SchemeCase{"SchemeLeavesTheCode", "S1", 0, 10},
                                           SchemeCase{"SchemeColumnKept", "S1", 1, 100},
                                           SchemeCase{"MissingScheme", "NONE", 1, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The own columns of a scheme are read once for many saves; a change of the scheme, by another
// cursor or another workstation, counts from the next save on.
TEST_F(SetElementsTest, ASchemeChangedMeanwhileDecidesTheNextSave) {
    enum class By { OtherCursor, OtherWorkstation };
    for (const By by : {By::OtherCursor, By::OtherWorkstation}) {
        SCOPED_TRACE(int(by));
        // Each pass has its own article and scheme, P3 with W0 and then P4 with W1, so the second
        // does not meet rows of the first.
        const QString ida = QStringLiteral("P%1").arg(int(by) + 3);
        const QString scheme = QStringLiteral("W%1").arg(int(by));
        addPlain(*dm->TPreisfindung, {{"IDa", scheme}, {"Code1", 1}, {"Code2", 0}});
        const std::vector<FieldValue> columns{{"PreisFindungIDa", scheme},
                                              {"StaffelMenge1", 100.0},
                                              {"StaffelPreis1", 1.0},
                                              {"StaffelMenge2", 10.0},
                                              {"StaffelPreis2", 2.0}};
        saveWith(ida, columns);
        ASSERT_DOUBLE_EQ(column("StaffelMenge", 1), 100) << "the scheme's column stays";

        // Declared before the cursor, so that it is destroyed after the table that refers to it.
        std::unique_ptr<vx::db::Database> elsewhere;
        std::unique_ptr<vx::db::Table> schemes;
        if (by == By::OtherWorkstation) {
            // A second database over the same program folder plays the other workstation; the
            // other branch shares dm's database and differs only in the cursor.
            elsewhere = vx::test::openTestDatabase(program.path());
            schemes = std::make_unique<vx::db::Table>(*elsewhere);
        } else {
            schemes = std::make_unique<vx::db::Table>(*dm->database());
        }
        schemes->setFolder(dm->TPreisfindung->folder());
        schemes->setTableName(dm->TPreisfindung->tableName());
        schemes->open();
        ASSERT_TRUE(schemes->locate(QStringLiteral("IDa"), {scheme}));
        schemes->edit();
        schemes->fieldByName(QStringLiteral("Code1")).setValue(0);
        schemes->post();

        // No quantity is entered again. With Code1 now 0 both columns belong to the article, so
        // this post alone brings the 10 to the front.
        editArticle(ida);
        artikel().post();
        EXPECT_DOUBLE_EQ(column("StaffelMenge", 1), 10) << "the column is the article's own now";
    }
}

struct ElementRow {
    const char* ida;
    double menge;
    std::vector<FieldValue> article;  // empty ida in the article table: the element is missing
    // When false, the set still gets its element row but the article is not saved.
    bool exists = true;
};

// The expected sums for one set. ek is the plain purchase sum and ekRech the one after discounts;
// in the table below, code 0 goes with an empty meldung.
struct SumCase {
    const char* name;
    int mengeDecimals;
    std::vector<ElementRow> rows;
    int code;
    double fix, ek, ekRech, gewicht;
    // Expected when an element has no purchase price; that is no error, so the code stays 0.
    bool ekFehlt = false;
    const char* meldung = "";
};

class SetSumTest : public SetElementsTest, public ::testing::WithParamInterface<SumCase> {};

TEST_P(SetSumTest, SumsOverTheSetsOwnElements) {
    const SumCase& c = GetParam();
    dm->Mandant.NachKommaMenge = c.mengeDecimals;
    addPlain(*dm->TAdressen, {{"ID", 70}, {"Name1", "Lieferant"}, {"EKRabatt", 50.0}});
    int position = 0;
    for (const ElementRow& r : c.rows) {
        if (r.exists)
            saveWith(QString::fromLatin1(r.ida), r.article);
        addPlain(*dm->TBaugruppen, {{"ArtikelIDa", "SET"},
                                    {"Position", ++position},
                                    {"UnterArtikelIDa", r.ida},
                                    {"Menge", r.menge}});
    }
    // The shared element cursor shows another article's view meanwhile.
    rules->elements().LoadUnterArtikel();
    // SET is saved last because the sum is taken for the current article, and the elements saved
    // before it were current in their turn.
    saveWith(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    const vx::articles::BaugruppenSummen s = rules->elements().BaugruppenEKBerechnen();
    EXPECT_EQ(s.code, c.code);
    EXPECT_DOUBLE_EQ(s.fixSumme, c.fix);
    EXPECT_DOUBLE_EQ(s.ekSumme, c.ek);
    EXPECT_DOUBLE_EQ(s.ekRechSumme, c.ekRech);
    EXPECT_DOUBLE_EQ(s.gewicht, c.gewicht);
    EXPECT_EQ(s.ekFehlt, c.ekFehlt);
    EXPECT_EQ(s.meldung, QString::fromUtf8(c.meldung));
}

// Discounted: 2 x 10 is 20, less 10 percent 18. With the supplier's 50 percent as well, 10 falls
// to 5 and then to 4.5. PriceUnit gives 4 x 250 / 100 = 10. A fixed price gives 2 x 7.5 = 15 and
// keeps EKNetto out of both purchase sums. A quantity of 0.004 rounds to 0 at two decimals and is
// skipped, but counts at three. A missing element ends the sum: E1's 10 stays, E3's 5 is not
// added.
INSTANTIATE_TEST_SUITE_P(
    Table, SetSumTest,
    ::testing::Values(
        SumCase{"Discounted",
                2,
                {{"E1", 2, {{"EKNetto", 10.0}, {"EKRabatt1", 10.0}}}},
                0,
                0,
                20,
                18,
                0},
        SumCase{"SupplierDiscountFirst",
                2,
                {{"E1", 1, {{"EKNetto", 10.0}, {"EKRabatt1", 10.0}, {"LieferantID", 70}}}},
                0,
                0,
                10,
                4.5,
                0},
        SumCase{"PriceUnit",
                2,
                {{"E1", 4, {{"EKNetto", 250.0}, {"PreisEinheit", 100}}}},
                0,
                0,
                10,
                10,
                0},
        SumCase{"FixedPrice",
                2,
                {{"E1", 2, {{"BaugruppeVKFix", 7.5}, {"Gewicht", 1.5}, {"EKNetto", 10.0}}}},
                0,
                15,
                0,
                0,
                3},
        SumCase{
            "SmallQuantityCounts", 3, {{"E1", 0.004, {{"EKNetto", 10.0}}}}, 0, 0, 0.04, 0.04, 0},
        SumCase{"SmallQuantitySkipped", 2, {{"E1", 0.004, {{"EKNetto", 10.0}}}}, 0, 0, 0, 0, 0},
        SumCase{"MissingPurchasePrice", 2, {{"E1", 1, {}}}, 0, 0, 0, 0, 0, true},
        SumCase{
            "MissingElement",
            2,
            {{"E1", 1, {{"EKNetto", 10.0}}}, {"NOPE", 1, {}, false}, {"E3", 1, {{"EKNetto", 5.0}}}},
            6,
            0,
            10,
            10,
            0,
            false,
            "SET - Element NOPE nicht gefunden!"},
        SumCase{"MissingSupplier",
                2,
                {{"E1", 1, {{"EKNetto", 10.0}, {"LieferantID", 999}}}},
                5,
                0,
                0,
                0,
                0,
                false,
                "E1 - Artikel-Lieferant Nr. 999 nicht gefunden"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TypeChangeCase {
    const char* name;
    DialogResult answer;
    int typ;
    int rows;
};

class TypeChangeTest : public SetElementsTest,
                       public ::testing::WithParamInterface<TypeChangeCase> {};

TEST_P(TypeChangeTest, DroppingTheSetTypeAsksAboutItsElements) {
    const TypeChangeCase& c = GetParam();
    saveWith(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    // No articles are saved for these elements; the question counts the TBaugruppen rows.
    for (const char* element : {"X1", "X2", "X3"})
        addPlain(*dm->TBaugruppen, {{"ArtikelIDa", "SET"}, {"UnterArtikelIDa", element}});
    editArticle(QStringLiteral("SET"));
    f("ArtikelTyp").setValue(2);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Artikel hat 3 Elemente!\nWollen Sie den Artikeltyp oder die "
                                  "Produktionsoption wirklich ändern und die Elementezuordnung "
                                  "löschen?"),
                   c.answer);
    // Not wrapped in a try, so the post has to go through with either answer. No puts the type
    // back to 5 and keeps the 3 rows, Yes stores 2 and deletes them.
    artikel().post();
    EXPECT_EQ(f("ArtikelTyp").asInteger(), c.typ);
    EXPECT_EQ(rowsOf(*dm->TBaugruppen, "ArtikelIDa", QStringLiteral("SET")), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Table, TypeChangeTest,
                         ::testing::Values(TypeChangeCase{"Kept", DialogResult::No, 5, 3},
                                           TypeChangeCase{"Dropped", DialogResult::Yes, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetElementsTest, UsesAreCountedAcrossSets) {
    for (const char* set : {"S1", "S2"})
        addPlain(*dm->TBaugruppen, {{"ArtikelIDa", set}, {"UnterArtikelIDa", "E1"}});
    EXPECT_EQ(rules->elements().ElementVerwendungZaehlen(QStringLiteral("E1")), 2);
    EXPECT_TRUE(rules->elements().IstElementVerwendet(QStringLiteral("E1")));
    // S1 owns an element but is not one itself, so only the UnterArtikelIDa side counts as a use.
    EXPECT_FALSE(rules->elements().IstElementVerwendet(QStringLiteral("S1")));
}

}  // namespace
