/*
 * Checks the input rules of the payment dialogs at their limits, as plain functions without a
 * window. The date and amount checks return the text to show, and an empty text means there is
 * nothing to ask or refuse.
 */
#include "accounting/payments/EingabePruefungen.h"

#include <gtest/gtest.h>

namespace {

namespace p = vx::accounting::payments;

// A fixed today keeps the day limits and the dates in the texts independent of the clock.
const QDate kPruefungHeute(2025, 6, 30);

TEST(EingabePruefungenTest, APaymentNeedsACentAndAskedForAnOldDate) {
    EXPECT_FALSE(p::ZahlungBetragZuKlein(0.01));
    // The amount is not rounded up to a cent first.
    EXPECT_TRUE(p::ZahlungBetragZuKlein(0.009));
    EXPECT_TRUE(p::ZahlungBetragZuKlein(0));
    EXPECT_TRUE(p::ZahlungBetragZuKlein(-5));
    EXPECT_EQ(p::ZahlungDatumFrage(kPruefungHeute.addDays(-179), kPruefungHeute), QString());
    // The question starts at exactly 180 days back, here 1 January. A date in the future is not
    // questioned, even 400 days ahead.
    EXPECT_EQ(p::ZahlungDatumFrage(kPruefungHeute.addDays(-180), kPruefungHeute),
              "Sind Sie sicher, dass das Datum 01.01.2025 korrekt ist?");
    EXPECT_EQ(p::ZahlungDatumFrage(kPruefungHeute.addDays(400), kPruefungHeute), QString());
}

TEST(EingabePruefungenTest, TheDueDateDialogsButtonsFollowTheRate) {
    struct Case {
        bool aendern;
        QString skonto;
        bool nurAktuell, alle;
    };
    // While the rate is being changed, 100 or an unreadable text blocks both buttons, and an empty
    // or valid rate allows only the current item. Without a change both stay on.
    const Case cases[] = {
        {true, "100", false, false}, {true, "abc", false, false}, {true, "", true, false},
        {true, "99,5", true, false}, {false, "", true, true},     {false, "3", true, true},
    };
    for (const Case& c : cases) {
        const p::ValutaKnoepfe k = p::ValutaKnoepfePruefen(c.aendern, c.skonto);
        EXPECT_EQ(k.NurAktuell, c.nurAktuell) << c.aendern << qPrintable(c.skonto);
        EXPECT_EQ(k.Alle, c.alle) << c.aendern << qPrintable(c.skonto);
    }
}

TEST(EingabePruefungenTest, TheCancellationDialogChecksFeeAndDate) {
    // An empty fee is accepted, but a typed 0 is not.
    const std::pair<QString, bool> gebuehren[] = {{"0", false},   {"", true},    {"5", true},
                                                  {"2,50", true}, {"-1", false}, {"x", false}};
    for (const auto& [text, ok] : gebuehren)
        EXPECT_EQ(p::GebuehrenOkErlaubt(text), ok) << qPrintable(text);
    EXPECT_EQ(p::StornoDatumFrage(kPruefungHeute.addDays(-90), kPruefungHeute), QString());
    // 90 days back passes in silence and 91 asks.
    EXPECT_EQ(p::StornoDatumFrage(kPruefungHeute.addDays(-91), kPruefungHeute),
              "Sind Sie sicher, dass das Datum \"31.03.2025\" stimmt?");
}

TEST(EingabePruefungenTest, APartialAmountTakesItsDiscountWithinTheOpenAmount) {
    EXPECT_EQ(p::TeilzahlungSkonto("49,00", 2.0, 2), 1.0);
    // No number gives no value at all, which a caller can tell from a discount of 0.
    EXPECT_EQ(p::TeilzahlungSkonto("abc", 2.0, 2), std::nullopt);
    EXPECT_EQ(p::TeilzahlungFehler(49.0, 1.0, 50.0), QString());
    // 49.00 + 1.00 = 50.00 exceeds the 49.50 still open. The discount counts here as well as the
    // amount.
    EXPECT_EQ(p::TeilzahlungFehler(49.0, 1.0, 49.5),
              "Abbuchungsbetrag zzgl. Skontobetrag größer als Noch Offener Betrag!");
    EXPECT_EQ(p::TeilzahlungFehler(0.009, 0, 49.5), "Betrag zu klein!");
    // Cents that do not add up exactly in binary still fit.
    EXPECT_EQ(p::TeilzahlungFehler(10.1, 0.2, 10.3), QString());
}

}  // namespace
