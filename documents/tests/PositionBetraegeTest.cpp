/*
 * Checks how the amounts of a document position are worked out, first as a pure calculation and
 * then through the table cursors that show them. BerechnePosition takes the position's own values
 * in PositionZeile and the surroundings, such as VAT rate, edition and discount mode, in
 * PositionRahmen, and returns all derived amounts and texts at once. The later tests store
 * positions through the fixture and read the same results as fields of TBelegPositionen,
 * TBelegPosSumme and TBelegPosTermin. Those cursors are refreshed after a change before their
 * derived fields are read.
 */
#include "documents/PositionBetraege.h"

#include "core/settings/Switches.h"
#include "documents/tests/BelegFixture.h"

#include <cmath>

namespace {

using vx::documents::BerechnePosition;
using vx::documents::PositionRahmen;
using vx::documents::PositionZeile;

// Comparing whole cents avoids tests that hang on the last bits of a double. llround rounds halves
// away from zero, so negative discounts are treated like positive amounts.
qint64 betragCents(double v) {
    return std::llround(v * 100);
}

TEST(PositionBetraege, AmountsOfOnePosition) {
    struct Case {
        const char* what;
        double menge;
        int pe;
        double preis;
        std::optional<double> rabatt;
        bool rabattdruck;
        // Expected values in hundredths. The trailing underscore in or_ is needed because "or" is
        // an operator token in C++.
        qint64 gesamtMenge100, or_, gesamt, rabattPreis, einzelNetto;
    };
    // The quantity is divided by the price unit first: 250 / 100 = 2.5, times 12.00 gives 30.00.
    // The two discount modes differ by a cent because they round at different points. Printed
    // apart, 10% of 3.51 is rounded to 0.35, leaving 3.16. In the unit price, 1.17 becomes 1.05,
    // and three of them make 3.15, so the discount shows as 0.36.
    const Case cases[] = {
        {"price unit 100", 250, 100, 12.00, {}, false, 250, 3000, 3000, 0, 1200},
        {"price unit 0 counts 1", 2, 0, 1.50, {}, false, 200, 300, 300, 0, 150},
        {"a discount below 0.0009 does not count", 3, 1, 1.17, 0.0005, false, 300, 351, 351, 0,
         117},
        {"discount printed apart", 3, 1, 1.17, 10.0, true, 300, 351, 316, -35, 105},
        {"discount in the unit price", 3, 1, 1.17, 10.0, false, 300, 351, 315, -36, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PositionZeile z;
        z.Menge = c.menge;
        z.PreisEinheit = c.pe;
        z.EinzelPreis = c.preis;
        z.Rabatt = c.rabatt;
        PositionRahmen r;
        r.rabattdruck = c.rabattdruck;
        const auto b = BerechnePosition(z, r);
        EXPECT_EQ(betragCents(b.GesamtMenge), c.gesamtMenge100);
        EXPECT_EQ(betragCents(b.GesamtOR), c.or_);
        EXPECT_EQ(betragCents(b.GesamtPreis), c.gesamt);
        EXPECT_EQ(betragCents(b.RabattPreis), c.rabattPreis);
        EXPECT_EQ(betragCents(b.EinzelpreisNetto), c.einzelNetto);
    }
}

TEST(PositionBetraege, PurchaseValuesLevyAndTexts) {
    PositionZeile z;
    z.ID = 3;
    z.Menge = 2;
    z.EinzelPreis = 10.0;
    z.Einkaufspreis = 4.125;
    PositionRahmen r;
    // Without a purchase discount the price stays as stored, unrounded.
    EXPECT_DOUBLE_EQ(BerechnePosition(z, r).EKNetto, 4.125);
    // With a discount the purchase price is rounded to cents before it is multiplied: 4.125 less
    // 10% is 3.7125, so 3.71, and two make 7.42. The proceeds are 20.00 - 7.42 = 12.58.
    z.EKRabatt = 10.0;
    auto b = BerechnePosition(z, r);
    EXPECT_EQ(betragCents(b.EKNetto), 371);
    EXPECT_EQ(betragCents(b.SummeEK), 742);
    EXPECT_EQ(betragCents(b.Erloes), 1258);

    EXPECT_EQ(b.Pos, "3");
    // A second number other than 0 makes this a sub-position, which changes the printed number and
    // hides the VAT rate.
    z.ID2 = 2;
    EXPECT_EQ(BerechnePosition(z, r).Pos, "3.2");
    EXPECT_FALSE(BerechnePosition(z, r).MwStGrid) << "sub-positions show no rate";

    // Negative origin groups are contracts and get a "V-" prefix; the longer name of group 10 is
    // shortened behind it.
    z.UebernahmeGruppeID = -2;
    EXPECT_EQ(BerechnePosition(z, r).UebernahmeGruppe, "V-Auftrag");
    z.UebernahmeGruppeID = -10;
    EXPECT_EQ(BerechnePosition(z, r).UebernahmeGruppe, "V-Schnell-Br");
    z.UebernahmeGruppeID = 4;
    z.UebernahmeBelID = 77;
    z.UebernahmeID = 5;
    // Built from the group's letter, the document number and the position number of the origin.
    EXPECT_EQ(BerechnePosition(z, r).Uebernahme, "R-77-5");

    z.AbgabeCode = 6;
    z.AbgabeWert = 1.19;
    r.mwstSatz = 19.0;
    // With net prices the VAT is taken out of the levy: 1.19 / 1.19 = 1.00. With gross prices,
    // below, the stored 1.19 is shown as it is.
    EXPECT_DOUBLE_EQ(*BerechnePosition(z, r).AbgabeBetrag, 1.00);
    r.bruttopreise = true;
    EXPECT_DOUBLE_EQ(*BerechnePosition(z, r).AbgabeBetrag, 1.19);

    // The multiplier counts only when this flag is set and the value is not 0. With 1.5 the
    // quantity of 2 becomes 3.
    z.MultiplikatorJN = true;
    z.Multiplikator = 0.0;
    EXPECT_DOUBLE_EQ(BerechnePosition(z, r).GesamtMenge, 2.0) << "a multiplier of 0 is none";
    z.Multiplikator = 1.5;
    EXPECT_DOUBLE_EQ(BerechnePosition(z, r).GesamtMenge, 3.0);
}

TEST(PositionBetraege, TheFeeOfAnOrderTypeJoinsThePriceOnlyWhereTheTypeCarriesOne) {
    PositionZeile z;
    z.Menge = 1;
    z.EinzelPreis = 10.0;
    z.Preis[0] = 2.5;
    PositionRahmen r;
    r.auftragsEdition = true;
    // The edition alone does not add the fee in Preis[0]; the order type must carry prices as
    // well, which then makes 10.00 + 2.50 = 12.50.
    EXPECT_EQ(betragCents(BerechnePosition(z, r).GesamtPreis), 1000);
    r.auftragsTypPreise = true;
    EXPECT_EQ(betragCents(BerechnePosition(z, r).GesamtPreis), 1250);
}

TEST(PositionBetraege, ActionNamesAndStoragePlaces) {
    PositionZeile z;
    z.Aktion = 3;
    z.AbLagerOrtIDa = "L1";
    // The blanks are deliberate input: each part is trimmed before the parts are joined with
    // hyphens.
    z.AbLagerRegal = " 2 ";
    z.AbLagerBoden = "3";
    z.AbLagerPlatz = "4";
    PositionRahmen r;
    r.objekte = true;
    r.multiLager = true;
    r.externName = "Galvanik Nord";
    auto b = BerechnePosition(z, r);
    EXPECT_EQ(b.AktionText, "Extern bei Galvanik Nord");
    EXPECT_EQ(b.AbLager, "L1-2-3-4");
    // No target place was filled in, so the text is empty and not a row of hyphens.
    EXPECT_TRUE(b.ZuLager.isEmpty());
    z.Aktion = 12;
    b = BerechnePosition(z, r);
    // An unknown action is reported through the flag and leaves the text empty; the calculation
    // itself does not fail.
    EXPECT_TRUE(b.aktionUngueltig);
    EXPECT_TRUE(b.AktionText.isEmpty());
}

TEST(PositionBetraege, RunPricesOfTheScreenPrintingEdition) {
    struct Case {
        const char* what;
        int gruppe;
        QString einheit;
        // Text and quantity of the price unit as looked up by the caller; empty when the unit was
        // not found.
        std::optional<std::pair<QString, int>> preiseinheit;
        bool mwstFrei;
        QString text;
        std::optional<int> pem;
        std::optional<qint64> netto, mwst, brutto;
    };
    const std::pair<QString, int> hundert{QStringLiteral("100 Stück"), 100};
    // An offer prices its run: 500 / 100 × 0.85 = 4.25, VAT 0.8075 becomes 0.81, gross 5.06.
    // Without a known price unit 0.85 is the price of the whole run, and the unit's quantity is 0.
    // A VAT-free row has no VAT amount at all, as opposed to 0. The invoice reckons 20 / 100 ×
    // 0.85 = 0.17, plus 0.03 VAT.
    const Case cases[] = {
        {"offer per 100", 1, "H", hundert, false, "100 Stück", 100, 425, 81, 506},
        {"offer, total price", 1, "", {}, false, "Gesamtpreis", 0, 85, 16, 101},
        {"unknown unit counts as a total price", 1, "X", {}, false, "Unbekannt", 0, 85, 16, 101},
        {"VAT-free", 1, "H", hundert, true, "100 Stück", 100, 425, {}, 425},
        // An invoice prices its quantity of 20, not the run of 500.
        {"invoice per 100", 4, "H", hundert, false, "100 Stück", 100, 17, 3, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PositionZeile z;
        z.BelegGruppeID = c.gruppe;
        z.Menge = 20;
        z.Auflage[0] = 500;
        z.Preis[0] = 0.85;
        z.MengeneinheitIDa = c.einheit;
        PositionRahmen r;
        r.sorvanta = true;
        r.preiseinheit = c.preiseinheit;
        r.mwstFrei = c.mwstFrei;
        r.mwstSatz = 19.0;
        const auto b = BerechnePosition(z, r);
        EXPECT_EQ(b.PreiseinheitText, c.text);
        EXPECT_EQ(b.PreiseinheitMenge, c.pem);
        // Keeps an unset amount apart from an amount of 0, which a plain conversion to cents would
        // merge.
        const auto inCents = [](const std::optional<double>& v) {
            return v ? std::optional<qint64>(betragCents(*v)) : std::nullopt;
        };
        EXPECT_EQ(inCents(b.PreisNetto), c.netto);
        EXPECT_EQ(inCents(b.PreisMwSt), c.mwst);
        EXPECT_EQ(inCents(b.PreisBrutto), c.brutto);
    }
}

TEST(PositionBetraege, FurtherRunsCalculatedPricesWeekAndPreCalculationMark) {
    PositionZeile z;
    z.BelegGruppeID = 1;
    z.MengeneinheitIDa = "H";
    // The third run has quantity 0 and the fourth has none; the expectations below tell these two
    // apart.
    z.Auflage = {500, 1000, 0, {}};
    z.Preis = {0.85, 0.70, 0.50, 0.40};
    z.KalkPreis = {3.0, 5.0, 2.0, {}};
    z.FixDatum = QDate(2026, 1, 1);
    PositionRahmen r;
    r.sorvanta = true;
    r.preiseinheit = std::pair{QStringLiteral("100 Stück"), 100};
    auto b = BerechnePosition(z, r);
    // The first run has no entry here, since PreisNetto carries its price. The second gives 1000 /
    // 100 × 0.70 = 7.00, the third 0 because of its quantity, and the fourth stays unset. The
    // fallback of -1 turns a missing value into a plain mismatch.
    EXPECT_FALSE(b.PreisNettoLauf[0]);
    EXPECT_EQ(betragCents(b.PreisNettoLauf[1].value_or(-1)), 700);
    EXPECT_EQ(betragCents(b.PreisNettoLauf[2].value_or(-1)), 0);
    EXPECT_FALSE(b.PreisNettoLauf[3]);
    // The calculated price covers the whole run and is brought down to one price unit: 3.0 / 500 ×
    // 100 = 0.6, and 5.0 / 1000 × 100 = 0.5.
    EXPECT_DOUBLE_EQ(b.KalkPreisPE[0].value_or(-1), 0.6);
    EXPECT_DOUBLE_EQ(b.KalkPreisPE[1].value_or(-1), 0.5);
    // A run of quantity 0 has no price per unit rather than an infinite one.
    EXPECT_FALSE(b.KalkPreisPE[2]);
    EXPECT_FALSE(b.KalkPreisPE[3]);
    // 1 January 2026 is a Thursday, so it falls into ISO week 1.
    EXPECT_EQ(b.KW, 1);
    EXPECT_EQ(b.Vorkalkulation, "V");

    // Outside the edition only the client's run calculation marks a pre-calculation.
    r.sorvanta = false;
    b = BerechnePosition(z, r);
    EXPECT_FALSE(b.PreisNetto);
    EXPECT_FALSE(b.KW);
    EXPECT_TRUE(b.Vorkalkulation.isEmpty());
    r.aufKalkAktiv = true;
    EXPECT_EQ(BerechnePosition(z, r).Vorkalkulation, "V");
    // The same settings give no mark on an invoice, so the document group matters as well as the
    // client's switch.
    z.BelegGruppeID = 4;
    EXPECT_TRUE(BerechnePosition(z, r).Vorkalkulation.isEmpty());
}

// Tests on this fixture read the amounts through table fields, so they also cover how the cursors
// fetch rates, units and document settings.
class PositionFelderTest : public vx::test::BelegFixture {};

TEST_F(PositionFelderTest, TheCursorShowsTheAmountsAndFollowsAChangedRate) {
    add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
    beleg();
    position(1, {{"Menge", 250}, {"PreisEinheit", 100}, {"EinzelPreis", 12.0}});
    vx::db::Table& p = *dm->TBelegPositionen;
    p.refresh();
    p.first();
    EXPECT_DOUBLE_EQ(p.fieldByName("GesamtPreis").asFloat(), 30.0);
    EXPECT_DOUBLE_EQ(p.fieldByName("MwStSatz").asFloat(), 19.0);
    EXPECT_EQ(p.fieldByName("Pos").asString(), "1");

    vx::db::Table& saetze = *dm->TMwStSaetze;
    ASSERT_TRUE(saetze.locate("ID", {1}));
    saetze.edit();
    saetze.fieldByName("MwStSatzAlt").setValue(7.0);
    saetze.post();
    // The rate is not stored with the position for this field: after a refresh it follows the
    // changed row of the rate table.
    p.refresh();
    EXPECT_DOUBLE_EQ(p.fieldByName("MwStSatz").asFloat(), 7.0);
}

TEST_F(PositionFelderTest, TheTotalsCursorValuesByThePriceUnitAndTheRightDiscountMode) {
    add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
    beleg({{"Rabattdruck", true}});
    position(1, {{"Menge", 250}, {"PreisEinheit", 100}, {"EinzelPreis", 12.0}, {"Bestellen", 1}});
    position(2, {{"Menge", 3}, {"EinzelPreis", 1.17}, {"Rabatt", 10.0}});
    vx::db::Table& s = *dm->TBelegPosSumme;
    // The filter would otherwise decide which positions this cursor shows; the test needs both of
    // them.
    s.setFiltered(false);
    s.refresh();
    ASSERT_TRUE(s.locate("ID", {1}));
    // Like every other amount, per price unit.
    EXPECT_DOUBLE_EQ(s.fieldByName("GesamtPreis").asFloat(), 30.0);
    EXPECT_TRUE(s.fieldByName("Auto").asBoolean());
    EXPECT_EQ(s.fieldByName("BG").asString(), "R");
    ASSERT_TRUE(s.locate("ID", {2}));
    EXPECT_DOUBLE_EQ(s.fieldByName("GesamtPreis").asFloat(), 3.16) << "the document's own mode";

    // A row of another document is valued as the client prints by default.
    vx::db::Table& fremd = s;
    // Without its link to the current document the cursor also shows positions of other documents.
    // From here on an ID alone is no longer unique, hence the locate by BelegID and ID.
    fremd.setMasterSource(nullptr);
    dm->Mandant.Rabattdruck = -1;
    belege().post();
    // Makes a second document the current one, so that position 2 of the first is now a foreign
    // row. Its value changes from 3.16 to 3.15 although its own document still prints discounts
    // apart.
    beleg();
    belege().post();
    fremd.refresh();
    ASSERT_TRUE(fremd.locate("BelegID;ID", {1, 2}));
    EXPECT_DOUBLE_EQ(fremd.fieldByName("GesamtPreis").asFloat(), 3.15);
}

TEST_F(PositionFelderTest, TheScreenPrintingEditionShowsRunPricesByThePriceUnitTable) {
    setSystemSwitches("Modus=4\nLeistungen=0");
    ASSERT_TRUE(vx::core::switches().EditionSorvanta);
    add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
    add(*dm->TPreiseinheiten, {{"IDa", "H"}, {"Bezeichnung", "100 Stück"}, {"Menge", 100}});
    beleg();
    position(1, {{"Menge", 20},
                 {"MengeneinheitIDa", "H"},
                 {"Preis1", 0.85},
                 {"Auflage1", 500},
                 {"KalkPreis1", 3.0},
                 {"FixDatum", QDate(2026, 1, 1)}});
    // Unit "Q" is missing from the price unit table, so 1.5 counts as a total price and the
    // quantity of 2 does not multiply it.
    position(2, {{"Menge", 2}, {"MengeneinheitIDa", "Q"}, {"Preis1", 1.5}});
    vx::db::Table& t = *dm->TBelegPositionen;
    t.refresh();
    ASSERT_TRUE(t.locate("BelegGruppeID;BelegID;ID", {4, nr, 1}));
    EXPECT_EQ(t.fieldByName("PreiseinheitText").asString(), "100 Stück");
    // The invoice prices its quantity of 20: 20 / 100 × 0.85 = 0.17. The calculated price still
    // refers to the run of 500.
    EXPECT_DOUBLE_EQ(t.fieldByName("PreisNetto").asFloat(), 0.17);
    EXPECT_DOUBLE_EQ(t.fieldByName("PreisBrutto").asFloat(), 0.20);
    EXPECT_DOUBLE_EQ(t.fieldByName("KalkPreisPE1").asFloat(), 0.6);
    EXPECT_EQ(t.fieldByName("KW").asInteger(), 1);

    vx::db::Table& s = *dm->TBelegPosSumme;
    s.setFiltered(false);
    s.refresh();
    ASSERT_TRUE(s.locate("ID", {1}));
    EXPECT_EQ(s.fieldByName("PreiseinheitMenge").asInteger(), 100);
    EXPECT_DOUBLE_EQ(s.fieldByName("PreisNetto").asFloat(), 0.17);
    EXPECT_DOUBLE_EQ(s.fieldByName("KalkPreisPE1").asFloat(), 0.6);
    ASSERT_TRUE(s.locate("ID", {2}));
    EXPECT_EQ(s.fieldByName("PreiseinheitText").asString(), "Unbekannt");
    EXPECT_DOUBLE_EQ(s.fieldByName("PreisNetto").asFloat(), 1.5);
}

TEST_F(PositionFelderTest, AppointmentsNameTheirAddressWhileTheCalendarExists) {
    add(*dm->TAdressen, {{"ID", 1000}, {"Name1", "Müller GmbH"}, {"Ort", "Köln"}});
    beleg();
    position(1, {{"AdresseID", 1000}});
    vx::db::Table& termin = *dm->TBelegPosTermin;
    // This cursor may still be closed at this point, and a refresh needs it open.
    if (!termin.isOpen())
        termin.open();
    termin.refresh();
    termin.first();
    EXPECT_TRUE(termin.fieldByName("Kunde").isNull()) << "no calendar, no address";
    // The hook is asked again when the fields are recalculated, so setting it and refreshing is
    // enough.
    module.positionFelder().kalenderVorhanden = [] { return true; };
    termin.refresh();
    termin.first();
    EXPECT_TRUE(termin.fieldByName("Kunde").asString().startsWith("Müller GmbH"))
        << termin.fieldByName("Kunde").asString().toStdString();
}

TEST_F(PositionFelderTest, AChangedFixedDateTellsTheCalendar) {
    beleg();
    position(1);
    vx::db::Table& p = *dm->TBelegPositionen;
    p.refresh();
    p.first();
    EXPECT_FALSE(module.positionFelder().PositionTerminGeaendert);
    p.edit();
    p.fieldByName("FixDatum").setValue(QDate(2026, 5, 1));
    // Setting the field raises the flag at once, before any save; the edit is then thrown away.
    EXPECT_TRUE(module.positionFelder().PositionTerminGeaendert);
    p.cancel();
}

}  // namespace
