/*
 * Pins the texts the designer puts into a form: separator lines, field references, tab stop
 * commands, style tags, condition indents and text module keys. The functions take plain values
 * and return new ones, so the tests share no state. Many run through a table of inputs and
 * expected results and stream the input into the failure message. The separator line is checked
 * against a literal first and then serves as the expected value for the import columns.
 */
#include "printforms/designer/DesignerInserts.h"

#include <gtest/gtest.h>

using namespace vx::printforms::designer;

TEST(DesignerInsertsTest, ASeparatorLineIsEightySevenCharactersWhateverTheName) {
    const QString line = bereichsZeile(QStringLiteral("Summe"));
    EXPECT_EQ(line.size(), 87);
    // The opening "{W  Summe  " has 11 characters, 75 fill characters follow and the brace closes
    // the line: 11 + 75 + 1 = 87. A longer name takes its room from the fill.
    EXPECT_EQ(line, QStringLiteral("{W  Summe  ") + QString(75, QLatin1Char('=')) + "}");
    EXPECT_EQ(bereichsZeile(QStringLiteral("Fuß letzte Seite")).size(), 87);
}

// A type has either areas or an error text, never both in these rows. The pseudo flag adds three
// areas to type 24, which moves the last name from "Artikel-Bilder" to "Pseudo-Artikel-Bilder".
TEST(DesignerInsertsTest, AreasByType) {
    struct Case {
        int typ;
        bool pseudo;
        qsizetype count;
        const char* first;
        const char* last;
        const char* error;
    } cases[] = {
        {1, false, 5, "Kopf Folgeseite", "Fuß letzte Seite", ""},
        {2, false, 11, "Kopf Folgeseite", "Fuß letzte Seite", ""},
        {3, false, 4, "Kopf Folgeseite", "Fuß letzte Seite", ""},
        {6, false, 13, "Kopf Folgeseite", "Fuß letzte Seite", ""},
        {15, false, 8, "Kopf Folgeseite", "Fuß letzte Seite", ""},
        {24, false, 5, "Artikel", "Artikel-Bilder", ""},
        {24, true, 8, "Artikel", "Pseudo-Artikel-Bilder", ""},
        {30, false, 5, "Kopf Folgeseite", "Fuß letzte Seite", ""},
        {4, false, 0, "", "", "Etiketten haben keine Bereiche!"},
        {5, false, 0, "", "", "Einzeltaschen haben keine Bereiche!"},
        {8, false, 0, "", "", "Ausdrucke haben keine Bereiche!"},
        {10, false, 0, "", "", "Dieser Formulartyp hat keine Bereiche!"},
        {21, false, 0, "", "", "Dieser Formulartyp hat keine Bereiche!"},
    };
    for (const Case& c : cases) {
        const Bereiche b = bereicheFuerTyp(c.typ, c.pseudo);
        EXPECT_EQ(b.names.size(), c.count) << c.typ;
        EXPECT_EQ(b.error, QString::fromUtf8(c.error)) << c.typ;
        // first() and last() must not be called on an empty list, so rows without areas stop at
        // the count and the error.
        if (c.count > 0) {
            EXPECT_EQ(b.names.first(), QString::fromUtf8(c.first)) << c.typ;
            EXPECT_EQ(b.names.last(), QString::fromUtf8(c.last)) << c.typ;
        }
    }
}

TEST(DesignerInsertsTest, LayoutClassAndTabStopsByType) {
    // The numbers 0 and 99 stand in this list to fix the fallback: a type without a rule of its
    // own gets class 1 and 20 stops.
    for (int typ : {1, 2, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 22, 25, 0, 99}) {
        EXPECT_EQ(layoutClass(typ), 1) << typ;
        EXPECT_EQ(tabStopCount(typ), 20) << typ;
    }
    for (int typ : {3, 8, 11, 19, 20, 21, 23, 24, 26, 27, 28, 29, 30, 31}) {
        EXPECT_EQ(layoutClass(typ), 2) << typ;
        EXPECT_EQ(tabStopCount(typ), 10) << typ;
    }
    // Type 4 has a class to itself but shares the 10 stops of class 2, so the stop count cannot be
    // read as "class 1 or not" from the types above alone.
    EXPECT_EQ(layoutClass(4), 3);
    EXPECT_EQ(tabStopCount(4), 10);
}

TEST(DesignerInsertsTest, ImportColumnsAskAfterEveryHundred) {
    QStringList asked;
    // The separator inside the quotes does not split, so "Name;Vorname" stays one column and loses
    // its quotes. Columns are numbered from 1.
    const auto cols = importSpalten(QStringLiteral("Nr;\"Name;Vorname\";Ort"), QLatin1Char(';'),
                                    QLatin1Char('"'), [&](int) { return true; });
    ASSERT_EQ(cols.size(), 3);
    EXPECT_EQ(cols[0], bereichsZeile(QStringLiteral("1 - Nr")));
    EXPECT_EQ(cols[1], bereichsZeile(QStringLiteral("2 - Name;Vorname")));
    EXPECT_EQ(cols[2], bereichsZeile(QStringLiteral("3 - Ort")));

    QStringList many;
    for (int i = 1; i <= 250; ++i)
        many << QString::number(i);
    QList<int> counts;
    // Going on past the first question, stopping at the second.
    const auto stopped =
        importSpalten(many.join(QLatin1Char(',')), QLatin1Char(','), QChar(), [&](int n) {
            // The count is recorded before the answer is formed: the first question sees size 1
            // and goes on, the second sees size 2 and stops. Of 250 columns the first 200 are
            // kept.
            counts << n;
            return counts.size() < 2;
        });
    EXPECT_EQ(counts, (QList<int>{100, 200}));
    EXPECT_EQ(stopped.size(), 200);
    // Exactly 100 columns: nothing is left to ask about.
    counts.clear();
    many = many.mid(0, 100);
    // The callback would refuse, yet all 100 columns come back, because the question is asked only
    // when a further column follows.
    EXPECT_EQ(importSpalten(many.join(QLatin1Char(',')), QLatin1Char(','), QChar(),
                            [&](int n) {
                                counts << n;
                                return false;
                            })
                  .size(),
              100);
    EXPECT_TRUE(counts.isEmpty());
}

TEST(DesignerInsertsTest, FieldReferencesOfPlainMemoAndImportForms) {
    // The third value tells a stored field from a computed one and the fourth marks a memo. A
    // memo's reference gets ",100" behind the name.
    const FeldWahl name{30, QStringLiteral("Name1"), true, false};
    const FeldWahl memo{30, QStringLiteral("Bemerkung"), true, true};
    const FeldWahl computed{30, QStringLiteral("Anschrift"), false, false};
    FeldZiel beleg;
    EXPECT_EQ(feldReferenz(name, beleg, {}, 0), "{V30.Name1}");
    EXPECT_EQ(feldReferenz(memo, beleg, {}, 0), "{V30.Bemerkung,100}");
    FeldZiel import;
    import.typId = 21;
    import.tabellenNummer = 30;
    EXPECT_EQ(feldReferenz(name, import, {}, 0), "{V30.Name1=@}");
    // Only stored fields of the form's own table are import targets.
    EXPECT_EQ(feldReferenz(computed, import, {}, 0), "{V30.Anschrift}");
    // Table 10 is not the form's table 30, so the "=@" is left off although the field is stored.
    EXPECT_EQ(feldReferenz(FeldWahl{10, "Name1", true, false}, import, {}, 0), "{V10.Name1}");
}

TEST(DesignerInsertsTest, CsvPrefixByCursorSeparatorAndQuote) {
    // Both choices count from 1, hence the "- 1" below. The fourth choice takes the first
    // character of the free text: "|x" gives "|" and "#y" gives "#". The first quote choice means
    // no quotes.
    const QString separators[] = {"{A9}", ";", ",", "|"};
    const QString quotes[] = {"", "\"", "'", "#"};
    const FeldWahl f{30, QStringLiteral("Ort"), true, false};
    const QString text = QStringLiteral("{V30.Name1};\nx{V30.PLZ}");
    struct Cursor {
        int at;
        bool fieldStart;
    } cursors[] = {{0, true}, {12, true}, {13, true}, {10, false}, {int(text.size()), false}};
    // Offset 12 lies behind the semicolon and 13 behind the line break; both count as the start of
    // a field whichever separator is chosen. Offset 10 lies inside the first reference and the
    // last one behind the second, so there a separator has to come first.
    for (int sep = 1; sep <= 4; ++sep)
        for (int quote = 1; quote <= 4; ++quote)
            for (const Cursor& c : cursors) {
                FeldZiel csv{3, 30, true, sep, quote, QStringLiteral("|x"), QStringLiteral("#y")};
                const QString q = quotes[quote - 1];
                const QString prefix = c.fieldStart ? q : separators[sep - 1] + q;
                EXPECT_EQ(feldReferenz(f, csv, text, c.at), prefix + "{V30.Ort}" + q)
                    << sep << " " << quote << " " << c.at;
            }
    // With the fourth choices and empty free texts there is no character to take. Offset 10 would
    // otherwise call for a separator.
    FeldZiel leer{3, 30, true, 4, 4, {}, {}};
    EXPECT_EQ(feldReferenz(f, leer, text, 10), "{V30.Ort}") << "empty choices add nothing";
    FeldZiel csv{3, 30, true, 2, 2, {}, {}};
    // A memo in a CSV form gets ",X500" in place of the ",100" of a plain form, and the quotes go
    // around the whole reference.
    EXPECT_EQ(feldReferenz(FeldWahl{30, "Bemerkung", true, true}, csv, text, 0),
              "\"{V30.Bemerkung,X500}\"");
}

// The parts come in a fixed order: W for the last position, the letter of the alignment (none, R,
// C or D for 0 to 3), the stop number and the offset. A positive offset gets its plus sign only
// behind a stop number: "{x12+4}" but "{xW5}". An offset of 0 is left out.
TEST(DesignerInsertsTest, TabStopCommands) {
    struct Case {
        const char* nummer;
        int ausrichtung;
        int wert;
        bool vonLetztem;
        const char* expected;
    } cases[] = {
        {"3", 1, -2, false, "{xR3-2}"}, {"", 0, 5, true, "{xW5}"},   {"12", 0, 4, false, "{x12+4}"},
        {"7", 2, 0, false, "{xC7}"},    {"1", 3, 0, false, "{xD1}"}, {"", 1, -3, true, "{xWR-3}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tabStopText(QString::fromLatin1(c.nummer), c.ausrichtung, c.wert, c.vonLetztem),
                  QString::fromLatin1(c.expected));
}

// The opening tag goes in at the old start, so the start stays put and the length grows by the six
// characters of both tags: 5 becomes 11. An empty selection ends up as the two tags, length 6.
TEST(DesignerInsertsTest, StyleKeysWrapTheSelectionAndKeepItSelected) {
    struct Case {
        char command;
        int start;
        int length;
        const char* text;
        int selLength;
    } cases[] = {
        {'B', 4, 5, "Zur {B}Summe{b}!", 11},
        {'I', 4, 5, "Zur {I}Summe{i}!", 11},
        {'U', 4, 5, "Zur {U}Summe{u}!", 11},
        {'B', 2, 0, "Zu{B}{b}r Summe!", 6},
    };
    for (const Case& c : cases) {
        const Markiert out =
            stilUmschliessen({QStringLiteral("Zur Summe!"), c.start, c.length}, QChar(c.command));
        EXPECT_EQ(out.text, QString::fromLatin1(c.text)) << c.command;
        EXPECT_EQ(out.start, c.start);
        EXPECT_EQ(out.length, c.selLength);
    }
    const Markiert summe = stilUmschliessen({QStringLiteral("Summe"), 0, 5}, QChar('B'));
    EXPECT_EQ(summe.text.mid(summe.start, summe.length), "{B}Summe{b}");
}

// An opening bracket indents the lines after it by one width, the closing one takes that back, and
// "|" stands level with its bracket. Old leading blanks are replaced, so width 0 strips them. An
// empty line inside a condition gets the indent too, a closing bracket without an opening one does
// not push the level below zero, and "\r\n" endings survive.
TEST(DesignerInsertsTest, ConditionIndent) {
    struct Case {
        const char* in;
        int width;
        const char* out;
    } cases[] = {
        {"[a\nx\n|\ny\n]", 2, "[a\n  x\n|\n  y\n]"},
        {"[a\nx\n|\ny\n]", 4, "[a\n    x\n|\n    y\n]"},
        {"]\nx", 2, "]\nx"},
        {"[a\n[b\nx\n]\n]\nz", 2, "[a\n  [b\n    x\n  ]\n]\nz"},
        {"[a\n   x\n\n]", 2, "[a\n  x\n  \n]"},
        {"  [a\n    x\ny", 0, "[a\nx\ny"},
        {"[a\r\nx\r\n]", 2, "[a\r\n  x\r\n]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bedingungenEinruecken(QString::fromLatin1(c.in), c.width),
                  QString::fromLatin1(c.out))
            << c.in;
}

// A key is the text behind a T, between braces or between the ends of the text. An empty key,
// another letter than T, a key of 14 characters and one with a blank give nothing.
TEST(DesignerInsertsTest, TextModuleKeysAroundAndBeforeTheCursor) {
    struct Case {
        const char* text;
        int cursor;
        const char* key;  // nullptr: none
    } cases[] = {
        {"Hallo {TGruss} Welt", 9, "Gruss"},
        {"{TGruss}", 1, "Gruss"},
        {"TAB", 3, "AB"},
        {"{T}", 1, nullptr},
        {"{Xabc}", 2, nullptr},
        {"{TSehrLangerName}", 3, nullptr},
        {"{TA B}", 3, nullptr},
    };
    for (const Case& c : cases) {
        const auto key = textbausteinBeiCursor(QString::fromLatin1(c.text), c.cursor);
        if (c.key)
            EXPECT_EQ(key.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.key)) << c.text;
        else
            EXPECT_FALSE(key.has_value()) << c.text;
    }
    // The cursor at 14 stands right behind GRUSS, and the word is followed back to the blank at 8,
    // so it starts at 9. Directly behind a blank the key is empty.
    const KeyVorCursor k = keyVorCursor(QStringLiteral("Text\nmit GRUSS weiter"), 14);
    EXPECT_EQ(k.start, 9);
    EXPECT_EQ(k.key, "GRUSS");
    EXPECT_TRUE(keyVorCursor(QStringLiteral("a "), 2).key.isEmpty());
}

TEST(DesignerInsertsTest, NextFreeKey) {
    QStringList taken;
    // Captured by reference, so keys added to the list later count as taken in the next call.
    const auto isTaken = [&](const QString& k) { return taken.contains(k); };
    EXPECT_EQ(naechsteFreieKennung(QStringLiteral("AB"), isTaken), "AB00000000");
    taken << QStringLiteral("AB00000000");
    EXPECT_EQ(naechsteFreieKennung(QStringLiteral("AB"), isTaken), "AB00000001");
    taken << QStringLiteral("AB00000001") << QStringLiteral("AB00000002");
    EXPECT_EQ(naechsteFreieKennung(QStringLiteral("AB"), isTaken), "AB00000003");
    // A start longer than ten characters is cut to ten; a shorter one is filled with zeros to that
    // length, as with "AB" above.
    EXPECT_EQ(naechsteFreieKennung(QStringLiteral("ABCDEFGHIJKL"), isTaken), "ABCDEFGHIJ");
    // Every key taken: the raise runs out.
    EXPECT_FALSE(naechsteFreieKennung(QStringLiteral("zzzzzzzzz"), [](const QString&) {
                     return true;
                 }).has_value());
}
