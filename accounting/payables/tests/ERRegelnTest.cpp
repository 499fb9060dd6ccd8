/*
 * Pins down rules of the payables with plain values: completing a VAT line, the colour of the
 * status cell, the refusals of a move and the reading of an amount. No database, window or dialog
 * takes part; a rule is called and its return value compared. Where a table's rows have names, the
 * loop adds the name to a failure, so the broken row can be told. Where rules compete, the input
 * meets several at once, and the result shows which one is asked first.
 */
#include "accounting/payables/BelegZuweisung.h"
#include "accounting/payables/ERStatusFarbe.h"
#include "accounting/payables/ERVerlegen.h"
#include "accounting/payables/MwStZeile.h"

#include <gtest/gtest.h>

#include <vector>

namespace er_regeln_test {
namespace {

using vx::accounting::openitems::OPStatusDaten;
using vx::accounting::openitems::OPStatusFarbe;
using namespace vx::accounting::payables;

// Entering a VAT line's field fills it from the others: line 1's net from the gross amount,
// its VAT with the one-cent gap closed, other lines' VAT from their net; filled fields and
// missing inputs leave it.
TEST(ERRegelnTest, VatLinesAreCompletedOnEntering) {
    // zeile counts from 1. The values stand in the order gross, net, VAT, rate; an empty
    // expectation means that the field is left as it is.
    struct Case {
        const char* name;
        int zeile;
        MwStFeld feld;
        MwStZeileWerte werte;
        std::optional<double> erwartet;
    };
    // The gap is closed only at one cent: 84.04 at 19 % gives 15.97, together 100.01 against a
    // gross of 100.00, so the VAT becomes 15.96. With 84.05 the sum is 100.02 and 15.97 stays.
    const std::vector<Case> cases{
        {"net of 119.00 at 19 %", 1, MwStFeld::Netto, {119.0, {}, {}, 19.0}, 100.0},
        {"VAT of 100.00 net at 19 %", 1, MwStFeld::MwSt, {119.0, 100.0, {}, 19.0}, 19.0},
        {"no gap", 1, MwStFeld::MwSt, {100.0, 84.03, {}, 19.0}, 15.97},
        {"one-cent gap closed", 1, MwStFeld::MwSt, {100.0, 84.04, {}, 19.0}, 15.96},
        {"two-cent gap kept", 1, MwStFeld::MwSt, {100.0, 84.05, {}, 19.0}, 15.97},
        {"net filled already", 1, MwStFeld::Netto, {119.0, 50.0, {}, 19.0}, std::nullopt},
        {"VAT filled, net empty", 1, MwStFeld::Netto, {119.0, {}, 9.0, 19.0}, std::nullopt},
        {"no rate", 1, MwStFeld::Netto, {119.0, {}, {}, {}}, std::nullopt},
        {"no gross amount", 1, MwStFeld::MwSt, {{}, 100.0, {}, 19.0}, std::nullopt},
        {"line 2 at 7 %", 2, MwStFeld::MwSt, {119.0, 10.0, {}, 7.0}, 0.7},
        {"line 5 without gross amount", 5, MwStFeld::MwSt, {{}, 10.0, {}, 7.0}, 0.7},
        {"line 2 VAT filled", 2, MwStFeld::MwSt, {119.0, 10.0, 5.0, 7.0}, std::nullopt},
        {"line 2 net is never derived", 2, MwStFeld::Netto, {119.0, {}, {}, 7.0}, std::nullopt},
        {"line 3 without net", 3, MwStFeld::MwSt, {119.0, {}, {}, 7.0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> v = MwStZeileVervollstaendigen(c.zeile, c.feld, c.werte, 2);
        // Fatal, so that the values below are read only when both sides have one.
        ASSERT_EQ(v.has_value(), c.erwartet.has_value()) << c.name;
        if (v) {
            // Tolerates just a few units in the last place, so an unrounded 15.9657 would fail
            // against 15.97.
            EXPECT_DOUBLE_EQ(*v, *c.erwartet) << c.name;
        }
    }
}

// One row per rule of the status cell, in the order they apply.
TEST(ERRegelnTest, StatusCellColourFollowsTheFirstRuleThatApplies) {
    // A fixed today keeps the cases independent of the clock. The base record below is open, due
    // on 30 June and within its discount until 12 June, which gives Limone; a case changes a copy
    // of it.
    const QDate heute(2026, 6, 10);
    OPStatusDaten offen;
    offen.Status = QStringLiteral("O");
    offen.Valuta = QDate(2026, 6, 1);
    offen.Aktion = 1;
    offen.NettoDatum = QDate(2026, 6, 30);
    offen.SkontoTage = 8;
    offen.SkontoDatum = QDate(2026, 6, 12);
    struct Case {
        const char* name;
        std::function<void(OPStatusDaten&)> aendern;
        OPStatusFarbe farbe;
    };
    // Some rows meet two rules at once to show which wins: cancelled while waiting has no colour,
    // waiting without value date is Aqua, and an item due today is Rot or Fuchsia although its
    // discount runs until 12 June. The discount still holds on its own date, and an item counts as
    // due on its due date.
    const std::vector<Case> cases{
        {"paid", [](OPStatusDaten& d) { d.Status = QStringLiteral("B"); }, OPStatusFarbe::Keine},
        {"cancelled waiting",
         [](OPStatusDaten& d) { d.Status = QStringLiteral("S"), d.Freigabe = 1; },
         OPStatusFarbe::Keine},
        {"waiting for release", [](OPStatusDaten& d) { d.Freigabe = 1, d.Valuta = {}; },
         OPStatusFarbe::Aqua},
        {"refused", [](OPStatusDaten& d) { d.Freigabe = 2, d.Aktion = 6; }, OPStatusFarbe::Grau},
        {"no value date", [](OPStatusDaten& d) { d.Valuta = {}; }, OPStatusFarbe::Blau},
        {"settled by hand", [](OPStatusDaten& d) { d.Aktion = 6; }, OPStatusFarbe::Blau},
        {"within the discount", [](OPStatusDaten&) {}, OPStatusFarbe::Limone},
        {"on the discount date", [&](OPStatusDaten& d) { d.SkontoDatum = heute; },
         OPStatusFarbe::Limone},
        {"no discount days",
         [](OPStatusDaten& d) {
             // With 0 days the discount date is ignored, so a date long past does not turn the
             // cell Gruen.
             d.SkontoTage = 0, d.SkontoDatum = {2026, 1, 1};
         },
         OPStatusFarbe::Limone},
        {"no discount date", [](OPStatusDaten& d) { d.SkontoDatum = {}; }, OPStatusFarbe::Limone},
        {"after the discount date",
         [](OPStatusDaten& d) {
             d.SkontoDatum = {2026, 6, 9};
         },
         OPStatusFarbe::Gruen},
        {"due for transfer", [&](OPStatusDaten& d) { d.NettoDatum = heute, d.Bankeinzug = 1; },
         OPStatusFarbe::Rot},
        {"due", [&](OPStatusDaten& d) { d.NettoDatum = heute; }, OPStatusFarbe::Fuchsia},
        {"no due date", [](OPStatusDaten& d) { d.NettoDatum = {}; }, OPStatusFarbe::Fuchsia},
    };
    for (const Case& c : cases) {
        OPStatusDaten d = offen;
        c.aendern(d);
        EXPECT_EQ(ERStatusFarbe(d, heute), c.farbe) << c.name;
    }
}

// The move's refusals come in their order: booked, credit, paid, address missing.
TEST(ERRegelnTest, MoveRefusalsComeInOrder) {
    struct Case {
        // In order: booking status, credit, amount paid, address found, address number.
        VerlegenDaten d;
        const char* text;  // nullptr: may move
    };
    // A refused row also fails the checks that come after its own, so the text returned proves the
    // order. Payments count from one cent: 0.01 is refused as paid, 0.009 goes on to the address.
    const std::vector<Case> cases{
        {{2, true, 5.0, false, 999},
         "Diese Eingangsrechnung wurde bereits verbucht (Rechnungs-Eingangsbuch/Fibu) und kann "
         "nicht mehr verlegt werden!"},
        {{1, true, 5.0, false, 999}, "Gutschriften können nicht verlegt werden!"},
        {{1, false, 0.01, false, 999},
         "Auf diese Eingangsrechnung wurden bereits Zahlungen verbucht.\rVerlegen nicht mehr "
         "möglich."},
        {{1, false, 0.009, false, 999}, "Gemerkte Adresse Nr. 999 nicht gefunden!"},
        {{0, false, 0.0, true, 999}, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> nein = VerlegenPruefen(c.d);
        if (c.text)
            EXPECT_EQ(nein.value_or(QString()), QString::fromUtf8(c.text));
        else
            EXPECT_FALSE(nein) << nein->toStdString();
    }
}

// The assignment's amount text: thousands dots dropped, a decimal comma; anything else is none.
TEST(ERRegelnTest, AssignmentAmountTextIsReadAsAGermanNumber) {
    EXPECT_EQ(ZuweisungBetragLesen(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_EQ(ZuweisungBetragLesen(QStringLiteral("100")), 100.0);
    EXPECT_EQ(ZuweisungBetragLesen(QStringLiteral(" 84,03 ")), 84.03);
    // No partial reading: the leading 12 does not count.
    EXPECT_FALSE(ZuweisungBetragLesen(QStringLiteral("12a")));
    EXPECT_FALSE(ZuweisungBetragLesen(QString()));
}

}  // namespace
}  // namespace er_regeln_test
