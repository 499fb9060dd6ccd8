/*
 * Checks the texts offered for choosing a printer and the rules enforced when a DPD sender is
 * saved. The rules run inside the table's post, which reports a violation in a dialog and throws
 * db::Aborted. Hence the tests save through the table itself and look at the dialogs and the
 * record count.
 */
#include "shipping/dpd/DpdSenders.h"

#include "platform/db/DbError.h"
#include "shipping/dpd/tests/DpdFixture.h"

namespace vx::shipping::dpd::test {
namespace {

using ui::MessageKind;

TEST(DpdSenderTexts, PrinterChoicesNameTheEmployeesPrinterOrOnlyTheSlot) {
    EXPECT_EQ(PrinterChoiceText(3, {}), QStringLiteral("3 -"));
    EXPECT_EQ(PrinterChoiceText(1, QStringLiteral("Etiketten")), QStringLiteral("1 - Etiketten"));
    EXPECT_EQ(PrinterChoiceText(8, QStringLiteral("x")), QStringLiteral("PDF-Drucker"));
    EXPECT_EQ(PrinterChoiceText(9, {}), QStringLiteral("Fax"));
}

TEST_F(DpdFixture, ASendersRangeAndKeyAreCheckedWhenItIsSaved) {
    ASSERT_TRUE(dpd);
    db::Table& s = dpd->TDPDMandanten;
    // Both ends need digits and equal length, so 999 does not go with 0001. The next number may be
    // empty or must lie within the range: 0500 passes, 1000 and 0000 do not. Leaving all three
    // empty is allowed.
    const struct Case {
        const char *von, *bis, *next;
        bool saved;
    } cases[] = {
        {"0001", "0999", "1000", false},
        {"0001", "0999", "", true},
        {"0001", "0999", "0500", true},
        {"0999", "0001", "", false},
        {"0001", "999", "", false},
        {"00a1", "0999", "", false},
        {"", "", "", true},
        {"0001", "0999", "0000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.von) + ".." + c.bis + " next " + c.next);
        for (s.first(); !s.eof();)
            s.deleteRecord();
        s.append();
        s.fieldByName("IDa").setValue(QStringLiteral("D1"));
        const std::pair<const char*, const char*> range[] = {
            {"PaketNummerVon", c.von}, {"PaketNummerBis", c.bis}, {"PaketNummerNext", c.next}};
        for (const auto& [field, value] : range)
            if (*value)
                s.fieldByName(QLatin1String(field)).setValue(QLatin1String(value));
        if (!c.saved)
            dialogs.expect(MessageKind::Error, RangeInvalidText());
        try {
            s.post();
        } catch (const db::Aborted&) {
            // The rejected record is still being edited; cancelling it lets the next case start
            // cleanly.
            s.cancel();
        }
        dialogs.verifyAllUsed();
        EXPECT_EQ(s.recordCount(), c.saved ? 1 : 0);
    }
    // The last case was rejected, so the table is empty and D1 can be added once.
    add(s, {{"IDa", "D1"}, {"Bezeichnung", "Versand Nord"}});
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    s.append();
    s.fieldByName("IDa").setValue(QStringLiteral("D1"));
    EXPECT_THROW(s.post(), db::Aborted);
    dialogs.verifyAllUsed();
    s.cancel();
    EXPECT_EQ(s.recordCount(), 1);
}

}  // namespace
}  // namespace vx::shipping::dpd::test
