/*
 * Pins the questions, refusals and hints of the article list's commands, calling the text
 * functions with plain values and comparing the whole text, umlauts and line breaks included.
 */
#include "articles/list/ListCommandTexts.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::articles;

TEST(ListCommandTextsTest, ANewSupplierRowIsQuestionedOnlyForSetsServicesAndTextPositions) {
    // Types 7 and 8 share one text, while 5 and 6 have their own; 4 and 9 lie just outside the
    // questioned range.
    const struct {
        int typ;
        const char* frage;
    } cases[] = {
        {0, ""},
        {1, ""},
        {4, ""},
        {5, "Sie wollen zu einem Set-Artikel einen Lieferanten eintragen?"},
        {6, "Sie wollen zu einer Dienstleistung einen Lieferanten eintragen?"},
        {7, "Sie wollen zu einer Textposition einen Lieferanten eintragen?"},
        {8, "Sie wollen zu einer Textposition einen Lieferanten eintragen?"},
        {9, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LieferantFrage(c.typ), QString::fromUtf8(c.frage)) << "type " << c.typ;
}

TEST(ListCommandTextsTest, TheSetCopyIsRefusedOnTheRememberedArticleAndBetweenLengths) {
    // SB-10 is compared with a longer and a shorter number, so the length rule is tried in both
    // directions; SB-20 is another article with a number of the same five characters in length.
    const struct {
        const char* aktuell;
        const char* gemerkt;
        const char* fehler;
    } cases[] = {
        {"SB-10", "SB-10", "Sie befinden sich auf dem gemerkten Artikel."},
        {"SB-100", "SB-10", "Die Nummern der beiden Artikel müssen die gleiche Länge haben!"},
        {"SB-1", "SB-10", "Die Nummern der beiden Artikel müssen die gleiche Länge haben!"},
        {"SB-20", "SB-10", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetKopieFehler(QString::fromUtf8(c.aktuell), QString::fromUtf8(c.gemerkt)),
                  QString::fromUtf8(c.fehler))
            << c.aktuell << " from " << c.gemerkt;
    EXPECT_EQ(SetKopieFrage(QStringLiteral("SB-10")),
              QStringLiteral("Möchten Sie zum aktuellen Artikel die gleichen Set-Artikel und "
                             "Elemente anlegen,\rwie sie für den Artikel \"SB-10\" definiert "
                             "sind?"));
}

TEST(ListCommandTextsTest, TheInsertHintCountsTheRememberedElements) {
    EXPECT_EQ(GemerktHinweis(1), u"Ein Element gemerkt");
    EXPECT_EQ(GemerktHinweis(2), u"2 Elemente gemerkt");
    // Ties the limit to 30: the left side follows the constant and the expected text does not, so
    // a changed limit fails here.
    EXPECT_EQ(GemerktHinweis(kGemerkteElementeMax), u"30 Elemente gemerkt");
    EXPECT_EQ(EtikettFormularFehlt(QStringLiteral("ET1")),
              QStringLiteral("Formular \"ET1\" für artikelspezifisches Etikett nicht gefunden!"));
}

}  // namespace
