#include "document_editor/ArtikelTextAuswahl.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace {

using vx::beleg::ArtikelTextAuswahl;
using vx::beleg::ArtikelTextBereich;

// Walks `text` in a document of `gruppe`, answering each offered section with the next letter
// of `antworten` (J take, N leave; past the end: take); returns the offers as "code:text".
QStringList gehen(ArtikelTextAuswahl& a, const QString& text, int gruppe, const char* antworten) {
    QStringList angeboten;
    EXPECT_TRUE(a.Vorbereiten(text, gruppe));
    std::optional<ArtikelTextBereich> b = a.beginnen();
    for (const char* c = antworten; b; c += *c ? 1 : 0) {
        angeboten << QString(b->kennung) + u':' + b->text;
        b = *c == 'N' ? a.nein() : a.ja(b->text);
        if (angeboten.size() > 20)
            break;
    }
    return angeboten;
}

TEST(ArtikelTextAuswahlTest, TheGroupDecidesWhichCodesAreNeverOffered) {
    const struct {
        int gruppe;
        const char* ohne;
    } faelle[] = {{1, "AILRT"}, {2, "ILRT"}, {3, "ILR"},  {4, "IR"},
                  {5, "IR"},    {10, "IR"},  {-2, "ILRT"}};
    for (const auto& f : faelle)
        EXPECT_EQ(vx::beleg::ArtikelTextOhneBereiche(f.gruppe), QString::fromLatin1(f.ohne))
            << f.gruppe;
}

TEST(ArtikelTextAuswahlTest, CodesOnceInOrderButNeverTheEndMarkerOrAPlus) {
    const struct {
        const char* text;
        const char* kennungen;
    } faelle[] = {
        {"ohne Bereiche", ""},
        {"x\r\n^L l\r\n^\r\n^+ y\r\n^A a\r\n^L wieder", "LA"},
        {"^I\n^R r\r^A", "IRA"},
        {"^", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(vx::beleg::ArtikelTextKennungen(QString::fromUtf8(f.text)),
                  QString::fromLatin1(f.kennungen))
            << f.text;
}

TEST(ArtikelTextAuswahlTest, SectionsOfferedAndTaken) {
    const struct {
        const char* name;
        const char* text;
        int gruppe;
        const char* antworten;
        QStringList angeboten;
        const char* ergebnis;
    } faelle[] = {
        {"an invoice offers A and L, never R",
         "Kopf\r\n^A Alpha\r\nzwei\r\n^L  Lima \r\n^R Romeo\r\n^A Again",
         4,
         "",
         {"A:Alpha\nzwei", "L:Lima", "A:Again"},
         "Alpha\nzwei\nLima\nAgain"},
        {"a plus opens with an empty line",
         "^B+\r\nerste\r\nzweite",
         4,
         "",
         {"B:\nerste\nzweite"},
         "\nerste\nzweite"},
        {"a plus alone still offers its line break", "^B+", 4, "", {"B:\n"}, "\n"},
        {"every section left out", "^A a\r\n^L l\r\n^X x", 4, "NNN", {"A:a", "L:l", "X:x"}, ""},
        {"the end marker closes a section, what follows is dropped",
         "^A a\r\n^\r\nnachher\r\n^L l",
         4,
         "",
         {"A:a", "L:l"},
         "a\nl"},
        {"an offer skips A, L, R, T and I", "^A a\r\n^T t\r\n^X x\r\n^I i", 1, "", {"X:x"}, "x"},
        {"only some taken", "^A a\r\n^L l\r\n^X x", 2, "JN", {"A:a", "X:x"}, "a"},
        {"nothing left to offer", "^I i\r\n^R r", 4, "", {}, ""},
    };
    for (const auto& f : faelle) {
        ArtikelTextAuswahl a;
        EXPECT_EQ(gehen(a, QString::fromUtf8(f.text), f.gruppe, f.antworten), f.angeboten)
            << f.name;
        EXPECT_EQ(a.ergebnis(), QString::fromUtf8(f.ergebnis)) << f.name;
    }
}

TEST(ArtikelTextAuswahlTest, TheUsersEditsAreTakenAndAStartOverEmptiesTheResult) {
    ArtikelTextAuswahl a;
    ASSERT_TRUE(a.Vorbereiten(QStringLiteral("^A a\r\n^L l"), 4));
    ASSERT_TRUE(a.beginnen());
    ASSERT_TRUE(a.ja(QStringLiteral("geändert")));
    EXPECT_FALSE(a.ja(QStringLiteral("l2")));
    EXPECT_EQ(a.ergebnis(), QStringLiteral("geändert\nl2"));
    EXPECT_EQ(a.beginnen()->text, QStringLiteral("a"));
    EXPECT_EQ(a.ergebnis(), QString());
}

TEST(ArtikelTextAuswahlTest, NineCodesGetButtonsTheTenthIsStillOffered) {
    QString text;
    for (char c = 'A'; c <= 'K'; ++c)
        if (c != 'I')
            text += QStringLiteral("^%1 %2\r\n").arg(QLatin1Char(c)).arg(QLatin1Char(c + 32));
    ArtikelTextAuswahl a;
    const QStringList angeboten = gehen(a, text, 4, "");
    EXPECT_EQ(a.kennungen(), QStringLiteral("ABCDEFGHJK"));
    EXPECT_EQ(a.knopfKennungen(), QStringLiteral("ABCDEFGHJ"));
    EXPECT_EQ(angeboten.size(), 10);
    EXPECT_EQ(angeboten.last(), QStringLiteral("K:k"));
}

TEST(ArtikelTextAuswahlTest, ACodeTakesTheWholeTextsVariant) {
    ArtikelTextAuswahl a;
    ASSERT_TRUE(a.Vorbereiten(QStringLiteral("^A a\r\n^L\r\nl1\r\nl2\r\n^A a2"), 4));
    a.beginnen();
    a.ja(QStringLiteral("a"));
    a.nurKennung(QLatin1Char('L'));
    EXPECT_EQ(a.ergebnis(), QStringLiteral("l1\nl2"));
}

}  // namespace
