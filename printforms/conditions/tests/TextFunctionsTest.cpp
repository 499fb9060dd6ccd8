/*
 * Checks the text functions by calling them with literal inputs and comparing the exact strings
 * that come back. An expected error message is announced to the ScriptedDialogs object before the
 * call that raises it. The EngineState handed in carries a Running flag that a call may clear, so
 * the tests set it again between calls.
 */
#include "printforms/conditions/TextFunctions.h"
#include "printforms/engine/EngineState.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace vx::printforms;
using vx::test::ScriptedDialogs;
using vx::ui::MessageKind;

TEST(TextFunctionsTest, TextVariableFunctionsReworkTheText) {
    // A null result means that just the length of the returned text is compared.
    struct Case {
        const char* text;
        const char* function;
        const char* result;
    };
    // With =L05 "42" is filled on the left to "00042", while =L03 cuts "123456" to its right end,
    // "456"; the small letter fills but does not cut. Positions count from 1: =D22 removes two
    // characters from the second on, and =D29, reaching past the end, changes nothing. =px2
    // overwrites the second character, =Px2 inserts before it.
    const Case cases[] = {
        {"42", "=L05", "00042"},         {"123456", "=L03", "456"},
        {"42", "=R*4", "42**"},          {"123456", "=l03", "123456"},
        {"12", "=r 3", "12 "},           {"Müller", "=DAü", "Mller"},
        {"a-b-c", "=DA-b", "a-c"},       {"abcdef", "=D22", "adef"},
        {"abcdef", "=D29", "abcdef"},    {"abc", "=px2", "axc"},
        {"abc", "=px9", "abc"},          {"abc", "=Px2", "axbc"},
        {"abc", "=Px9", "abcx"},         {"ab", "=X6", "  ab"},
        {"abcdefgh", "=X4", "abcdefgh"}, {"ab", "=Y24", "    ab"},
        {"a\r\nb", "=Z", "a\r\nb"},      {"a\r\nb", "=Z, ", "a, b"},
        {"a|b", "=#|", "a\r\nb"},        {"x", "=L 99999999999", nullptr},
    };
    ScriptedDialogs dialogs;
    EngineState engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // Set for each case, because a reported function can clear it, as "=Q12" does in the next
        // test.
        engine.Running = true;
        const QString function = QString::fromUtf8(c.function);
        // Applies to "=Z" alone: it lacks its replacement text, is reported, and leaves the input
        // unchanged.
        if (function.size() < 3)
            dialogs.expect(MessageKind::Error,
                           "Ungültige Funktion für Textvariablen!\n\"" + function + '"');
        const QString result = TextVariableFunction(engine, QString::fromUtf8(c.text), function);
        if (c.result)
            EXPECT_EQ(result, QString::fromUtf8(c.result));
        else
            EXPECT_EQ(result.size(), 4096);
    }
}

TEST(TextFunctionsTest, FaultyFunctionsAreReported) {
    ScriptedDialogs dialogs;
    EngineState engine;
    engine.Running = true;
    dialogs.expect(MessageKind::Error, "Ungültige Funktion für Textvariablen!\n\"=Q12\"");
    // An unknown letter returns the text unchanged and clears Running, whereas the bad number
    // below returns an empty text and leaves Running set.
    EXPECT_EQ(TextVariableFunction(engine, QStringLiteral("abc"), QStringLiteral("=Q12")), "abc");
    EXPECT_FALSE(engine.Running);
    engine.Running = true;
    dialogs.expect(MessageKind::Error,
                   "Fehler in Funktion für Textvariablen!\n\"x\" ist kein "
                   "gültiger Integerwert");
    EXPECT_EQ(TextVariableFunction(engine, QStringLiteral("abc"), QStringLiteral("=L0x")), "");
    EXPECT_TRUE(engine.Running);
    dialogs.expect(MessageKind::Error, "Ungültiger Parameter für Textvariable!\n\"#Q\"");
    EXPECT_EQ(NamePartFunction(engine, QStringLiteral("#Q"), QStringLiteral("a, b")), "");
}

TEST(TextFunctionsTest, NamePartsHtmlAndDigits) {
    EngineState engine;
    engine.Running = true;
    const QString name = QStringLiteral("Müller, Hans, Dr., jun.");
    EXPECT_EQ(NamePartFunction(engine, QStringLiteral("#N"), name), "Müller");
    EXPECT_EQ(NamePartFunction(engine, QStringLiteral("#V"), name), "Hans");
    EXPECT_EQ(NamePartFunction(engine, QStringLiteral("#T"), name), "Dr.");
    EXPECT_EQ(NamePartFunction(engine, QStringLiteral("#Z"), name), "jun.");

    EXPECT_EQ(TextToHtml(QStringLiteral("Müller & Söhne"), {}), "M&uuml;ller &amp; S&ouml;hne");
    // The braces turn into tags while a literal <b> is escaped, and both "\r\n" and a lone "\r"
    // give one break.
    EXPECT_EQ(TextToHtml(QStringLiteral("{B}a<b>{b}\r\nc\rd"), {}),
              "<b>a&lt;b&gt;</b><br />c<br />d");
    EXPECT_EQ(TextToHtml(QStringLiteral("<i>ß €</i>"), QStringLiteral("#")),
              "<i>&szlig; &euro;</i>");
    // With " / " as second argument the line break is replaced by it and the ampersand stays as it
    // is.
    EXPECT_EQ(TextToHtml(QStringLiteral("a & b\r\nc"), QStringLiteral(" / ")), "a & b / c");

    // The fraction is cut off, not rounded; further down, -45 loses its sign.
    EXPECT_EQ(DigitsInWords(7.9), "- sieben - ");
    EXPECT_EQ(DigitsInWords(120), "- eins - zwei - null - ");
    EXPECT_EQ(DigitsInWords(-45), "- vier - fünf - ");
}
