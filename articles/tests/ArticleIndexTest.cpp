/*
 * Tests what the article rules derive or hide: the word index built from the search term, the
 * stock and position filters, the turnover totals and the batch range. Most rules are checked with
 * tables of cases, each run on a fresh fixture with a name that appears in the test output. The
 * filter tests call the filter function directly on a record still in insert state and cancel it
 * afterwards, so nothing has to be stored. The index, turnover and batch tests go through the
 * tables, where saving or moving to a record sets the rules to work.
 */
#include "articles/ArticleFilters.h"
#include "articles/ArticleTurnover.h"
#include "articles/tests/ArticleFixture.h"

#include <vector>

namespace {

using vx::test::addPlain;

class ArticleIndexTest : public vx::test::ArticleFixture {
protected:
    // The words of `ida` in the order of LfdNr, numbered from 1 without gaps.
    QStringList words(const QString& ida) {
        // A separate cursor on the same folder and table name leaves the position and range of the
        // shared index table alone.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikelIndex->folder());
        t.setTableName(dm->TArtikelIndex->tableName());
        t.open();
        t.setRange({ida}, {ida});
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            // The size before the word is added gives the expected number: the first row must have
            // 1, the second 2. A gap or a wrong order fails here, in every test that reads the
            // words.
            EXPECT_EQ(t.fieldByName(QStringLiteral("LfdNr")).asInteger(), out.size() + 1);
            out << t.fieldByName(QStringLiteral("Suchtext")).asString();
        }
        return out;
    }
};

struct WordCase {
    const char* name;
    const char* term;
    QStringList rows;
};

class WordIndexTest : public ArticleIndexTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordIndexTest, SearchTermGivesOneRowPerWord) {
    const WordCase& c = GetParam();
    saveArticle(QStringLiteral("I1"), {{"SuchBegriff", QString::fromUtf8(c.term)}});
    EXPECT_EQ(words(QStringLiteral("I1")), c.rows);
}

// Commas, hyphens, brackets and repeated spaces separate words and leave no empty rows. The long
// word has 25 letters and is cut to 20. "Rot" and "rot" both stay, so repeated words are not
// merged, and an empty term gives no row at all.
INSTANTIATE_TEST_SUITE_P(
    Table, WordIndexTest,
    ::testing::Values(
        WordCase{"Punctuation", "Schraube M8, verzinkt", {"Schraube", "M8", "verzinkt"}},
        WordCase{"SeparatorsGiveNoRows", "Öl-Filter  (blau)", {"Öl", "Filter", "blau"}},
        WordCase{"LongWordIsCut", "Abcdefghijklmnopqrstuvwxy", {"Abcdefghijklmnopqrst"}},
        WordCase{"RepeatedWord", "Rot rot", {"Rot", "rot"}}, WordCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArticleIndexTest, ChangedTermReplacesTheWords) {
    saveArticle(QStringLiteral("I2"), {{"SuchBegriff", "Alt Wort"}});
    editArticle(QStringLiteral("I2"));
    f("SuchBegriff").setValue(QStringLiteral("Neu"));
    artikel().post();
    // The old term had two words and the new one has one, so a leftover second row would show up
    // here.
    EXPECT_EQ(words(QStringLiteral("I2")), QStringList{QStringLiteral("Neu")});
}

TEST_F(ArticleIndexTest, LeftoverRowsAreReplacedWhenAnAppendFails) {
    // This row already holds number 1 of I3, the number the first new word needs. The update must
    // still report success and end with the new words alone, without "Rest".
    addPlain(*dm->TArtikelIndex, {{"IDa", "I3"}, {"LfdNr", 1}, {"Suchtext", "Rest"}});
    EXPECT_TRUE(rules->index().UpdateArtikelIndex(vx::articles::IndexHinzu, QStringLiteral("I3"),
                                                  QStringLiteral("Neu Wort")));
    EXPECT_EQ(words(QStringLiteral("I3")),
              (QStringList{QStringLiteral("Neu"), QStringLiteral("Wort")}));
}

TEST_F(ArticleIndexTest, IndexRowsShowTheArticlesSearchTerm) {
    saveArticle(QStringLiteral("I4"), {{"SuchBegriff", "Mutter M6"}});
    rules->attachIndexTexts();
    vx::db::Table& index = *dm->TArtikelIndex;
    index.refresh();
    // Row 2 holds the word "M6", but its Bezeichnung shows the full term of the article. That text
    // is supplied by the attached rule, which is detached again at the end of the test.
    ASSERT_TRUE(index.locate(QStringLiteral("IDa;LfdNr"), {QStringLiteral("I4"), 2}));
    EXPECT_EQ(index.fieldByName(QStringLiteral("Bezeichnung")).asString(),
              QStringLiteral("Mutter M6"));
    rules->detachIndexTexts();
}

struct StockCase {
    const char* name;
    QVariant bestand, reserviert;
    int op;
    double wert;
    bool gesperrt;
    bool passes;
};

class StockFilterTest : public vx::test::ArticleFixture,
                        public ::testing::WithParamInterface<StockCase> {};

TEST_P(StockFilterTest, AvailableStockIsComparedAtTheQuantityDecimals) {
    const StockCase& c = GetParam();
    // Stock less reservations is compared at this many decimals, so 5.1 less 0.1 counts as equal
    // to 5 whatever the binary remainder.
    dm->Mandant.NachKommaMenge = 2;
    rules->filter() = {true, true, true, c.op, c.wert, false};
    startArticle(QStringLiteral("F1"),
                 {{"Bestand", c.bestand}, {"Reserviert", c.reserviert}, {"Gesperrt", c.gesperrt}});
    EXPECT_EQ(rules->filterRecord(artikel()), c.passes);
    // Debugging overrides the filter, so even the cases refused above must pass now.
    rules->filter().ArtikelDebugging = true;
    EXPECT_TRUE(rules->filterRecord(artikel()));
    artikel().cancel();
}

// The operator numbers can be read from the cases: 1 equal, 2 not equal, 3 less, 4 greater, 6 at
// least. Numbers 0 and 7 stand for no comparison, and then the article is hidden, not shown. Empty
// stock and reservation fields count as 0. A blocked article stays hidden even though its stock of
// 5 is greater than 0.
INSTANTIATE_TEST_SUITE_P(
    Table, StockFilterTest,
    ::testing::Values(StockCase{"EqualAfterRounding", 5.1, 0.1, 1, 5, false, true},
                      StockCase{"GreaterHidesNothingFree", 5.0, 5.0, 4, 0, false, false},
                      StockCase{"EqualShowsNothingFree", 5.0, 5.0, 1, 0, false, true},
                      StockCase{"NotEqual", 5.1, 0.1, 2, 5, false, false},
                      StockCase{"EmptyCountsZero", QVariant(), QVariant(), 5, 0, false, true},
                      StockCase{"Less", 1.0, QVariant(), 3, 2, false, true},
                      StockCase{"AtLeast", 1.0, QVariant(), 6, 2, false, false},
                      StockCase{"OperatorOff", 1.0, QVariant(), 0, 0, false, false},
                      StockCase{"OperatorUnknown", 1.0, QVariant(), 7, 0, false, false},
                      StockCase{"Blocked", 5.0, QVariant(), 4, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct StockMoveCase {
    int art, status;
    bool moves;
};

class StockMoveTest : public ::testing::TestWithParam<StockMoveCase> {};

TEST_P(StockMoveTest, PositionMovesStockOnlyInItsBookedStates) {
    EXPECT_EQ(vx::articles::BelegPositionLagerwirksam(GetParam().art, GetParam().status),
              GetParam().moves);
}

// Kind 3 is tried on both sides of its limits: states 4 and 19 move stock, while 3, 8 and 20 do
// not. State 4 alone is not enough, since kind 1 does not move stock in it and kind 12 does.
INSTANTIATE_TEST_SUITE_P(Table, StockMoveTest,
                         ::testing::Values(StockMoveCase{3, 3, false}, StockMoveCase{3, 4, true},
                                           StockMoveCase{3, 8, false}, StockMoveCase{3, 19, true},
                                           StockMoveCase{3, 20, false}, StockMoveCase{1, 4, false},
                                           StockMoveCase{12, 4, true}));

struct PositionCase {
    const char* name;
    int gruppe, belegId, art, status, id2;
    bool alleGruppen;
    bool passes;
};

class PositionFilterTest : public vx::test::ArticleFixture,
                           public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionFilterTest, PositionsPageShowsReadableStockPositions) {
    const PositionCase& c = GetParam();
    vx::articles::PositionenSeite& s = rules->positionen();
    // The function at the end makes group 4 the one that may not be read. The chosen entry with
    // the letter L counts only in the cases where alleGruppen is false.
    s = {
        true, true, false, c.alleGruppen, true, QStringLiteral("L - Lieferschein"), [](int gruppe) {
            return gruppe != 4;
        }};
    vx::db::Table& p = *dm->TBelegPositionen;
    p.append();
    for (const auto& [name, value] : {std::pair{"BelegGruppeID", c.gruppe},
                                      {"BelegID", c.belegId},
                                      {"BelegArtID", c.art},
                                      {"BelegStatus", c.status},
                                      {"ID2", c.id2}})
        p.fieldByName(QString::fromLatin1(name)).setValue(value);
    EXPECT_EQ(rules->positionFilterRecord(p), c.passes);
    // Without a list on the page the filter lets every position through, including those just
    // refused.
    s.listeVorhanden = false;
    EXPECT_TRUE(rules->positionFilterRecord(p));
    p.cancel();
}

// Under all groups a position must move stock, have a document and a readable group, and not be an
// element (ID2 other than 0). With a single group chosen, kind 1 in state 4 is shown although it
// moves no stock, so there the group decides; group 1 does not match the chosen entry and is
// hidden.
INSTANTIATE_TEST_SUITE_P(
    Table, PositionFilterTest,
    ::testing::Values(PositionCase{"OfferHiddenUnderStockControl", 1, 10, 1, 3, 0, true, false},
                      PositionCase{"DeliveryNoteShown", 3, 10, 3, 4, 0, true, true},
                      PositionCase{"GroupNotReadable", 4, 10, 5, 4, 0, true, false},
                      PositionCase{"NoDocument", 3, 0, 3, 4, 0, true, false},
                      PositionCase{"Cancelled", 3, 10, 3, 20, 0, true, false},
                      PositionCase{"Element", 3, 10, 3, 4, 1, true, false},
                      PositionCase{"ChosenGroup", 3, 10, 1, 4, 0, false, true},
                      PositionCase{"OtherGroup", 1, 10, 3, 4, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnoverCase {
    const char* name;
    std::vector<std::pair<const char*, double>> values;
    double abgang, verkauft, widerruf, abschreibung, umsatz;
};

class TurnoverTest : public vx::test::ArticleFixture,
                     public ::testing::WithParamInterface<TurnoverCase> {};

TEST_P(TurnoverTest, TotalsCountEmptyFieldsAsZero) {
    const TurnoverCase& c = GetParam();
    vx::db::Table& u = *dm->TArtikelUmsatzBook;
    u.append();
    u.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QStringLiteral("U1"));
    u.fieldByName(QStringLiteral("Jahr")).setValue(2026);
    u.fieldByName(QStringLiteral("Monat")).setValue(5);
    for (const auto& [name, value] : c.values)
        u.fieldByName(QString::fromLatin1(name)).setValue(value);
    u.post();
    // The order has to match the field names in the loop below, because the two are paired by
    // position.
    const double want[] = {c.abgang, c.verkauft, c.widerruf, c.abschreibung, c.umsatz};
    int i = 0;
    for (const char* name : {"Abgang", "Verkauft", "Widerruf", "Abschreibung", "Umsatz"})
        EXPECT_DOUBLE_EQ(u.fieldByName(QString::fromLatin1(name)).asFloat(), want[i++]) << name;
}

// Sold is 10 - 2 - 1 = 7 in the first case, and a write-off of 3 alone brings it to -3. The price
// reduction lowers turnover to 80 - 50 = 30, but its quantity of 4 leaves the amount sold at 0.
// Deliveries give 5 + 2 - 1 = 6, and LMengeEK of 9 does not enter into it.
INSTANTIATE_TEST_SUITE_P(
    Table, TurnoverTest,
    ::testing::Values(
        TurnoverCase{
            "SoldLessReturns", {{"RMenge", 10}, {"GMenge", 2}, {"GMengeWR", 1}}, 0, 7, 1, 0, 0},
        TurnoverCase{"WriteOffOnly", {{"RMengeAS", 3}}, 0, -3, 0, 3, 0},
        TurnoverCase{"PriceReductionLowersTurnoverOnly",
                     {{"RUmsatz", 80}, {"GUmsatzPN", 50}, {"GMengePN", 4}},
                     0,
                     0,
                     0,
                     0,
                     30},
        TurnoverCase{"Deliveries",
                     {{"LMenge", 5}, {"LMengeBG", 2}, {"LMengeGS", 1}, {"LMengeEK", 9}},
                     6,
                     0,
                     0,
                     0,
                     0},
        TurnoverCase{"Empty", {}, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArticleIndexTest, NewTurnoverRowBelongsToTheActiveClient) {
    dm->Mandant.ID = 2;
    dm->TArtikelUmsatzBook->append();
    EXPECT_EQ(dm->TArtikelUmsatzBook->fieldByName(QStringLiteral("MandantID")).asInteger(), 2);
    dm->TArtikelUmsatzBook->cancel();
    dm->Mandant.ID = 1;
}

class BatchRangeTest : public vx::test::ArticleFixture {
protected:
    BatchRangeTest() : ArticleFixture("ArtikelLose=1") {}
};

TEST_F(BatchRangeTest, BatchCursorShowsTheArticlesBatchesOfTheChosenState) {
    for (const auto& [ida, erledigt] :
         {std::pair{"K1", "N"}, {"K1", "N"}, {"K1", "J"}, {"K2", "N"}})
        addPlain(*dm->TArtikelLose, {{"ArtikelIDa", ida}, {"Erledigt", erledigt}});
    // Saving leaves the cursor on K1, and SetArtikelIndex takes the article from there. Of the
    // four batches K1 has two open and one finished, which gives the counts 2 and 1 below.
    saveArticle(QStringLiteral("K1"));
    vx::db::Table& lose = *dm->TArtikelLose;
    lose.refresh();
    rules->SetArtikelIndex();
    EXPECT_EQ(rules->LoseArtikelIDa, QStringLiteral("K1"));
    EXPECT_EQ(lose.recordCount(), 2);
    rules->LoseErledigt = QStringLiteral("J");
    rules->SetArtikelIndex();
    EXPECT_EQ(lose.recordCount(), 1);
    // The old range is lifted first, so that hasRange can show whether the call under debugging
    // sets a new one.
    lose.cancelRange();
    rules->filter().ArtikelDebugging = true;
    rules->SetArtikelIndex();
    EXPECT_FALSE(lose.hasRange());
}

TEST_F(ArticleIndexTest, ListFilterHidesBlockedArticles) {
    saveArticle(QStringLiteral("B1"), {{"Gesperrt", true}});
    saveArticle(QStringLiteral("B2"));
    rules->filter().GesperrteAusblenden = true;
    artikel().setFiltered(true);
    EXPECT_EQ(artikel().recordCount(), 1);
    // The filter applies to the key search as well as to the count, so a blocked article cannot be
    // reached by its number while the filter is on.
    EXPECT_FALSE(artikel().findKey({QStringLiteral("B1")}));
    artikel().setFiltered(false);
}

// The function takes no arguments and needs no open client, hence a plain test without the
// fixture.
TEST(ShopClasses, AreNeverOffered) {
    EXPECT_FALSE(vx::articles::ShopKlassenVerfuegbar());
}

}  // namespace
