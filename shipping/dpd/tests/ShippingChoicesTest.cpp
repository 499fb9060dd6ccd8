/*
 * Checks the two choices offered when a shipment is entered: which senders are listed and
 * preselected for a client, and which index key a typed address search becomes. The first reads
 * the sender table, the second works on plain values.
 */
#include "shipping/dpd/ShippingChoices.h"

#include "shipping/dpd/tests/DpdFixture.h"

namespace vx::shipping::dpd::test {
namespace {

class ShippingChoicesTest : public DpdFixture {};

TEST_F(ShippingChoicesTest, AtMostTenSendersAndTheLastOneListingTheClientIsChosen) {
    ASSERT_TRUE(dpd);
    // Eleven senders, one over the limit. S02 and S05 list client 3, with stray blanks; the others
    // list 13, which must not be taken for 3.
    for (int i = 1; i <= 11; ++i)
        add(dpd->TDPDMandanten, {{"IDa", QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0'))},
                                 {"Bezeichnung", QStringLiteral("Versand %1").arg(i)},
                                 {"Mandanten", i == 2   ? "1, 3"
                                               : i == 5 ? "4,3 ,7"
                                                        : "13"}});
    SenderChoice c = ChooseSenders(dpd->TDPDMandanten, 3);
    EXPECT_TRUE(c.tooMany);
    ASSERT_EQ(c.entries.size(), 10u);
    // Padding with zeros keeps S01 to S11 in numeric order, so S11 is the one cut off.
    EXPECT_EQ(c.entries.front().text, QStringLiteral("S01 - Versand 1"));
    EXPECT_EQ(c.entries.back().ida, QStringLiteral("S10"));
    EXPECT_EQ(c.entries.at(std::size_t(c.preselected)).ida, QStringLiteral("S05"));
    // Without a client listed, or without an active client, the first is chosen.
    EXPECT_EQ(ChooseSenders(dpd->TDPDMandanten, 9).preselected, 0);
    EXPECT_EQ(ChooseSenders(dpd->TDPDMandanten, 0).preselected, 0);
    EXPECT_EQ(TooManySendersText(), QStringLiteral("FEHLER: Maximal 10 Mandanten pro Versender!"));
}

TEST(ShippingChoices, SearchTextsBecomeKeysOfTheirSortOrder) {
    const auto sorts = AddressSorts();
    ASSERT_EQ(sorts.size(), 8u);
    EXPECT_STREQ(sorts.front().entry, "Match-Code");
    // Sort 3 splits the text into country, in capitals, and postcode; without a country the given
    // "CH" is used. Sort 1 needs a number, so " 4711" loses its blank and becomes an integer.
    const struct {
        int sort;
        const char* text;
        QVariantList key;
    } cases[] = {
        {3, "D-80331", {QStringLiteral("D"), QStringLiteral("80331")}},
        {3, "at 1010", {QStringLiteral("AT"), QStringLiteral("1010")}},
        {3, "80331", {QStringLiteral("CH"), QStringLiteral("80331")}},
        {1, " 4711", {4711}},
        {0, "Meier", {QStringLiteral("Meier")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AddressSearchKey(sorts[std::size_t(c.sort)], QString::fromUtf8(c.text),
                                   QStringLiteral("CH")),
                  c.key);
    }
}

}  // namespace
}  // namespace vx::shipping::dpd::test
