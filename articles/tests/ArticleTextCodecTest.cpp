/*
 * Pins the stored form of article texts, in which a line may carry a restriction, a separator and
 * then its text. The tests go from restriction and text columns or from the typed form to the
 * stored text, and from there back to columns, first lines, first blocks and line counts. Inputs
 * and expected results both pass through t(), so the tables stay readable. The instance functions
 * run on a codec built over the fixture's data module, while the static ones are called without
 * it.
 */
#include "articles/TDatenModulSorvanta.h"
#include "articles/tests/ArticleFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::articles::TDatenModulSorvanta;
using vx::ui::MessageKind;

// Texts in the tables below: "~" stands for the separator, "|" for CR LF and "<xx>" for the
// character U+00xx.
QString t(const char* s) {
    QString out;
    for (const char* p = s; *p; ++p) {
        if (*p == '~') {
            out += QChar(2);
        } else if (*p == '|') {
            out += QStringLiteral("\r\n");
        } else if (*p == '<') {
            out += QChar(ushort(QByteArray(p + 1, 2).toUInt(nullptr, 16)));
            // Skips the two digits and lets the loop step over ">"; an escape must have all four
            // characters, as in "<84>" for U+0084.
            p += 3;
        } else {
            out += QLatin1Char(*p);
        }
    }
    return out;
}

QStringList list(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* s : items)
        out << t(s);
    return out;
}

class ArticleTextCodec : public vx::test::ArticleFixture {
protected:
    ArticleTextCodec() : codec(*dm) {}
    TDatenModulSorvanta codec;
};

TEST_F(ArticleTextCodec, JoinAndSplitKeepTheColumns) {
    const struct {
        const char* name;
        QStringList r, l;
        const char* text;
    } cases[] = {
        {"marked head", list({"<FF>", ""}), list({"Kopf", "Zeile"}), "<FF>~Kopf|Zeile|"},
        {"surplus restriction", list({"<FF>", "<84>"}), list({"Kopf"}), "<FF>~Kopf|<84>~|"},
        {"empty", {}, {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codec.JoinArtikelText(c.r, c.l), t(c.text)) << c.name;
        EXPECT_TRUE(codec.TextCodecReady);
        QStringList r, l;
        codec.SplitArtikelText(t(c.text), r, l);
        EXPECT_EQ(r, c.r) << c.name;
        EXPECT_EQ(l, c.l) << c.name;
        EXPECT_TRUE(codec.TextCodecReady);
    }
    // Holds because the empty row comes last in the table: joining "Kopf" sets this field, as the
    // next lines show.
    EXPECT_TRUE(codec.FirstTextLine.isEmpty());
    codec.JoinArtikelText(list({"<FF>"}), list({"Kopf", ""}));
    EXPECT_EQ(codec.FirstTextLine, "Kopf");
    // An empty last text line is not written.
    EXPECT_EQ(codec.JoinArtikelText(list({"<FF>"}), list({"Kopf", ""})), t("<FF>~Kopf|"));
}

TEST_F(ArticleTextCodec, EncodeTheTypedForm) {
    // Only the first letter before the colon is mapped: "TX:abc" becomes "<84>X~abc". A colon
    // without a letter leaves the bare separator, and a lone N is taken even with blanks around
    // it.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"T:Druck rot|:frei|N", "<84>~Druck rot|~frei|<80>~"},
        {"T:Druck rot||  N  ", "<84>~Druck rot||<80>~"},
        {"TX:abc", "<84>X~abc"},
        {"I:a|A:b|X:c", "<FF>~a|<E7>~b|<FB>~c"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDatenModulSorvanta::EncodeText(t(c.typed)), t(c.stored)) << c.typed;
}

TEST_F(ArticleTextCodec, BadLetterShownOnceAndKeptRaw) {
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiges Zeichen für Artikeltext (b)!"));
    EXPECT_EQ(TDatenModulSorvanta::EncodeText(t("b:text|T:x")), t("b~text|<84>~x"));
}

TEST_F(ArticleTextCodec, EncodeReadsTheCurrentArticle) {
    startArticle(QStringLiteral("P1"), {{"Bezeichnung", QStringLiteral("I:Kopf")}});
    EXPECT_EQ(codec.EncodeArtikelText(), t("<FF>~Kopf"));
    artikel().cancel();
}

TEST_F(ArticleTextCodec, FirstLineAndFirstBlock) {
    const QString text = t("<E7>~Aufkleber {B}rot{b}|zweite");
    EXPECT_EQ(TDatenModulSorvanta::GetArtikelTextFirstLine(text, true, true), " : Aufkleber rot");
    EXPECT_EQ(TDatenModulSorvanta::GetArtikelTextFirstLine(text, true, false), "Aufkleber rot");
    EXPECT_EQ(TDatenModulSorvanta::GetArtikelTextFirstLine(t("a}b{c}d"), true, true), "ac");
    // An empty text, and an unmarked first line, which keeps its first character.
    EXPECT_EQ(TDatenModulSorvanta::GetArtikelTextFirstLine(QString(), true, true), "");
    EXPECT_EQ(TDatenModulSorvanta::GetArtikelTextFirstLine(t("Kopf|x"), true, true), "Kopf");
    // U+00E4 is an ordinary letter here: with no separator behind it, it must not be cut off as a
    // mark.
    EXPECT_EQ(TDatenModulSorvanta::GetArtikelTextFirstLine(t("<E4>pfel"), true, true),
              t("<E4>pfel"));
    EXPECT_EQ(TDatenModulSorvanta::GetArtikelTextFirstBlock(t("|vor|<FF>~a|b|<84>~c|d")),
              t("vor|a|b"));
    EXPECT_EQ(TDatenModulSorvanta::GetArtikelTextFirstBlock(t("<FF>~a|b|")), t("a|b"));
}

TEST_F(ArticleTextCodec, PrintableLinesByClass) {
    // A mark holds for the lines after it until the next mark, so for class 4 the first row counts
    // a and b but not c and d. The restriction b is no mark and leaves the block before it in
    // force. An empty line counts in the middle but not at the end.
    const struct {
        const char* name;
        const char* text;
        int klasse;
        int count;
    } cases[] = {
        {"delivery note", "<FF>~a|b|<84>~c|d", 4, 2},
        {"invoice after A", "<E7>~a|b|c", 5, 0},
        {"no marks", "a|b|", 5, 2},
        {"empty middle line", "a||b", 5, 3},
        {"empty last line", "a|b||", 5, 2},
        {"no class", "vor|<FF>~a|b", 0, 1},
        {"non-marker restriction", "<84>~a|b~c|d", 3, 3},
        {"non-marker after a silent block", "<84>~a|b~c|d", 4, 0},
        {"empty restriction", "<80>~a|~frei", 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDatenModulSorvanta::CountPrintableLines(t(c.text), c.klasse), c.count) << c.name;
    // U+201E is what byte 84 becomes in Windows-1252, and this form of the mark must give the same
    // answers as U+0084.
    const QString decoded = QString(QChar(0x201E)) + QChar(2) + QStringLiteral("Tasche");
    EXPECT_EQ(TDatenModulSorvanta::CountPrintableLines(decoded, 3), 1);
    EXPECT_EQ(TDatenModulSorvanta::CountPrintableLines(decoded, 4), 0);
}

TEST(TextDruckKlasse, GroupsToClasses) {
    // The index is the group, so 3 and 9 share class 4, and group 11 gives class 0.
    const int expected[] = {0, 1, 2, 4, 5, 5, 6, 7, 7, 4, 2, 0};
    for (int g = 0; g <= 11; ++g)
        EXPECT_EQ(TDatenModulSorvanta::TextDruckKlasse(g), expected[g]) << g;
}

}  // namespace
