/*
 * Checks the arithmetic behind the allocation dialog and the decision whether a late payment keeps
 * its discount, both without a window. The calculation is a set of public fields plus one method
 * per user action, so a test sets fields, calls the methods for entering or leaving a field, and
 * reads the fields back. Entering remembers a value and leaving derives only if it has changed,
 * which makes the order of calls matter. The discount decision is a function of one struct and
 * keeps nothing between calls.
 */
#include "accounting/payments/SkontoEntscheidung.h"
#include "accounting/payments/Verrechnungsrechnung.h"

#include <gtest/gtest.h>

namespace {

using vx::accounting::payments::Skonto;
using vx::accounting::payments::SkontoEntscheiden;
using vx::accounting::payments::SkontoLage;
using vx::accounting::payments::Verrechnungsrechnung;
using vx::ui::MessageKind;

// The dialog's amounts after the user typed an amount and left the field.
TEST(Verrechnungsrechnung, TheAmountLeftDerivesDiscountAndRest) {
    struct Case {
        const char* name;
        double nochOffen;
        bool teil;
        const char* prozent;
        double betrag;
        double skonto, rest;
        const char* text;
        bool erledigt, speichern;
    };
    // In full payment the discount is the open amount less the typed one, whatever percentage
    // stood there. In partial payment it follows from the percentage: 49 / 0.98 = 50, so 1.00 is
    // earned and 50.00 remains. At 100 % that division has no result, so the discount is 0, as it
    // is for text that is no number.
    const Case cases[] = {
        {"full 98 of 100", 100.0, false, "0,00", 98.0, 2.0, 0.0, "2,00", true, true},
        {"partial 49 at 2 %", 100.0, true, "2,00", 49.0, 1.0, 50.0, "2,00", false, true},
        {"full above the open amount", 100.0, false, "0,00", 101.0, -1.0, 0.0, "-1,00", true,
         false},
        {"partial at 100 %", 100.0, true, "100", 49.0, 0.0, 51.0, "0,00", false, true},
        {"partial with no number", 100.0, true, "zwei", 49.0, 0.0, 51.0, "0,00", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Verrechnungsrechnung r(c.nochOffen, 2);
        // Forgets any remembered amount, so that BetragVerlassen below counts the field as
        // changed.
        r.neuBeginnen();
        r.Teilzahlung = c.teil;
        r.SkontoText = QString::fromUtf8(c.prozent);
        r.Betrag = c.betrag;
        r.BetragVerlassen();
        EXPECT_DOUBLE_EQ(r.BetragSkonto, c.skonto);
        EXPECT_DOUBLE_EQ(r.Rest, c.rest);
        EXPECT_EQ(r.SkontoText, QString::fromUtf8(c.text));
        EXPECT_EQ(r.Erledigt, c.erledigt);
        EXPECT_EQ(r.speichernAn, c.speichern);
    }
}

TEST(Verrechnungsrechnung, ErledigtBooksTheRestAsDiscount) {
    Verrechnungsrechnung r(100.0, 2);
    r.Teilzahlung = true;
    r.Betrag = 96.50;
    // Only works out the rest, 100.00 - 96.50 - 0, and derives no discount.
    r.UpdateRest();
    ASSERT_DOUBLE_EQ(r.Rest, 3.50);
    ASSERT_FALSE(r.Erledigt);
    // Adds the whole rest to the discount, so the item closes without a change to the paid amount.
    r.ErledigtSetzen();
    EXPECT_DOUBLE_EQ(r.BetragSkonto, 3.50);
    EXPECT_DOUBLE_EQ(r.Rest, 0.0);
    EXPECT_TRUE(r.Erledigt);
}

// "Erledigt" holds within a ten-thousandth, which only five decimals can show.
TEST(Verrechnungsrechnung, ARestCountsAsSettledBelowATenThousandth) {
    const std::pair<double, bool> cases[] = {
        {0.00009, true}, {0.0001, false}, {-0.00009, true}, {-0.0001, false}};
    for (const auto& [rest, erledigt] : cases) {
        SCOPED_TRACE(rest);
        Verrechnungsrechnung r(10.0, 5);
        // The discount stays 0, so the difference comes back as the rest: 9.9999 of 10 leaves
        // 0.0001, which is just too much to count as settled.
        r.Betrag = 10.0 - rest;
        r.UpdateRest();
        EXPECT_EQ(r.Erledigt, erledigt);
    }
}

// The same proposal twice: each allocation starts with no remembered value and derives.
TEST(Verrechnungsrechnung, TheSameProposalTwiceGetsItsDiscountBothTimes) {
    Verrechnungsrechnung r(689.71, 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        r.neuBeginnen();
        // Cleared in each round, so the second cannot pass on the discount left by the first.
        r.BetragSkonto = 0;
        r.Betrag = 675.92;
        r.BetragEintreten();
        // Without this the amount entered and the amount left would both be 675.92 and the
        // discount would stay 0. Now it becomes 689.71 - 675.92 = 13.79, which is 1.9994 % and
        // reads as 2,00.
        r.neuBeginnen();
        r.BetragVerlassen();
        EXPECT_DOUBLE_EQ(r.BetragSkonto, 13.79);
        EXPECT_EQ(r.SkontoText, "2,00");
    }
    // Left unchanged after the user entered it: nothing is derived again.
    r.BetragSkonto = 5;
    // This time the remembered 675.92 is kept, so leaving the field unchanged must not overwrite
    // the 5.
    r.BetragEintreten();
    r.BetragVerlassen();
    EXPECT_DOUBLE_EQ(r.BetragSkonto, 5.0);
}

TEST(Verrechnungsrechnung, PercentageAndDiscountFieldsRecompute) {
    Verrechnungsrechnung voll(100.0, 2);
    // Loading a percentage in full payment sets amount and discount together: 3 % of 100.00 is
    // 3.00 and leaves 97.00 to pay.
    voll.SkontoLaden(3);
    EXPECT_DOUBLE_EQ(voll.Betrag, 97.0);
    EXPECT_DOUBLE_EQ(voll.BetragSkonto, 3.0);
    EXPECT_EQ(voll.SkontoText, "3,00");
    voll.BetragEintreten();
    voll.SkontoBetragEintreten();
    voll.BetragSkonto = 1.5;
    // In full payment a changed discount moves the amount, 100.00 - 1.50 = 98.50, and the
    // percentage follows.
    voll.SkontoBetragVerlassen();
    EXPECT_DOUBLE_EQ(voll.Betrag, 98.5);
    EXPECT_EQ(voll.SkontoText, "1,50");

    Verrechnungsrechnung teil(100.0, 2);
    teil.Teilzahlung = true;
    teil.Betrag = 49.0;
    teil.SkontoText = QStringLiteral("2");
    // The result tells whether the text was a number. The text itself is left as typed, and only
    // ProzentVerlassen turns it into 2,00.
    EXPECT_TRUE(teil.ProzentGeaendert());
    EXPECT_DOUBLE_EQ(teil.BetragSkonto, 1.0);
    teil.ProzentVerlassen();
    EXPECT_EQ(teil.SkontoText, "2,00");
    teil.BetragSkonto = 2.0;
    // In partial payment the amount stays and the percentage gives way: 2 / (49 + 2) = 3.92 %.
    teil.SkontoBetragVerlassen();
    EXPECT_EQ(teil.SkontoText, "3,92");
    teil.SkontoText = QStringLiteral("x");
    // Unreadable text resets the percentage to 0,00 but leaves the discount of 2.00 alone.
    EXPECT_FALSE(teil.ProzentGeaendert());
    EXPECT_EQ(teil.SkontoText, "0,00");
    EXPECT_DOUBLE_EQ(teil.BetragSkonto, 2.0);
}

TEST(Verrechnungsrechnung, SavingRefusesNegativeEmptyAndTooLargeAmounts) {
    struct Case {
        int stellen;
        double frei, betrag, skonto;
        std::optional<MessageKind> kind;
        const char* text;
    };
    // The discount is not charged to the payment, so 100 plus 2 passes with 100 free. A negative
    // discount is refused even when the amount is fine.
    const Case cases[] = {
        {2, 100, -1, 0, MessageKind::Error, "Keine negativen Werte erlaubt!"},
        {2, 100, 10, -0.01, MessageKind::Error, "Keine negativen Werte erlaubt!"},
        {2, 100, 0.001, 0, MessageKind::Error, "Geben Sie einen zu buchenden Betrag ein!"},
        {2, 100, 100.01, 0, MessageKind::Information,
         "Sie können nicht mehr verbuchen, als beim Zahlungseingang noch offen ist!"},
        {2, 100, 100, 2, std::nullopt, ""},
        // Four decimals keep the tolerance of 0.0009 visible.
        {4, 10, 10.0009, 0, std::nullopt, ""},
        {4, 10, 10.001, 0, MessageKind::Information,
         "Sie können nicht mehr verbuchen, als beim Zahlungseingang noch offen ist!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.betrag);
        // 200.00 open lies above every amount in the table, so only the payment's free amount can
        // be the limit.
        Verrechnungsrechnung r(200.0, c.stellen);
        // The fields are set directly and no field is left, so no derivation changes the case's
        // values before the check.
        r.Betrag = c.betrag;
        r.BetragSkonto = c.skonto;
        const auto a = r.speichernPruefen(c.frei);
        // Stops the test on a mismatch, because the lines below read c.kind and need it to hold a
        // value.
        ASSERT_EQ(a.has_value(), c.kind.has_value());
        if (a) {
            EXPECT_EQ(a->kind, *c.kind);
            EXPECT_EQ(a->text, QString::fromUtf8(c.text));
        }
    }
}

// Whether a payment after the deadline still gets the discount, and who is asked.
TEST(SkontoEntscheidung, TheDeadlineTheCollectionAndTheSettingDecide) {
    const QDate frist(2025, 1, 24);
    const QString frage = QStringLiteral(
        "Skontofrist um 5 Tage überschritten!\rSkonto in Höhe von 2% dennoch akzeptieren?");
    struct Case {
        const char* name;
        int spaeter, bankeinzug;
        bool raten;
        int tageAsk;
        bool vorgeschlagen;
        Skonto ergebnis;
        QString frage;
    };
    // A limit of 0 days means to ask however late the payment is. Otherwise the limit is
    // inclusive: 5 days late is still asked at 5 but refused at 3. A direct debit gets the
    // discount without a question unless the customer pays by instalments. A discount already
    // proposed by the dialog is granted even past the limit.
    const Case cases[] = {
        {"same day", 0, 0, false, 0, false, Skonto::Ja, {}},
        {"5 late, ask always", 5, 0, false, 0, false, Skonto::Fragen, frage},
        {"5 late, ask up to 3", 5, 0, false, 3, false, Skonto::Nein, {}},
        {"5 late, ask up to 5", 5, 0, false, 5, false, Skonto::Fragen, frage},
        {"debit", 5, 1, false, 0, false, Skonto::Ja, {}},
        {"debit instalment payer", 5, 1, true, 0, false, Skonto::Fragen,
         QStringLiteral("Skonto gewähren?")},
        {"proposed by the payment dialog", 5, 0, false, 3, true, Skonto::Ja, {}},
        {"unknown collection", 5, -1, false, 0, false, Skonto::Nein, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkontoLage l;
        l.SkontoProzent = 2;
        l.SkontoDatum = frist;
        l.ZahlungsDatum = frist.addDays(c.spaeter);
        l.Bankeinzug = c.bankeinzug;
        l.Ratenzahler = c.raten;
        l.TageSkontoAsk = c.tageAsk;
        l.vorgeschlagen = c.vorgeschlagen;
        const auto e = SkontoEntscheiden(l);
        EXPECT_EQ(e.ergebnis, c.ergebnis);
        EXPECT_EQ(e.frage, c.frage);
    }
    // No percentage, or no deadline: no discount and no question.
    SkontoLage ohne;
    // Below a thousandth the percentage counts as none, so even a payment on the deadline itself
    // gets no discount.
    ohne.SkontoProzent = 0.0009;
    ohne.SkontoDatum = frist;
    ohne.ZahlungsDatum = frist;
    EXPECT_EQ(SkontoEntscheiden(ohne).ergebnis, Skonto::Nein);
    ohne.SkontoProzent = 2;
    // A null date stands for no deadline. It must give a plain no rather than a question about the
    // days overdue.
    ohne.SkontoDatum = {};
    ohne.ZahlungsDatum = frist.addDays(45);
    EXPECT_EQ(SkontoEntscheiden(ohne).ergebnis, Skonto::Nein);
    EXPECT_TRUE(SkontoEntscheiden(ohne).frage.isEmpty());
}

}  // namespace
