/*
 * Checks the rules that turn the current position row and the state of the page into a description
 * of what the page should show. No widget is involved: the result holds `controls`, looked up by
 * name, and `aufrufe`, the follow-up calls to make. A test changes the row or `lage`, asks again
 * and inspects both. A control that is missing from the result has no rule that applied, which is
 * different from one being switched off.
 */
#include "document_editor/PositionAnzeige.h"

#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::ControlState;
using vx::beleg::PositionAnzeige;
using vx::beleg::PositionAnzeigeLage;
using vx::beleg::PositionAufruf;
using vx::beleg::PositionDatenAenderung;

class PositionAnzeigeTest : public vx::test::BelegFixture {
protected:
    // Position 1 carries a levy, a remainder code and an action, position 2 none of them, so
    // moving between the two switches the rules. The cursor ends on position 1.
    PositionAnzeigeTest() {
        beleg();
        position(1, {{"AbgabeCode", 2}, {"Bestellen", 5}, {"Aktion", 1}});
        position(2);
        pos().refresh();
        pos().first();
        lage.WiderrufAnzahl = 3;
    }
    vx::db::Table& pos() { return *dm->TBelegPositionen; }
    // A blank field name stands for scrolling and runs the rules for the whole row; a name limits
    // them to that field.
    PositionAnzeige aenderung(const char* feld = "") {
        return PositionDatenAenderung(pos(), QString::fromLatin1(feld), lage);
    }
    // Gives a default state for a control the result does not mention. Tests that must tell "not
    // mentioned" from "unset" call `find` themselves.
    static ControlState an(const PositionAnzeige& a, const char* name) {
        const ControlState* c = a.controls.find(QString::fromLatin1(name));
        return c ? *c : ControlState{};
    }
    PositionAnzeigeLage lage;
};

TEST_F(PositionAnzeigeTest, ScrollingFollowsLevyRevocationAndAction) {
    PositionAnzeige a = aenderung();
    EXPECT_EQ(an(a, "ButtonAbgabe").visible, true);
    // Five is no item of a three-item box.
    EXPECT_EQ(an(a, "ComboBoxWiderruf").index, -1);
    EXPECT_EQ(an(a, "StaticTextObjektOrt").caption, QStringLiteral(" Werkstatt"));
    EXPECT_TRUE(a.aufrufe.contains(PositionAufruf::PositionEinfuegenItem));
    EXPECT_TRUE(a.aufrufe.contains(PositionAufruf::LayoutPositionPage));
    EXPECT_FALSE(a.aufrufe.contains(PositionAufruf::AuftragArtikelButton));

    // Without an action the caption becomes a single blank, so the text of the previous row does
    // not linger.
    pos().next();
    a = aenderung();
    EXPECT_EQ(an(a, "ButtonAbgabe").visible, false);
    EXPECT_EQ(an(a, "StaticTextObjektOrt").caption, QStringLiteral(" "));

    pos().first();
    pos().edit();
    // The new code is not posted yet: the rules read the row being edited.
    pos().fieldByName(QStringLiteral("AbgabeCode")).setValue(3);
    a = aenderung("AbgabeCode");
    EXPECT_EQ(an(a, "ButtonAbgabe").visible, true);
    // Only the named field's rules run.
    EXPECT_EQ(a.controls.find(QStringLiteral("ComboBoxWiderruf")), nullptr);
    EXPECT_TRUE(a.aufrufe.isEmpty());
    pos().cancel();
}

// The tests switch `lage` on step by step, and each step stays in force for the next. The print
// choice appears in the result only once EditionSorvanta is set.
TEST_F(PositionAnzeigeTest, EditionAndSwitchesDecideTheirRules) {
    lage.Bearbeitbar = true;
    EXPECT_TRUE(aenderung("ArtikelIDa").aufrufe.contains(PositionAufruf::AuftragArtikelButton));
    EXPECT_TRUE(aenderung().controls.find(QStringLiteral("RadioButtonDruck1")) == nullptr);
    lage.EditionSorvanta = true;
    EXPECT_EQ(an(aenderung(), "RadioButtonDruck1").checked, true);
    EXPECT_EQ(an(aenderung(), "ButtonVorKalk").color, QColor());
    // The multiplier belongs to the other editions.
    EXPECT_EQ(aenderung().controls.find(QStringLiteral("EditMultiplikator")), nullptr);
    lage.BlockText = true;
    EXPECT_TRUE(aenderung().aufrufe.contains(PositionAufruf::PositionTextZeilen));
    // The text lines need both BlockText and browsing; with BlockText still on, leaving browse
    // mode is enough to drop the call.
    lage.Browse = false;
    EXPECT_FALSE(aenderung().aufrufe.contains(PositionAufruf::PositionTextZeilen));
}

TEST(PositionZustandAenderung, ATakeOverSourceChoiceEndsOnBrowse) {
    vx::beleg::PositionZustand z;
    z.GruppeWahlSichtbar = true;
    z.Bearbeitbar = false;
    // While browsing, an open source choice is closed: the combo box goes and the edit field takes
    // its place again.
    PositionAnzeige a = vx::beleg::PositionZustandAenderung(z);
    EXPECT_EQ(a.controls.find(QStringLiteral("EditUebernahme"))->visible, true);
    EXPECT_EQ(a.controls.find(QStringLiteral("ComboBoxGruppe"))->visible, false);
    EXPECT_EQ(a.controls.find(QStringLiteral("ButtonUebernommen"))->enabled, false);
    EXPECT_EQ(a.controls.find(QStringLiteral("EditMHDatum"))->readOnly, true);
    z.Browse = false;
    a = vx::beleg::PositionZustandAenderung(z);
    // Outside browse mode the combo box is not mentioned, so the choice stays open. The date field
    // becomes writable although Bearbeitbar is still false, so its lock follows Browse.
    EXPECT_EQ(a.controls.find(QStringLiteral("ComboBoxGruppe")), nullptr);
    EXPECT_EQ(a.controls.find(QStringLiteral("EditFixDatum"))->readOnly, false);
    // A filled lot locks the MHDatum field even during editing.
    z.LosGefuellt = true;
    EXPECT_EQ(vx::beleg::PositionZustandAenderung(z)
                  .controls.find(QStringLiteral("EditMHDatum"))
                  ->readOnly,
              true);
}

}  // namespace
