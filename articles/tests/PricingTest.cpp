/*
 * Checks the levy amount and the currency conversion apart from price finding. The levy cases are
 * plain calculations, while the currency cases read factors and decimals from rows the fixture
 * adds, and also check which error boxes a failed conversion shows.
 */
#include "articles/CurrencyConversion.h"
#include "articles/LevyAmount.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

using vx::articles::SteuerBetragBerechnen;
using vx::articles::WaehrungUmrechnen;
using vx::ui::MessageKind;

TEST(LevyAmount, EachCodeInANetAndAGrossDocument) {
    struct Case {
        int code;
        bool net;
        double amount, value, vat, levy;
    };
    // Contained percentages are taken out of the amount, as in 105 * 5 / 105 = 5.00 for code 4.
    // Fixed values follow the document: 1.00 net is 1.19 in a gross one, and 2.14 gross at 7 % is
    // 2.00 in a net one.
    const Case cases[] = {
        {1, true, 200, 5, 19, 10.00},   // percent of the amount
        {2, true, 119, 19, 19, 19.00},  // contained percentage
        {3, false, 119, 19, 7, 19.00},  // surcharge codes are contained like code 2
        {4, true, 105, 5, 0, 5.00},       {5, true, 2.50, 0.50, 19, 0.50},  // fixed net amount
        {5, false, 2.50, 1.00, 19, 1.19}, {7, false, 10, 1, 7, 1.07},
        {6, true, 10, 1.19, 19, 1.00},  // fixed gross amount
        {6, false, 10, 1.19, 19, 1.19},   {8, true, 10, 2.14, 7, 2.00},
        {0, true, 12.34, 5, 19, 12.34},  // no levy code: the amount itself
        {9, true, 12.344, 5, 19, 12.34},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SteuerBetragBerechnen(c.code, c.net, c.amount, c.value, c.vat, 2), c.levy)
            << "code " << c.code << (c.net ? " net" : " gross");
}

class CurrencyConversion : public vx::test::ClientFixture {
protected:
    CurrencyConversion() {
        add(*dm->TWaehrungen, {{"IDa", "AAA"}, {"Umrechnung", 2.0}, {"NachkommaStellen", 2}});
        add(*dm->TWaehrungen, {{"IDa", "BBB"}, {"Umrechnung", 1.5}, {"NachkommaStellen", 3}});
        add(*dm->TWaehrungen, {{"IDa", "NUL"}, {"Umrechnung", 0.0}});
        // Has no NachkommaStellen value, unlike AAA and BBB, so that the default can be tested.
        add(*dm->TWaehrungen, {{"IDa", "OHN"}, {"Umrechnung", 1.0}});
    }
    // Rounds to two decimals whatever the target currency's own setting; an empty result means
    // that the conversion failed.
    std::optional<double> convert(const char* from, const char* to, double amount) {
        return WaehrungUmrechnen(*dm->TWaehrungen, QString::fromLatin1(from),
                                 QString::fromLatin1(to), amount, 2);
    }
};

TEST_F(CurrencyConversion, ConvertsByBothFactorsAndRounds) {
    EXPECT_DOUBLE_EQ(*convert("AAA", "BBB", 10.00), 7.50);
    // 1.00 * 2.0 / 1.5 is 1.333, rounded to 1.33.
    EXPECT_DOUBLE_EQ(*convert("BBB", "AAA", 1.00), 1.33);
    // The same currency, or none before, leaves the amount as it is, unrounded.
    EXPECT_DOUBLE_EQ(*convert("AAA", "AAA", 1.23456), 1.23456);
    EXPECT_DOUBLE_EQ(*convert("", "AAA", 1.23456), 1.23456);
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}

TEST_F(CurrencyConversion, AMissingCurrencyOrAZeroFactorGivesNothingAfterItsBox) {
    // The wording tells the two sides apart: "ist" for the source currency, "soll" for the target.
    // The factor message is the same for both, so it is expected twice.
    dialogs.expect(MessageKind::Error, "Währung ist \"XXX\" nicht gefunden!")
        .expect(MessageKind::Error, "Währung soll \"YYY\" nicht gefunden!")
        .expect(MessageKind::Error, "Der Umrechnungsfaktor der Währung \"NUL\" ist 0!")
        .expect(MessageKind::Error, "Der Umrechnungsfaktor der Währung \"NUL\" ist 0!");
    // Tests for an absent value, since an optional holding 0.0 would still count as true.
    EXPECT_FALSE(convert("XXX", "AAA", 10));
    EXPECT_FALSE(convert("AAA", "YYY", 10));
    EXPECT_FALSE(convert("NUL", "AAA", 10));
    EXPECT_FALSE(convert("AAA", "NUL", 10));
}

TEST_F(CurrencyConversion, AmountDecimalsComeFromTheCurrency) {
    EXPECT_EQ(vx::articles::WaehrungNachkomma(*dm->TWaehrungen, "BBB"), 3);
    // A currency without the setting and an unknown currency both fall back to two decimals.
    EXPECT_EQ(vx::articles::WaehrungNachkomma(*dm->TWaehrungen, "OHN"), 2);
    EXPECT_EQ(vx::articles::WaehrungNachkomma(*dm->TWaehrungen, "ZZZ"), 2);
}
