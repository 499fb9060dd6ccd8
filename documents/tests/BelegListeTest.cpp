/*
 * Checks how the document list is filtered, ordered and searched, and how document codes and group
 * numbers are decoded. The list tests write records with doc(), refresh the table, choose index,
 * group and filter with setBelegListe and then search with GotoSuchtext, which works on the index
 * and range chosen before. The result is read from the cursor of the shared document table, so the
 * order of these calls matters. The remaining tests call plain functions and need no database.
 */
#include "core/tools/Clock.h"
#include "documents/BelegListe.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::documents::BelegAnzeige;
namespace d = vx::documents;

// Documents of several groups, addresses and status groups, written past the rules.
class BelegListeTest : public vx::test::BelegFixture {
protected:
    // The kind is set equal to the group. The key is group and number together, so the same id may
    // be used again in another group.
    void doc(int gruppe, int id, int adresse, const char* matchCode, QDate datum,
             int statusGruppe = 1) {
        vx::test::addPlain(belege(), {{"GruppeID", gruppe},
                                      {"ID", id},
                                      {"ArtID", gruppe},
                                      {"AdresseID", adresse},
                                      {"MatchCode", QString::fromLatin1(matchCode)},
                                      {"Belegdatum", datum},
                                      {"StatusGruppe", statusGruppe}});
    }
    // Lists the numbers in the order of the current index and within its range. It leaves the
    // cursor at the end, so current() says nothing useful until the table is positioned again.
    QList<int> ids() {
        QList<int> out;
        for (belege().first(); !belege().eof(); belege().next())
            out << f("ID").asInteger();
        return out;
    }
    int current() { return f("ID").asInteger(); }
};

TEST_F(BelegListeTest, EachFilterShowsOneGroupOfItsStatusGroup) {
    doc(4, 1, 1000, "A", QDate(2026, 1, 1), 1);
    doc(4, 2, 1000, "A", QDate(2026, 1, 2), 4);
    doc(4, 3, 1000, "A", QDate(2026, 1, 3), 1);
    doc(2, 1, 1000, "A", QDate(2026, 1, 1), 4);
    doc(5, 1, 1000, "A", QDate(2026, 1, 1), 1);
    belege().refresh();
    // Status group 1 counts as open and 4 as finished. Group 2 has one finished document, so its
    // open list must be empty and not spill over into a neighbouring group.
    const struct {
        int gruppe;
        BelegAnzeige anzeige;
        QList<int> ids;
    } cases[] = {{4, BelegAnzeige::Alle, {1, 2, 3}}, {4, BelegAnzeige::Offene, {1, 3}},
                 {4, BelegAnzeige::Fertig, {2}},     {2, BelegAnzeige::Fertig, {1}},
                 {2, BelegAnzeige::Offene, {}},      {5, BelegAnzeige::Alle, {1}}};
    for (const auto& c : cases) {
        d::setBelegListe(belege(), d::IndexNummer, c.gruppe, c.anzeige);
        EXPECT_EQ(ids(), c.ids) << c.gruppe << " " << int(c.anzeige);
        // The full list runs on the primary key, whose index name is empty; a filter by status
        // group needs the index that contains it.
        EXPECT_EQ(belege().indexName(),
                  c.anzeige == BelegAnzeige::Alle ? QString() : QStringLiteral("BearbeitungIdx"));
    }
}

TEST_F(BelegListeTest, MatchCodeSearchLandsOnTheCustomersNewestDocument) {
    // Dates fall as numbers rise: number 1 is dated 19 January, number 10 is dated 10 January. A
    // search that stopped at the highest number instead of the latest date would land on 10.
    for (int i = 1; i <= 10; ++i)
        doc(4, i, 1000, "MUELLER", QDate(2026, 1, 20 - i));
    doc(4, 11, 1001, "MUELLERS", QDate(2025, 1, 1));
    doc(4, 12, 999, "MAIER", QDate(2026, 2, 1));
    belege().refresh();
    d::setBelegListe(belege(), d::IndexMatchCode, 4, BelegAnzeige::Alle);
    // The beginning of a match code is enough. MUE fits both MUELLER and MUELLERS, and the first
    // of the two in index order wins.
    QString text = QStringLiteral("MUE");
    d::GotoSuchtext(belege(), d::IndexMatchCode, 4, text);
    EXPECT_EQ(current(), 1);  // dated 19 January, the latest of address 1000
    // The last address of the group: the step past it ends in the range's last record.
    text = QStringLiteral("MUELLERS");
    d::GotoSuchtext(belege(), d::IndexMatchCode, 4, text);
    EXPECT_EQ(current(), 11);
}

TEST_F(BelegListeTest, AddressSearchLandsOnTheNewestDocumentOfThatAddress) {
    doc(4, 1, 1000, "A", QDate(2026, 1, 1));
    doc(4, 2, 1000, "A", QDate(2026, 3, 1));
    doc(4, 3, 1002, "B", QDate(2026, 2, 1));
    belege().refresh();
    d::setBelegListe(belege(), d::IndexAdresse, 4, BelegAnzeige::Alle);
    // The address number arrives as text. Document 2 of 1 March is the newest of address 1000;
    // document 3 belongs to 1002 and must not be reached.
    QString text = QStringLiteral("1000");
    d::GotoSuchtext(belege(), d::IndexAdresse, 4, text);
    EXPECT_EQ(current(), 2);
}

TEST_F(BelegListeTest, DateWithoutYearIsTheLatestPastOneAndIsWrittenBack) {
    // Holds today at 10 March 2026 while the test runs. The coming 3 April 2026 is then still in
    // the future, so 3.4. means 2025; document 3 is there to catch a search that takes the current
    // year.
    const vx::core::FixedClock clock(QDate(2026, 3, 10));
    doc(4, 1, 1000, "A", QDate(2025, 3, 1));
    doc(4, 2, 1000, "A", QDate(2025, 4, 3));
    doc(4, 3, 1000, "A", QDate(2026, 4, 3));
    belege().refresh();
    d::setBelegListe(belege(), d::IndexDatum, 4, BelegAnzeige::Alle);
    QString text = QStringLiteral("3.4.");
    d::GotoSuchtext(belege(), d::IndexDatum, 4, text);
    EXPECT_EQ(text, QStringLiteral("03.04.2025"));
    EXPECT_EQ(current(), 2);
    // Text that is no date is emptied, and the cursor stays where the last search left it.
    text = QStringLiteral("kein Datum");
    d::GotoSuchtext(belege(), d::IndexDatum, 4, text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(current(), 2);
}

TEST_F(BelegListeTest, ANonNumberSearchesZero) {
    doc(4, 5, 1000, "A", QDate(2026, 1, 1));
    doc(4, 9, 1000, "A", QDate(2026, 1, 1));
    belege().refresh();
    d::setBelegListe(belege(), d::IndexNummer, 4, BelegAnzeige::Alle);
    // Starts on 9, so that arriving at 5 proves the search has moved. The text zehn counts as 0
    // and lands on the next higher number, 5; 7 has no document either and lands on 9.
    belege().last();
    QString text = QStringLiteral("zehn");
    d::GotoSuchtext(belege(), d::IndexNummer, 4, text);
    EXPECT_EQ(current(), 5);
    text = QStringLiteral("7");
    d::GotoSuchtext(belege(), d::IndexNummer, 4, text);
    EXPECT_EQ(current(), 9);
}

TEST(BelegCode, GroupCharacterNumberAndBarcode) {
    const struct {
        const char* code;
        bool position;
        int gruppe;
        const char* nummer;
        const char* barcode;
        // Set once the barcode has more than ten characters; the eleven characters are still
        // returned in full.
        bool zuLang;
    } cases[] = {{"A123", false, 10, "123", "", false},
                 {"4123", false, 4, "123", "", false},
                 {"4123P987654", true, 4, "123", "987654", false},
                 {"4123P1234567890", true, 4, "123", "1234567890", false},
                 {"4123P12345678901", true, 4, "123", "12345678901", true},
                 {"B77", false, 0, "77", "", false},
                 {"0123", false, 0, "123", "", false},
                 {"a123", false, 0, "123", "", false}};
    // The first character gives the group: 4 is 4 and A is 10. B, 0 and a small a give group 0,
    // yet the rest is still read as the number. With position set, the part after P becomes the
    // barcode.
    for (const auto& c : cases) {
        const d::BelegCode b = d::zerlegeBelegCode(QString::fromLatin1(c.code), c.position);
        EXPECT_EQ(b.gruppe, c.gruppe) << c.code;
        EXPECT_EQ(b.nummer, QString::fromLatin1(c.nummer)) << c.code;
        EXPECT_EQ(b.barcode, QString::fromLatin1(c.barcode)) << c.code;
        EXPECT_EQ(b.barcodeZuLang, c.zuLang) << c.code;
    }
}

TEST(BelegCode, PositionCodesReadBackAsTheyWereWritten) {
    EXPECT_EQ(d::positionsCode(2, 123, 4711), QStringLiteral("2123P4711"));
    EXPECT_EQ(d::positionsCode(10, 5, 1), QStringLiteral("A5P1"));
    // Writing and reading must agree on the letter for group 10, or a printed position code would
    // lead to another group.
    const d::BelegCode b = d::zerlegeBelegCode(d::positionsCode(10, 5, 1), true);
    EXPECT_EQ(b.gruppe, 10);
    EXPECT_EQ(b.nummer, QStringLiteral("5"));
    EXPECT_EQ(b.barcode, QStringLiteral("1"));
}

TEST(BelegGruppen, PrintClassAndDateDirection) {
    // Both arrays are indexed by the group, from 0 to 11; the two ends show what a number outside
    // the groups 1 to 10 yields.
    const int klasse[] = {0, 1, 2, 4, 5, 5, 6, 7, 7, 4, 2, 0};
    const int richtung[] = {-1, 1, 1, -1, -1, -1, 1, 1, 1, -1, -1, -1};
    for (int g = 0; g <= 11; ++g) {
        EXPECT_EQ(d::GetTextDruckKlasse(g), klasse[g]) << g;
        EXPECT_EQ(d::FixDatumRichtung(g), richtung[g]) << g;
    }
}

TEST(BelegGruppen, StatusLevels) {
    // The level depends on kind and status together: kind 2 is at level 1 with status 2, at 2 with
    // 12 and at 3 with 13. For kind 6 the cash flag matters too: status 9 gives 3 without it and 1
    // with it.
    const struct {
        int art, status;
        bool kasse;
        int stufe;
    } cases[] = {{4, 7, false, 1},  {4, 8, false, 3}, {2, 2, false, 1}, {2, 12, false, 2},
                 {2, 13, false, 3}, {6, 9, false, 3}, {6, 9, true, 1},  {9, 1, false, 2},
                 {3, 4, false, 2},  {0, 1, false, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(d::BelegStatusStufe(c.art, c.status, c.kasse), c.stufe)
            << c.art << "/" << c.status;
}

}  // namespace
