/*
 * Runs a table of scanned texts through BelegCodeLesen and checks either the group and number read
 * or the exact refusal message. A code is a leading 3, the client digit when zeitGlobal is set,
 * one character for the group and then the number. The active client is passed in as 3, so a
 * client digit other than 3 is refused with a message naming that client.
 */
#include "document_editor/dispatch/BelegCode.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. With zeitGlobal the second character is the client: "33A77" is client 3,
// group A, which is 10, and number 77. Without it the group follows at once: "341234" is group 4
// and number 1234. Group 0 can mark a refusal because no valid code yields it.
struct CodeCase {
    const char* name;
    const char* scan;
    bool markiert;
    bool zeitGlobal;
    int gruppe;  // 0: refused with `fehler`
    int nummer;
    const char* fehler;
};

class BelegCodeTest : public ::testing::TestWithParam<CodeCase> {};

// The active client is 3 throughout.
TEST_P(BelegCodeTest, ReadsGroupAndNumberStrictly) {
    const CodeCase& c = GetParam();
    const vx::beleg::BelegCodeErgebnis e =
        vx::beleg::BelegCodeLesen(QString::fromLatin1(c.scan), c.markiert, c.zeitGlobal, 3);
    // A refused row ends here, as there is no code to dereference further down. In an accepted row
    // the message is not compared.
    if (c.gruppe == 0) {
        EXPECT_FALSE(e.code.has_value());
        EXPECT_EQ(e.fehler, QString::fromUtf8(c.fehler));
        return;
    }
    ASSERT_TRUE(e.code.has_value()) << e.fehler.toStdString();
    EXPECT_EQ(e.code->gruppe, c.gruppe);
    EXPECT_EQ(e.code->nummer, c.nummer);
}

// This message answers a text that does not have the shape of a document code, the other one a
// code whose number part cannot be used.
const char* const kKeinBeleg = "Scannen Sie zuerst den Beleg!";
const char* const kUngueltig = "Ungültige Belegnummer!";

// The number may have nine digits at most, which always fit an int. Ten are refused by length
// alone, even 1000000000, which would still fit. Each row's name becomes part of the test's name,
// so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, BelegCodeTest,
    ::testing::Values(
        CodeCase{"Invoice", "341234", true, false, 4, 1234, ""},
        CodeCase{"QuickLetterWithClient", "33A77", true, true, 10, 77, ""},
        CodeCase{"OtherClient", "32A77", true, true, 0, 0, "Der Beleg gehört zu Mandant 2!"},
        CodeCase{"NumberZero", "3400", true, false, 0, 0, kUngueltig},
        // Three characters hold a document without the client digit, four with it.
        CodeCase{"ShortestWithoutClient", "3A5", true, false, 10, 5, ""},
        CodeCase{"ShortestWithClient", "334", true, true, 0, 0, kKeinBeleg},
        CodeCase{"ShortestWithClientFits", "3345", true, true, 4, 5, ""},
        CodeCase{"TooShort", "31", true, false, 0, 0, kKeinBeleg},
        CodeCase{"NoMarker", "341234", false, false, 0, 0, kKeinBeleg},
        CodeCase{"OtherCodeType", "241234", true, false, 0, 0, kKeinBeleg},
        CodeCase{"GroupZero", "301", true, false, 0, 0, kKeinBeleg},
        CodeCase{"GroupLetter", "3B1", true, false, 0, 0, kKeinBeleg},
        CodeCase{"ClientLetter", "3X41", true, true, 0, 0, kKeinBeleg},
        CodeCase{"TwentyDigits", "3412345678901234567890", true, false, 0, 0, kUngueltig},
        CodeCase{"NineDigits", "34999999999", true, false, 4, 999999999, ""},
        CodeCase{"TenDigits", "341000000000", true, false, 0, 0, kUngueltig},
        CodeCase{"LettersInNumber", "3412a4", true, false, 0, 0, kUngueltig},
        CodeCase{"SignInNumber", "34-12", true, false, 0, 0, kUngueltig},
        CodeCase{"BlankInNumber", "34 12", true, false, 0, 0, kUngueltig}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
