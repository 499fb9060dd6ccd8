/*
 * Checks the price calculation, in which one typed value makes the remaining ones follow from the
 * purchase price, and the conversion between numbers and German-style text. The calculation cases
 * start from a filled `Kalkulation`, name the changed value and compare all results.
 */
#include "document_editor/Kalkulation.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vx::beleg::Kalkulation;

struct KalkulationsFall {
    const char* name;
    Kalkulation vorher;  // purchase price, markup, percent, unit price, decimals
    // Tells `Berechnen` which value was just typed and therefore which ones it has to derive.
    int aenderung;
    double aufschlag, prozent, einzelpreis;
};

TEST(KalkulationTest, EachChangeRecomputesTheOthers) {
    // With a purchase price of 80, typing 25 percent gives a markup of 20 and a unit price of 100.
    // Rounding comes before the markup: 19.99 plus 33.33 percent is about 26.6527, so the price
    // becomes 26.65 and the markup 6.66. A percentage of 0.05, or of 1000 as in 10 to 110, is
    // stored as 0, while 0.1 and 999.9 are kept.
    const std::vector<KalkulationsFall> faelle = {
        {"percent typed", {80, 0, 25, 0, 2}, Kalkulation::Prozent, 20, 25, 100},
        {"unit price typed", {80, 0, 0, 100, 2}, Kalkulation::Einzelpreis, 20, 25, 100},
        {"markup typed", {80, 20, 0, 0, 2}, Kalkulation::Aufschlag, 20, 25, 100},
        {"purchase price with a percent",
         {60, 0, 25, 100, 2},
         Kalkulation::Einkaufspreis,
         15,
         25,
         75},
        {"purchase price without a percent keeps the unit price",
         {80, 0, 0, 100, 2},
         Kalkulation::Einkaufspreis,
         20,
         25,
         100},
        {"purchase price 0", {0, 0, 0, 50, 2}, Kalkulation::Einzelpreis, 50, 0, 50},
        {"below the purchase price", {100, 0, 0, 80, 2}, Kalkulation::Einzelpreis, -20, 0, 80},
        {"unit price rounded",
         {19.99, 0, 33.33, 0, 2},
         Kalkulation::Prozent,
         26.65 - 19.99,
         33.33,
         26.65},
        {"percent rounded", {3, 0, 0, 4, 2}, Kalkulation::Einzelpreis, 1, 33.33, 4},
        {"percent 0.05 is none", {1000, 0, 0, 1000.5, 2}, Kalkulation::Einzelpreis, 0.5, 0, 1000.5},
        {"percent 0.1 is kept", {1000, 0, 0, 1001, 2}, Kalkulation::Einzelpreis, 1, 0.1, 1001},
        {"percent 999.9 is kept",
         {10, 0, 0, 109.99, 2},
         Kalkulation::Einzelpreis,
         99.99,
         999.9,
         109.99},
        {"ten times and more is none", {10, 0, 0, 110, 2}, Kalkulation::Einzelpreis, 100, 0, 110},
    };
    for (const KalkulationsFall& f : faelle) {
        SCOPED_TRACE(f.name);
        Kalkulation k = f.vorher;
        k.Berechnen(f.aenderung);
        // The purchase price is an input in every case and must come back unchanged.
        EXPECT_DOUBLE_EQ(k.einkaufspreis, f.vorher.einkaufspreis);
        EXPECT_NEAR(k.aufschlag, f.aufschlag, 1e-9);
        EXPECT_NEAR(k.prozent, f.prozent, 1e-9);
        EXPECT_NEAR(k.einzelpreis, f.einzelpreis, 1e-9);
    }
}

TEST(KalkulationTest, TypedAmountsAreReadTheGermanWayAndRounded) {
    // The dot groups thousands and the comma separates decimals; text that is not a number, such
    // as "1,2,3", gives 0.
    const struct {
        const char* text;
        double wert;
    } faelle[] = {{"1.000", 1000}, {"1.234,5", 1234.5}, {" 20 ", 20}, {"12,346", 12.35},
                  {"-3,5", -3.5},  {"abc", 0},          {"", 0},      {"1,2,3", 0}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(vx::beleg::KalkulationsEingabe(QString::fromLatin1(f.text), 2), f.wert)
            << f.text;
}

TEST(KalkulationTest, LabelsShowSeparatorsAndEditsThePlainNumber) {
    EXPECT_EQ(vx::beleg::KalkulationsAnzeige(1234.5, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(vx::beleg::KalkulationsAnzeige(0, 2), QStringLiteral("0,00"));
    // The edit text has no grouping and no trailing zeros, and 0 becomes an empty field.
    EXPECT_EQ(vx::beleg::KalkulationsEingabeText(1234.5, 2), QStringLiteral("1234,5"));
    EXPECT_EQ(vx::beleg::KalkulationsEingabeText(25, 2), QStringLiteral("25"));
    EXPECT_EQ(vx::beleg::KalkulationsEingabeText(0, 2), QString());
}

}  // namespace
