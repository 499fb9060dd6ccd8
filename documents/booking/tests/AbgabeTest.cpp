/*
 * Checks the levy calculation against a table of worked cases: each row fills one set of inputs
 * and names the value that must remain once levy and VAT are taken off. A new rule needs only a
 * new row.
 */
#include "documents/booking/Abgabe.h"

#include <gtest/gtest.h>

namespace {

using vx::documents::AbgabeBerechnen;
using vx::documents::AbgabeWerte;

TEST(Abgabe, TheValueLosesItsLevyAndItsVat) {
    struct Case {
        const char* what;
        int code;
        double abgabe;
        bool brutto;
        double satz, menge, preisEinheit, preis, wert;
        double erwartet;
    };
    // On gross prices the VAT goes first: 119 / 1.19 = 100, less 2 gives 98. Under codes 6 and 8
    // the levy is itself gross, so 11.90 counts as 10 per piece, and two pieces turn 200 into 180.
    // The price unit scales the levy: 250 pieces at unit 100 are 2.5 levies, so 30 becomes 27.50.
    const Case cases[] = {
        {"no levy, net", 0, 2.0, false, 19, 1, 1, 100, 100, 100.00},
        {"no levy, gross to net", 0, 2.0, true, 19, 1, 1, 119, 119, 100.00},
        {"negative code as none", -1, 2.0, true, 19, 1, 1, 119, 119, 100.00},
        {"gross without VAT key keeps its value", 0, 0, true, 0, 1, 1, 50, 50, 50.00},
        {"fixed per unit on net prices", 5, 2.0, false, 19, 1, 1, 100, 100, 98.00},
        {"fixed per unit, gross: after the VAT", 5, 2.0, true, 19, 1, 1, 119, 119, 98.00},
        {"fixed gross amount on gross prices", 6, 11.90, true, 19, 1, 1, 119, 119, 90.00},
        {"fixed gross amount on net prices", 6, 11.90, false, 19, 1, 1, 100, 100, 90.00},
        {"code 8 as code 6", 8, 11.90, false, 19, 2, 1, 100, 200, 180.00},
        {"per price unit: 250 at unit 100", 5, 1.0, false, 19, 250, 100, 12, 30, 27.50},
        {"per price unit 1: each piece", 5, 1.0, false, 19, 3, 1, 10, 30, 27.00},
    };
    for (const Case& c : cases) {
        AbgabeWerte w;
        w.AbgabeCode = c.code;
        w.AbgabeWert = c.abgabe;
        w.Bruttopreise = c.brutto;
        w.MwStSatz = c.satz;
        w.Menge = c.menge;
        w.PreisEinheit = c.preisEinheit;
        w.Preis = c.preis;
        w.Wert = c.wert;
        // Allows for rounding in the last digits only, so a result rounded differently by a cent
        // fails.
        EXPECT_DOUBLE_EQ(AbgabeBerechnen(w), c.erwartet) << c.what;
    }
}

}  // namespace
