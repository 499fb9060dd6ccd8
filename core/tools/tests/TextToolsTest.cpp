/*
 * Checks the small text helpers: trimming, filtering, padding, cutting fields from a line,
 * counting a code up, dial digits, suggested values and character set conversions. Some helpers
 * return a new text, others change the text passed to them, and a few do both. The tests of those
 * work on a copy and check what is left in it as well.
 */
#include "core/tools/TextTools.h"
#include "core/tools/tests/QtPrinters.h"

#include <gtest/gtest.h>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace vx::core;

namespace {

TEST(TextTools, TrimTouchesBlanksOnly) {
    EXPECT_EQ(TrimText("  a b  "), "a b");
    EXPECT_EQ(TrimLeftText("  a  "), "a  ");
    EXPECT_EQ(TrimRightText("  a  "), "  a");
    EXPECT_EQ(TrimText("\ta\t"), "\ta\t");
    // TrimLineEnds takes blanks and line breaks from the end in any mixture, but leaves a tab.
    EXPECT_EQ(TrimLineEnds("a \r\n\r\n  "), "a");
    EXPECT_EQ(TrimLineEnds("a\tb\t"), "a\tb\t");
}

// After each replacement the search covers the new text too: "aaa" becomes "aa" and then "a", and
// "xaab" becomes "xab" and then "xb". With such rescanning, a new text that contains the old one
// would be found again without end, so that case is refused.
TEST(TextTools, ReplaceAllTextRescansAndNeverRunsForEver) {
    struct Case {
        const char* s;
        const char* oldText;
        const char* newText;
        const char* expected;
    };
    const Case cases[] = {
        {"a;b;c", ";", ", ", "a, b, c"},
        {"aaa", "aa", "a", "a"},  // each time the first occurrence, rescanning
        {"a  b   c", "  ", " ", "a b c"},
        {"abc", "b", "bb", "abc"},  // the new text holds the old: nothing happens
        {"abc", "", "x", "abc"},    // an empty pattern: nothing happens
        {"abc", "x", "y", "abc"},
        {"xaab", "ab", "b", "xb"},
    };
    for (const Case& c : cases) {
        QString s = c.s;
        ReplaceAllText(s, c.oldText, c.newText);
        EXPECT_EQ(s, c.expected) << c.s << " / " << c.oldText;
    }
}

TEST(TextTools, CharacterFilters) {
    EXPECT_EQ(DeleteChar("a-b-c", '-'), "abc");
    EXPECT_EQ(RemoveBlanks(" 0711 12 34 "), "07111234");
    EXPECT_EQ(KeepDigits("+49 (711) 12-34"), "497111234");
    EXPECT_EQ(KeepAllowedChars(" Rechnung: 12/2024 \"neu\"? <a|b>*\\ "), "Rechnung 122024 neu ab");
    // The literal is split because a hex escape takes in every hex digit that follows; "\x01c"
    // would be a single character.
    EXPECT_EQ(KeepAllowedChars(QString("a\tb\x01") + "c"), "abc");
    // Only the first run of digits counts, and at most five of them; the later 9 is not reached.
    EXPECT_EQ(FirstDigitRun("Nr. 12345678 und 9"), "12345");
    EXPECT_EQ(FirstDigitRun("Haus 7a"), "7");
    EXPECT_EQ(FirstDigitRun("keine"), "");
}

// Qt labels read a single "&" as the mark of a shortcut key, and "&&" shows one ampersand. Pairs
// that are already doubled stay, so a second call adds nothing to them, and an "&" at the very end
// is left alone.
TEST(TextTools, DoubleAmpersands) {
    const std::pair<const char*, const char*> cases[] = {
        {"A & B", "A && B"}, {"A && B", "A && B"}, {"A &", "A &"},
        {"&A&", "&&A&"},     {"&&&", "&&&"},       {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DoubleAmpersands(in), out) << in;
    EXPECT_EQ(CaptionText("Müller & Söhne"), " Müller && Söhne");
}

// Only "\r" is counted, so a text with bare "\n" has 0 lines here, and "\r\n\n\r" has 2.
TEST(TextTools, CountsTheCarriageReturns) {
    EXPECT_EQ(CountLines(""), 0);
    EXPECT_EQ(CountLines("a\r\nb\r\n"), 2);
    EXPECT_EQ(CountLines("a\nb\nc"), 0);
    EXPECT_EQ(CountLines("a\rb"), 1);
    EXPECT_EQ(CountLines("\r\n\n\r"), 2);
}

TEST(TextTools, DigitsBitsAndMail) {
    EXPECT_EQ(DigitToChar(0), QChar('0'));
    EXPECT_EQ(DigitToChar(9), QChar('9'));
    EXPECT_EQ(DigitToChar(10), QChar(' '));
    EXPECT_EQ(DigitToChar(-1), QChar(' '));
    // Bit numbers wrap at 32: 33 means bit 1, 35 means bit 3 and -32 means bit 0.
    EXPECT_TRUE(IsBitSet(SetBit(0, 33), 1));
    EXPECT_EQ(SetBit(0, 31), 0x80000000u);
    EXPECT_EQ(ClearBit(0xFFu, 3), 0xF7u);
    EXPECT_FALSE(IsBitSet(0xF7u, 35));
    EXPECT_TRUE(IsBitSet(1, -32));

    // A mail address needs exactly one "@" and a dot behind it with at least one character between
    // the two. Blanks around it do not matter, and the part before "@" is not examined.
    const std::pair<const char*, bool> mails[] = {
        {" info@firma.de ", true}, {"a@b.c.", true},    {"a@.de", false},    {"a@de", false},
        {"a@@b.de", false},        {"a@b@c.de", false}, {"firma.de", false}, {"@b.de", true},
    };
    for (const auto& [mail, valid] : mails)
        EXPECT_EQ(IsValidEmail(mail), valid) << mail;
}

// An empty path stays empty, since adding a separator would turn it into the root folder. For the
// same reason "/" is not shortened. Removing takes one separator at a time, so "/var/x//" keeps
// one.
TEST(TextTools, TrailingSeparators) {
    const std::pair<const char*, const char*> add[] = {
        {"/var/x", "/var/x/"}, {"/var/x/", "/var/x/"}, {"ab", "ab/"}, {"", ""}, {"/", "/"}};
    for (const auto& [in, out] : add) {
        QString p = in;
        AddTrailingBackslash(p);
        EXPECT_EQ(p, out) << in;
    }
    const std::pair<const char*, const char*> remove[] = {
        {"/var/x/", "/var/x"}, {"/var/x//", "/var/x/"}, {"/var/x", "/var/x"}, {"/", "/"}, {"", ""}};
    for (const auto& [in, out] : remove) {
        QString p = in;
        RemoveTrailingBackslash(p);
        EXPECT_EQ(p, out) << in;
    }
}

// The flag chooses the side for both jobs: it pads in front and, when the text is too long, keeps
// its end instead of its beginning.
TEST(TextTools, PadAndCut) {
    EXPECT_EQ(PadText("12", 5, false, '0'), "12000");
    EXPECT_EQ(PadText("12", 5, true, '0'), "00012");
    EXPECT_EQ(PadText("abcdef", 3), "abc");
    EXPECT_EQ(PadText("abcdef", 3, true), "def");
    EXPECT_EQ(PadText("abc", 3), "abc");

    // Positions count from 1, so 6 is the "W". The part up to the separator is returned, and the
    // separator is removed with it. If there is no separator, everything from the position on is
    // taken, and a position past the end takes nothing. The calls build on each other, each
    // working on what the one before left.
    QString s = "Name=Wert;Rest";
    EXPECT_EQ(CutTextUpTo(s, 6, ";"), "Wert");
    EXPECT_EQ(s, "Name=Rest");
    EXPECT_EQ(CutTextUpTo(s, 1, "="), "Name");
    EXPECT_EQ(s, "Rest");
    EXPECT_EQ(CutTextUpTo(s, 2, ";"), "est");
    EXPECT_EQ(s, "R");
    EXPECT_EQ(CutTextUpTo(s, 5, ";"), "");
    EXPECT_EQ(s, "R");
}

// A separator inside quotes does not split the field. With the flag on, the separator is removed,
// the outer quotes go and doubled ones become single; with it off, the quotes stay in the field
// and the separator at the start of the rest. A quote that is never closed is kept as ordinary
// text.
TEST(TextTools, CutNextField) {
    struct Case {
        const char* line;
        char quote;
        bool consume;
        const char* field;
        const char* rest;
    };
    const Case cases[] = {
        {"a;b;c", '"', true, "a", "b;c"},
        {"a;b;c", '"', false, "a", ";b;c"},
        {"abc", '"', true, "abc", ""},
        {";b", '"', true, "", "b"},
        {"\"x;y\";z", '"', true, "x;y", "z"},
        {"\"x;y\";z", '"', false, "\"x;y\"", ";z"},
        {"\"x;y\";z", '\0', true, "\"x", "y\";z"},  // no quote character: ";" always splits
        {"\"x;y\";z", ' ', true, "\"x", "y\";z"},
        {"\"sagt \"\"ja\"\"\";2", '"', true, "sagt \"ja\"", "2"},  // doubled quote inside
        {"\"\";2", '"', true, "", "2"},
        {"\"a", '"', true, "\"a", ""},
    };
    for (const Case& c : cases) {
        QString line = c.line;
        EXPECT_EQ(CutNextField(line, ';', QChar(c.quote), c.consume), c.field) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

// Counting starts at position n, from 1, and a position past the end means the last character. "Z"
// turns to "A" and "9" to "0", each carrying to the left: "AZ" gives "BA". Characters that cannot
// be counted are passed over, so "A-1" at 2 gives "B-1". A carry with nowhere to go leaves ">" at
// the front, as in ">0" for "99".
TEST(TextTools, IncrementTextAtCarriesToTheLeft) {
    struct Case {
        const char* text;
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {"AZ", 2, "BA"}, {"A9", 2, "B0"}, {"Z", 1, ">"},   {"A-1", 2, "B-1"}, {"ab", 2, "ac"},
        {"az", 2, "ba"}, {"A ", 2, "A1"}, {"99", 2, ">0"}, {"AB", 5, "AC"},   {"ZZ", 2, ">A"},
        {"A8", 2, "A9"}, {"", 1, ""},     {"AB", 0, "AB"}, {"AB", 1, "BB"},   {"-", 1, ">"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IncrementTextAt(c.text, c.n), c.expected) << c.text << " at " << c.n;
}

// A leading "+" with the home country code becomes a single 0, any other becomes 00: "+49 711" is
// dialled as 0711 and "+43 1" as 00431. The code is compared as a prefix of its own length, so
// with home code 1 "+12 345" gives 02345. Letters follow the telephone keypad if allowed and are
// dropped otherwise.
TEST(TextTools, PhoneToDialDigits) {
    struct Case {
        const char* phone;
        bool letters;
        const char* country;
        const char* expected;
    };
    const Case cases[] = {
        {"+49 711 123456", false, "49", "0711123456"},
        {"+43 1 234", false, "49", "00431234"},
        {"0711 / 12 34-5", false, "49",
         "07111234"
         "5"},
        {"0800 FLOWERS", true, "49", "08003569377"},
        {"0800 flowers", true, "49", "08003569377"},
        {"0800 FLOWERS", false, "49", "0800"},
        {"+1 212 555", false, "1", "0212555"},  // one-digit home code
        {"+12 345", false, "1", "02345"},
        {"+420 2 1234", false, "420", "021234"},  // three-digit home code
        {"+4912", false, "420", "004912"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhoneToDialDigits(c.phone, c.letters, c.country), c.expected) << c.phone;
}

TEST(TextTools, SuggestedFieldValues) {
    const std::pair<const char*, const char*> mail[] = {
        {"info@firma.de", "firma.de"},          {"www.firma.de", "firma.de"},
        {"www.firma.de/impressum", "firma.de"}, {"http://firma.de/x", "firma.de"},
        {"https://www.firma.de", "firma.de"},   {"firma.de", "firma.de"},
    };
    for (const auto& [in, out] : mail)
        EXPECT_EQ(SuggestedFieldText(in, true), out) << in;
    // For phone numbers the text up to and including the last blank or dash is kept, ready for
    // another extension to be typed.
    EXPECT_EQ(SuggestedFieldText("0711 123456", false), "0711 ");
    EXPECT_EQ(SuggestedFieldText("0711 12345-0", false), "0711 12345-");

    // The first source wins over the second, which is used only when the first is empty. Without a
    // suggestion the result holds no value, so the caller can tell that from an empty text.
    EXPECT_EQ(SuggestFieldValue(true, "", "", "info@firma.de", true), "firma.de");
    EXPECT_EQ(SuggestFieldValue(true, "", "a@x.de", "info@firma.de", true), "x.de");
    EXPECT_FALSE(SuggestFieldValue(false, "", "a@x.de", "", true));    // not editing
    EXPECT_FALSE(SuggestFieldValue(true, "alt", "a@x.de", "", true));  // target filled
    EXPECT_FALSE(SuggestFieldValue(true, "", "", "", true));
}

TEST(TextTools, BankingNames) {
    // The limit of 27 applies after the replacement, where "Ä" and "Ö" have already grown to two
    // characters each, so the last word is cut to its first letter.
    EXPECT_EQ(ToBankingName("Müller Ärzte Österreich Übung"),
              "Müller AErzte OEsterreich U");  // 27 characters
    EXPECT_EQ(ToBankingName("kurz"), "kurz");
}

TEST(TextTools, OemTextUsesCodePage437ForItsLettersAndKeepsTheRest) {
    const QString letters = "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥ƒáíóúñÑªº¿¬½¼¡«»ß±÷°²";
    // Qt's own converter serves as an independent check of the letter table. Not every Qt build
    // knows this code page, hence the check that the encoder is valid.
    QStringEncoder cp437("IBM437");
    ASSERT_TRUE(cp437.isValid());
    for (QChar c : letters)
        EXPECT_EQ(ToOemText(QString(c)), QByteArray(cp437.encode(QString(c))))
            << QString(c).toStdString();
    // The literal is split before the "e", which is a hex digit and would otherwise become part of
    // the escape for "ß".
    EXPECT_EQ(ToOemText("Größe 5°"), QByteArray("Gr\x94\xE1"
                                                "e 5\xF8"));
    EXPECT_EQ(ToOemText("ø·µ"), QByteArray("\xED\xF9\xE6"));
    // Outside the table: the Windows-1252 byte, as the original kept its text.
    EXPECT_EQ(ToOemText("§€"), QByteArray("\xA7\x80"));
    EXPECT_EQ(ToOemText("abc"), QByteArray("abc"));
}

}  // namespace
