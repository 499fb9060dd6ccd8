/*
 * Checks the refund dialog by loading proposed values, changing them as a user would and calling
 * the save handler directly. The constructor's first argument decides whether shipping and bank
 * connection are offered, the second is the credit and the third the number of decimals. Saving
 * passes through the amount checks, then the questions about a partial and a cash refund, and
 * returns whether the refund was accepted. Expected messages are scripted before the save, and
 * verifyAllUsed() fails a test whose message did not appear.
 */
#include "accounting/payments/forms/TDlgAusbezahlen.h"

#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using vx::accounting::payments::AuszahlenWerte;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Asked when no bank connection is chosen; a No makes the save return false.
const QString kBar = QStringLiteral(
    "Sie haben keine Bankverbindung gewählt!\rMöchten Sie den Betrag jetzt bar ausbuchen?");
// Asked when the amount stays below the credit, in addition to the cash question if no bank is
// chosen.
const QString kTeil = QStringLiteral(
    "Sind Sie sicher, dass Sie nicht den gesamten Restbetrag Zurückerstatten möchten?");

// The amount typed against a credit of 10.000 with three decimals.
TEST(Ausbezahlen, TheAmountIsCheckedAndAPartialOrCashRefundConfirmed) {
    struct Case {
        const char* betrag;
        std::optional<MessageKind> fehler;
        QString text;
        bool teil;
        bool ok;
    };
    // The limits work in whole cents although three decimals can be typed: 10,009 still passes as
    // the full 10.000 and 10,01 is too much, while 0,009 is below one cent. There is no such
    // margin downwards, so 9,991 already counts as partial and raises both questions.
    const Case cases[] = {
        {"10,009", std::nullopt, {}, false, true},
        {"10,01", MessageKind::Error,
         QStringLiteral("Sie können nicht mehr zurückzahlen als bezahlt wurde!\rGeben Sie "
                        "zusätzliche Erstattungen bei Versand ein."),
         false, false},
        {"0,009", MessageKind::Error, QStringLiteral("Betrag zu klein!"), false, false},
        {"9,991", std::nullopt, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.betrag);
        // A new script for each case keeps an unused message from being carried into the next one.
        vx::test::ScriptedDialogs dialogs;
        TDlgAusbezahlen dlg(false, 10.0, 3);
        // The proposal fills the edits, so it has to come before the typed amount, which it would
        // otherwise overwrite.
        dlg.Vorschlagen(AuszahlenWerte{10.0, std::nullopt, std::nullopt});
        dlg.EditUWBetrag->setText(QString::fromLatin1(c.betrag));
        if (c.fehler)
            dialogs.expect(*c.fehler, c.text);
        if (c.teil)
            dialogs.expect(MessageKind::Confirmation, kTeil, DialogResult::Yes);
        if (c.ok)
            dialogs.expect(MessageKind::Confirmation, kBar, DialogResult::Yes);
        EXPECT_EQ(dlg.ButtonSpeichernClick(), c.ok);
        dialogs.verifyAllUsed();
    }
}

TEST(Ausbezahlen, OneBankPerAddressRefundsInCashOnly) {
    TDlgAusbezahlen dlg(false, 10.0, 2);
    EXPECT_EQ(dlg.helpCode(), 81800);
    EXPECT_EQ(dlg.LabelHilfe->text(), "Geben Sie den zu erstattenden Betrag ein.");
    // isVisibleTo() tells whether the edit would appear if the dialog were shown, which it is not
    // here.
    EXPECT_FALSE(dlg.EditUWVersand->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.EditBankverbindung->isVisibleTo(&dlg));
    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Confirmation, kBar, DialogResult::No);
    dlg.Vorschlagen(AuszahlenWerte{10.0, std::nullopt, std::nullopt});
    EXPECT_FALSE(dlg.ButtonSpeichernClick());
}

TEST(Ausbezahlen, AMissingBankConnectionBlocksSaving) {
    TDlgAusbezahlen dlg(true, 10.0, 2);
    EXPECT_TRUE(dlg.EditUWVersand->isVisibleTo(&dlg));
    // Must be set before Vorschlagen(), which uses it to fill the bank text. Only ID 3 is found;
    // for other IDs the flag turns false and the text names the missing ID.
    dlg.bankText = [](int id, bool& gefunden) {
        gefunden = id == 3;
        return gefunden ? QStringLiteral("************1234, Kto 12/27")
                        : QStringLiteral("- ID %1 nicht gefunden -").arg(id);
    };
    // The refund of 10.00 and the shipping of 2.50 add up to the 12,50 shown. The unknown bank 5
    // blocks saving but can still be removed.
    dlg.Vorschlagen(AuszahlenWerte{10.0, 2.5, 5});
    EXPECT_EQ(dlg.EditBankverbindung->text(), "- ID 5 nicht gefunden -");
    EXPECT_EQ(dlg.EditUWSumme->text(), "12,50");
    EXPECT_FALSE(dlg.ButtonSpeichern->isEnabled());
    EXPECT_TRUE(dlg.ButtonDelBank->isEnabled());
    // Nothing to choose from until the bank connections can be picked.
    EXPECT_FALSE(dlg.ButtonUWBank->isEnabled());
    dlg.Vorschlagen(AuszahlenWerte{10.0, 2.5, 3});
    EXPECT_TRUE(dlg.ButtonSpeichern->isEnabled());
    // A transfer asks no cash question.
    vx::test::ScriptedDialogs dialogs;
    // The total of 12.50 is above the credit of 10.0 and saving still succeeds: only the refund
    // amount is held against the credit. It equals the credit, so no partial question comes
    // either.
    EXPECT_TRUE(dlg.ButtonSpeichernClick());
    EXPECT_EQ(dlg.werte().UWBankverbindungID, 3);
    dlg.ButtonDelBankClick();
    EXPECT_TRUE(dlg.EditBankverbindung->text().isEmpty());
    EXPECT_FALSE(dlg.ButtonDelBank->isEnabled());
}

}  // namespace
