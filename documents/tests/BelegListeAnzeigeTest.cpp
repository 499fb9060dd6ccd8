/*
 * Asks BelegListeAnzeige for the texts of the current invoice and looks each one up by the name of
 * its control. An empty field name yields the texts of the whole panel, a named field just its
 * own. The records stay in edit state and are not posted, so the texts come from the values just
 * set.
 */
#include "documents/BelegListeAnzeige.h"

#include "documents/tests/BelegFixture.h"

namespace {

using vx::documents::BelegListeAnzeige;
using vx::documents::ListeAnzeigeLage;
using vx::documents::ListeText;

class BelegListeAnzeigeTest : public vx::test::BelegFixture {
protected:
    QString text(const QString& feld, const char* control) {
        return BelegListeAnzeige(belege(), feld, lage).value(QString::fromLatin1(control)).text;
    }
    // Read by text() at every call, which builds the texts anew; a test can therefore change a
    // setting between two expectations and see its effect at once.
    ListeAnzeigeLage lage;
};

TEST_F(BelegListeAnzeigeTest, TheInfoPanelShowsAmountsWeightAndStatus) {
    beleg({{"BetragNetto", 1234.5},
           {"BetragBrutto", 1469.06},
           {"Gewicht", 2.5},
           {"Betreff", "Wartung"},
           {"Status", 1},
           {"ErloesBetrag", 12.5},
           {"VolumenPunkte", 3.0}});
    EXPECT_EQ(text({}, "StaticTextBetragNetto"), QStringLiteral("1.234,50 EUR "));
    EXPECT_EQ(text({}, "StaticTextBetragBrutto"), QStringLiteral("1.469,06 EUR "));
    EXPECT_EQ(text({}, "StaticTextGewicht"), QStringLiteral("2,500kg "));
    EXPECT_EQ(text({}, "StaticTextBetreff"), QStringLiteral(" Wartung"));
    EXPECT_EQ(text({}, "StaticTextVolumenPunkte"), QStringLiteral("3,00"));
    EXPECT_EQ(text({}, "StaticTextErloes"), QStringLiteral("12,50 EUR "));
    lage.EinkaufspreisAnzeige = 1;
    lage.PreisCode = QStringLiteral("ABCDEFGHIJ");
    // With the purchase price display at 1 and a ten-letter code, 12,50 may no longer be readable
    // as digits.
    EXPECT_FALSE(text({}, "StaticTextErloes").contains(QStringLiteral("12")));
    lage.EditionAuftrag = true;
    EXPECT_EQ(text({}, "StaticTextVolumenPunkte"), QStringLiteral("3,00 EUR "));

    // A named field shows only its own texts; an empty weight shows the unit alone.
    f("Gewicht").clear();
    const auto nurGewicht = BelegListeAnzeige(belege(), QStringLiteral("Gewicht"), lage);
    EXPECT_EQ(nurGewicht.size(), 1);
    EXPECT_EQ(nurGewicht.value(QStringLiteral("StaticTextGewicht")).text, QStringLiteral("kg "));
}

TEST_F(BelegListeAnzeigeTest, ContractsShowTheirStateInTheWindowColour) {
    beleg({{"GruppeID", -4}, {"Typ", 2}, {"Status", 2}});
    const ListeText s = BelegListeAnzeige(belege(), QStringLiteral("Status"), lage)
                            .value(QStringLiteral("StaticTextStatus"));
    EXPECT_EQ(s.text, QStringLiteral(" ausgelaufen"));
    // An invalid colour means that no colour of its own is set, so the window's stays.
    EXPECT_FALSE(s.farbe.isValid());
    EXPECT_TRUE(vx::documents::EinzeltascheSichtbar(true, 10));
    EXPECT_FALSE(vx::documents::EinzeltascheSichtbar(true, 4));
    EXPECT_FALSE(vx::documents::EinzeltascheSichtbar(false, 2));
}

}  // namespace
