/*
 * Checks the search by dynamic values: finding the definition for a search code, filtering items
 * by code and bounds, wording the filter as text and reading bounds from input. A definition is a
 * row of the values table that names up to four numeric values and a text. FindWerteDefinition
 * moves that table's cursor to its hit, and werteDefinition reads whatever row the cursor is on,
 * so the order of the two calls matters. The filter tests set m->Werte and then look at what the
 * item table still shows.
 */
#include "stock/inventory/WerteSuche.h"

#include "stock/inventory/tests/InventarTestModul.h"

#include <gtest/gtest.h>

namespace {

using vx::test::InventarTestModul;
using WerteSuche = InventarTestModul;
using namespace vx::stock;

// Adds helpers for tests that need definitions or items with values; the tests on text and input
// use the plain fixture.
class WerteSucheMitDefinition : public InventarTestModul {
protected:
    using FieldValuesExtra = std::vector<std::pair<const char*, QVariant>>;
    // Leaves the cursor on the new row, so werteDefinition(db()) can be called straight after it
    // without a search.
    void definition(const QString& code, FieldValuesExtra extra = {}) {
        db().append();
        db().fieldByName("SuchCode").setValue(code);
        db().fieldByName("Bezeichnung").setValue(code);
        for (const auto& [name, wert] : extra)
            db().fieldByName(name).setValue(wert);
        db().post();
    }
    vx::db::Table& db() { return m->TInventarWerte; }
    void teil(const char* code, double wert1, const char* text = "") {
        // The running number keeps the keys apart, as all items share the group WZ.
        vx::test::addPlain(inv(), {{"IDa", QStringLiteral("WZ")},
                                   {"ID", ++nummer},
                                   {"SuchCode", QString::fromLatin1(code)},
                                   {"Wert1", wert1},
                                   {"WertText", QString::fromLatin1(text)}});
    }
    // The codes of the items the view shows.
    QStringList gezeigt() {
        // The filter values are assigned to the module from outside, so the view is read again
        // before it is walked.
        inv().refresh();
        QStringList out;
        for (inv().first(); !inv().eof(); inv().next())
            out << inv().fieldByName("SuchCode").asString() + u'/' +
                       inv().fieldByName("Wert1").asString();
        return out;
    }
    int nummer = 0;
};

TEST_F(WerteSucheMitDefinition, ACodeFindsItsOwnDefinitionOrThatOfItsFirstSegment) {
    definition(QStringLiteral("BOHRER"),
               {{"Wert1", QStringLiteral("Durchmesser")}, {"Einheit1", QStringLiteral("mm")}});
    EXPECT_EQ(FindWerteDefinition(db(), QStringLiteral("BOHRER-HSS")), QStringLiteral("BOHRER"));
    EXPECT_EQ(werteDefinition(db()).wert[0], QStringLiteral("Durchmesser"));
    EXPECT_EQ(werteDefinition(db()).einheit[0], QStringLiteral("mm"));
    definition(QStringLiteral("BOHRER-HSS"), {{"Wert1", QStringLiteral("Länge")}});
    EXPECT_EQ(FindWerteDefinition(db(), QStringLiteral("BOHRER-HSS")),
              QStringLiteral("BOHRER-HSS"));
    // The middle segment is not tried.
    EXPECT_EQ(FindWerteDefinition(db(), QStringLiteral("BOHRER-HSS-10")), QStringLiteral("BOHRER"));
    // The row added last was BOHRER-HSS with "Länge". Reading "Durchmesser" here shows that the
    // search itself moved the cursor back to BOHRER.
    EXPECT_EQ(werteDefinition(db()).wert[0], QStringLiteral("Durchmesser"));
    EXPECT_EQ(FindWerteDefinition(db(), QStringLiteral("XY")), QString());
    EXPECT_EQ(keineWerteDefinitionText(QStringLiteral("XY")),
              QStringLiteral("Zum Such-Code \"XY\" existiert kein Eintrag für Dynamische Werte!"));
}

TEST_F(WerteSucheMitDefinition, AChoiceListOffersItsLines) {
    definition(QStringLiteral("LACK"),
               {{"Text", QStringLiteral("Farbe")}, {"Auswahl", QStringLiteral("rot\r\nblau\r\n")}});
    // The line break at the end of the stored text adds no empty choice.
    EXPECT_EQ(werteDefinition(db()).auswahl, (QStringList{"rot", "blau"}));
    definition(QStringLiteral("FREI"), {{"Text", QStringLiteral("Farbe")}});
    EXPECT_TRUE(werteDefinition(db()).auswahl.isEmpty());
}

TEST_F(WerteSucheMitDefinition, TheFilterTakesTheCodeItsSubCodesAndTheWidenedBounds) {
    // With a lower bound of 10, 9.9992 still passes and 9.9991 does not, so the widened limit lies
    // between them. BOHRERX has a value that fits but is neither the code itself nor the code
    // followed by a hyphen, so it stays out.
    teil("BOHRER", 9.9992);
    teil("BOHRER-HSS", 10);
    teil("BOHRER", 9.9991);
    teil("BOHRERX", 12);
    teil("SAEGE", 12);
    WerteFilter f;
    f.suchCode = QStringLiteral("BOHRER");
    f.von[0] = 10;
    m->Werte = f;
    inv().setFiltered(true);
    EXPECT_EQ(gezeigt(), (QStringList{"BOHRER/9,9992", "BOHRER-HSS/10"}));
    // The module's filter changes only with the assignment below; without it the view would still
    // use the lower bound. As an upper bound, 10 lets all three BOHRER items through.
    f.von[0] = kKeineGrenze;
    f.bis[0] = 10;
    m->Werte = f;
    EXPECT_EQ(gezeigt(), (QStringList{"BOHRER/9,9992", "BOHRER-HSS/10", "BOHRER/9,9991"}));
    inv().setFiltered(false);
    EXPECT_EQ(gezeigt().size(), 5);
}

TEST_F(WerteSuche, TheFilterTextNamesEachBoundOnce) {
    WerteDefinition d;
    d.wert = {QStringLiteral("Länge"), QStringLiteral("Durchmesser"), QStringLiteral("Breite"),
              QString()};
    d.text = QStringLiteral("Farbe");
    struct Fall {
        std::array<double, 4> von, bis;
        QString text, erwartet;
    };
    const double k = kKeineGrenze;
    // Equal bounds shrink to one "=" part, a single bound is written on its own side of the name,
    // and two different ones enclose it. Each part starts with " + ", so a filter without bounds
    // or text gives an empty string.
    const Fall faelle[] = {
        {{k, 10, k, k}, {k, 10, k, k}, {}, QStringLiteral(" + Durchmesser=10")},
        {{10, k, k, k}, {k, k, 20, k}, {}, QStringLiteral(" + 10<=Länge + Breite<=20")},
        {{1.5, k, k, k},
         {2.25, k, k, k},
         QStringLiteral("rot"),
         QStringLiteral(" + 1,5<=Länge<=2,25 + Farbe=rot")},
        {{k, k, k, k}, {k, k, k, k}, {}, QString()},
    };
    for (const Fall& c : faelle) {
        WerteFilter f;
        f.von = c.von;
        f.bis = c.bis;
        f.text = c.text;
        EXPECT_EQ(werteFilterText(f, d), c.erwartet);
    }
}

TEST_F(WerteSuche, BoundsAreReadInTheLocalFormat) {
    // Three outcomes are kept apart: a number, blank input meaning no bound, and nullopt for text
    // that is no number.
    EXPECT_EQ(leseGrenze(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(leseGrenze(QStringLiteral("  ")), kKeineGrenze);
    EXPECT_EQ(leseGrenze(QStringLiteral("abc")), std::nullopt);
    EXPECT_FALSE(grenzeGesetzt(kKeineGrenze));
    // A negative number is a real bound, so kKeineGrenze must not be tested for by its sign.
    EXPECT_TRUE(grenzeGesetzt(-10));
}

}  // namespace
