/*
 * Checks how typed text becomes a search key for the article grid, and that the search then finds
 * the right article. The parameterised cases look at the key alone; the fixture test runs whole
 * searches on a table and also checks which index they leave set.
 */
#include "articles/stocktaking/EntryGridSearch.h"
#include "articles/tests/ArticleFixture.h"

using vx::articles::EntryGridOrder;

namespace {

// One search order, the text as typed and the single key part expected from it.
struct KeyCase {
    EntryGridOrder order;
    const char* text;
    const char* key;
};

class EntryGridKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EntryGridKeyTest, EanDigitsAreSearchedAsTyped) {
    const KeyCase& c = GetParam();
    const QVariantList key = vx::articles::entryGridSearchKey(c.order, QString::fromUtf8(c.text));
    ASSERT_EQ(key.size(), 1);
    EXPECT_EQ(key[0].toString(), QString::fromUtf8(c.key));
}

// In the EAN order digits keep their leading zeros, text that is no number becomes "0" and a plus
// sign is dropped. The other orders take the text unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryGridKeyTest,
    ::testing::Values(KeyCase{EntryGridOrder::EANCode, "4006381333931", "4006381333931"},
                      KeyCase{EntryGridOrder::EANCode, "0012345678905", "0012345678905"},
                      KeyCase{EntryGridOrder::EANCode, "Schraube", "0"},
                      KeyCase{EntryGridOrder::EANCode, "", "0"},
                      KeyCase{EntryGridOrder::EANCode, "+42", "42"},
                      KeyCase{EntryGridOrder::SuchCode, "0012", "0012"},
                      KeyCase{EntryGridOrder::Artikelnummer, "abc", "abc"}));

class EntryGridSearchTest : public vx::test::ArticleFixture {};

TEST_F(EntryGridSearchTest, LongAndZeroLedEanCodesAreFound) {
    saveArticle(QStringLiteral("A1"), {{"EANCode", QStringLiteral("4006381333931")}});
    // A2 and A3 differ only in the leading zeros and would be one code if compared as numbers.
    // A1's code is too large for a 32-bit integer.
    saveArticle(QStringLiteral("A2"), {{"EANCode", QStringLiteral("0012345678905")}});
    saveArticle(QStringLiteral("A3"), {{"EANCode", QStringLiteral("12345678905")}});
    for (const auto& [typed, found] :
         {std::pair{"4006381333931", "A1"}, std::pair{"0012345678905", "A2"},
          std::pair{"12345678905", "A3"}}) {
        // Back to the first row, so that a hit left over from the round before cannot pass for
        // this one.
        artikel().first();
        vx::articles::entryGridSearch(artikel(), EntryGridOrder::EANCode,
                                      QString::fromLatin1(typed));
        EXPECT_EQ(f("IDa").asString(), QLatin1String(found)) << typed;
    }
    EXPECT_EQ(artikel().indexName(), u"EANCodeIdx");
    // A search by article number must also leave the EAN index that the loop has set.
    vx::articles::entryGridSearch(artikel(), EntryGridOrder::Artikelnummer, QStringLiteral("A2"));
    EXPECT_EQ(artikel().indexName(), QString());
    EXPECT_EQ(f("IDa").asString(), u"A2");
}

}  // namespace
