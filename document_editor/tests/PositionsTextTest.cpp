/*
 * Checks the section entries that accompany the lines of a position text. Entries and lines are
 * parallel lists: an empty entry belongs to a plain line, any other starts a section and carries
 * its print classes and name. The tests cover storing both lists in one text and reading them
 * back, finding the section of a line, changing its classes, and keeping entries beside their
 * lines while the text is edited.
 */
#include "articles/TDatenModulSorvanta.h"
#include "document_editor/PositionsText.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::PositionsText;
using Folge = PositionsText::Folge;

// The classes are a bit set held in the first character, followed by the name, so eintrag(1 | 4,
// "Druck") starts with the character of value 5.
QString eintrag(int klassen, const char* name = "") {
    return PositionsText::eintrag(klassen, QString::fromUtf8(name));
}

struct Listen {
    const char* name;
    QStringList eintraege, zeilen;
};

class PositionsTextCodec : public vx::test::ClientFixture {
protected:
    PositionsTextCodec() : codec(*dm) {}
    vx::articles::TDatenModulSorvanta codec;
};

TEST_F(PositionsTextCodec, SplitThenJoinGivesBothListsBack) {
    // An empty class set is a string of one zero character, which differs from an empty string:
    // the former starts a section, the latter does not. Both must survive the round trip.
    const Listen cases[] = {
        {"one section", {eintrag(1 | 4, "Druck"), {}, {}}, {"Kopf", "Zeile 2", "Zeile 3"}},
        {"an empty class set", {QString(QChar(0)) + QStringLiteral("Leer"), {}}, {"a", "b"}},
        {"a first line without entry", {{}, eintrag(16, "Siebdruck"), {}}, {"x", "y", "z"}},
        {"a section start on an empty last line", {eintrag(2), eintrag(64, "Ende")}, {"Text", ""}},
        {"a plain section", {eintrag(127), {}, eintrag(8)}, {"1", "2", "3"}},
    };
    for (const Listen& c : cases) {
        QStringList r, l;
        codec.SplitArtikelText(codec.JoinArtikelText(c.eintraege, c.zeilen), r, l);
        // A section start after the last text line comes back as an entry of its own.
        while (l.size() < r.size())
            l << QString();
        EXPECT_EQ(r, c.eintraege) << c.name;
        EXPECT_EQ(l, c.zeilen) << c.name;
    }
}

TEST(PositionsText, TheSectionOfALineIsTheLastEntryAtOrAboveIt) {
    PositionsText t;
    t.eintraege = {{}, {}, eintrag(4, "B"), {}, eintrag(1 | 16)};
    EXPECT_EQ(t.abschnitt(1), 0) << "the first line without entry is section 0";
    EXPECT_EQ(t.abschnitt(3), 2);
    EXPECT_EQ(t.abschnitt(7), 4);
    EXPECT_EQ(t.abschnitteBis(3), 2);
    EXPECT_EQ(t.abschnittEnde(2, 5), 3);
    EXPECT_EQ(t.abschnittEnde(4, 6), 5);
    EXPECT_TRUE(t.druckt(3, 3));
    EXPECT_FALSE(t.druckt(3, 1));
    EXPECT_TRUE(t.druckt(4, 5));
    EXPECT_FALSE(t.druckt(0, 1));
    EXPECT_EQ(t.name(2), QStringLiteral("B"));
    EXPECT_EQ(PositionsText::klassenVon(QString(QChar(0))), 0);
    EXPECT_EQ(PositionsText::eintrag(3, QString(40, u'x')).size(), 31) << "names keep 30";
}

// The result tells whether anything changed, so setting the same classes again gives false.
TEST(PositionsText, SettingClassesMakesTheFirstLineASectionAndReportsAChange) {
    PositionsText t;
    t.eintraege = {{}, {}};
    EXPECT_TRUE(t.setzeKlassen(0, 2));
    EXPECT_EQ(t.eintraege.at(0), eintrag(2));
    EXPECT_FALSE(t.setzeKlassen(0, 2));
    t.eintraege[0] = eintrag(2, "Name");
    EXPECT_TRUE(t.setzeKlassen(0, 3));
    EXPECT_EQ(t.eintraege.at(0), eintrag(3, "Name")) << "the name stays";
}

// Line counts and cursor lines before and after an edit, with the expected reaction and entries.
struct ChangeCase {
    const char* name;
    int vorher, nachher, alteZeile, neueZeile;
    bool backspace;
    Folge folge;
    QStringList danach;
};

TEST(PositionsText, ALineCountChangeMovesTheEntriesWithTheirLines) {
    const QString kopf = eintrag(1, "K");
    const ChangeCase cases[] = {
        {"Backspace joins a plain line", 4, 3, 1, 0, true, Folge::Angepasst, {kopf, {}, kopf}},
        {"Delete joins the line below", 4, 3, 0, 0, false, Folge::Angepasst, {kopf, {}, kopf}},
        {"Backspace on a section start is undone",
         4,
         3,
         3,
         2,
         true,
         Folge::Zurueck,
         {kopf, {}, {}, kopf}},
        {"Delete before a section start is undone",
         4,
         3,
         2,
         2,
         false,
         Folge::Zurueck,
         {kopf, {}, {}, kopf}},
        {"a line break adds an empty entry",
         4,
         5,
         1,
         2,
         false,
         Folge::Angepasst,
         {kopf, {}, {}, {}, kopf}},
        {"typing in a line changes nothing", 4, 4, 1, 1, false, Folge::Keine, {kopf, {}, {}, kopf}},
    };
    for (const ChangeCase& c : cases) {
        PositionsText t;
        t.eintraege = {kopf, {}, {}, kopf};
        EXPECT_EQ(t.zeilenGeaendert(c.vorher, c.nachher, c.alteZeile, c.neueZeile, c.backspace),
                  c.folge)
            << c.name;
        EXPECT_EQ(t.eintraege, c.danach) << c.name;
    }
}

}  // namespace
