/*
 * Tests the amount proposed for a payment against an open item, and the check whether a proposed
 * discount still applies after the user has changed the entry. No database is needed: the item is
 * a plain structure and the question to the user is a callback that records its text.
 */
#include "accounting/payments/ZahlungVorschlag.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

namespace p = vx::accounting::payments;

// The receivable of invoice 4711: 1404.00 with 2 % discount until 29.01.2025.
p::VorschlagPosten rechnung() {
    p::VorschlagPosten op;
    // Comes back as SkontoOPID when the discount is part of the proposal; otherwise that value is
    // empty.
    op.ID = 7;
    op.AdresseID = 1001;
    op.NochOffen = 1404.0;
    op.SkontoProzent = 2.0;
    op.SkontoDatum = QDate(2025, 1, 29);
    op.SkontoBetrag = 1375.92;
    return op;
}

TEST(ZahlungVorschlagTest, TheDiscountHoldsUntilItsDeadlineOrWhenAccepted) {
    const QString frage5 =
        "Skontofrist um 5 Tage überschritten!\nSkonto in Höhe von 2% dennoch akzeptieren?";
    // antwort is what the callback returns if it is called; in cases with an empty frage it must
    // have no influence.
    struct Case {
        QDate datum;
        int tageSkontoAsk;
        bool antwort;
        std::optional<double> prozent;
        double betrag;
        std::optional<int> skontoOPID;
        QString frage;
    };
    // The deadline day itself still counts. Five days late, a limit of 0 or 5 asks, while a limit
    // of 3 proposes the full 1404.00 although the answer would be yes. A rate of 0.0009 is treated
    // like no rate at all.
    const Case cases[] = {
        {QDate(2025, 1, 20), 0, false, 2.0, 1375.92, 7, {}},
        {QDate(2025, 1, 29), 0, false, 2.0, 1375.92, 7, {}},
        {QDate(2025, 2, 3), 0, true, 2.0, 1375.92, 7, frage5},
        {QDate(2025, 2, 3), 0, false, 2.0, 1404.0, std::nullopt, frage5},
        {QDate(2025, 2, 3), 3, true, 2.0, 1404.0, std::nullopt, {}},
        {QDate(2025, 2, 3), 5, true, 2.0, 1375.92, 7, frage5},
        {QDate(2025, 1, 20), 0, true, 0.0009, 1404.0, std::nullopt, {}},
        {QDate(2025, 1, 20), 0, true, std::nullopt, 1404.0, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datum.toString().toStdString() + " " + std::to_string(c.tageSkontoAsk));
        p::VorschlagPosten op = rechnung();
        op.SkontoProzent = c.prozent;
        QStringList gefragt;
        const p::Vorschlag v =
            p::VorschlagBetrag(op, c.datum, c.tageSkontoAsk, [&](const QString& f) {
                gefragt << f;
                return c.antwort;
            });
        EXPECT_DOUBLE_EQ(v.Betrag, c.betrag);
        EXPECT_EQ(v.SkontoOPID, c.skontoOPID);
        // Compares the whole list, so a question asked twice fails just like a missing one.
        EXPECT_EQ(gefragt, c.frage.isEmpty() ? QStringList() : QStringList{c.frage});
    }
    // A rate without a deadline gives no discount and asks nothing.
    p::VorschlagPosten ohneFrist = rechnung();
    ohneFrist.SkontoDatum = {};
    // Without a deadline no delay can be counted, so a call of this callback is itself the
    // failure.
    const p::Vorschlag v = p::VorschlagBetrag(ohneFrist, QDate(2025, 2, 3), 0, [](const QString&) {
        ADD_FAILURE() << "asked";
        return true;
    });
    EXPECT_DOUBLE_EQ(v.Betrag, 1404.0);
    EXPECT_FALSE(v.SkontoOPID);
}

// The entered amount may differ from the proposed 1375.92 by a little more than a cent either way:
// 0.011 is accepted, 0.012 is not. Another address drops the discount even with the same amount.
TEST(ZahlungVorschlagTest, AChangedAmountOrAnotherAddressDropsTheDiscount) {
    struct Case {
        int adresse;
        double betrag;
        bool gilt;
    };
    const Case cases[] = {{1001, 1375.92, true},   {1001, 1375.931, true},  {1001, 1375.909, true},
                          {1001, 1375.932, false}, {1001, 1375.908, false}, {1002, 1375.92, false}};
    for (const Case& c : cases)
        EXPECT_EQ(p::SkontoVorschlagGilt(c.adresse, 1001, 1375.92, c.betrag), c.gilt)
            << c.adresse << " " << c.betrag;
}

}  // namespace
