/*
 * Checks what happens when a value is written to the quantity field of a position: it is rounded
 * to the client's number of decimals and handed to the price check. The fixture installs the
 * handler on the position table, replaces the price check with a recorder and leaves one position
 * in edit state, so a test only sets the field and reads back the value and the recorded
 * questions.
 */
#include "document_editor/Kontext.h"
#include "document_editor/PositionMenge.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class PositionMengeTest : public vx::test::BelegFixture {
protected:
    PositionMengeTest() : kontext(*dm, module), menge(kontext) {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        dm->Mandant.NachKommaMenge = 2;
        menge.install();
        // Read at the time of the call, so a test can hide the editor halfway through.
        menge.editorSichtbar = [this] { return sichtbar; };
        menge.CheckArtikelPreis = [this](vx::db::Table&, const QString& feld, double m) {
            fragen.push_back(feld + QLatin1Char('=') + QString::number(m));
        };
        beleg();
        position(1);
        pos().refresh();
        pos().first();
        pos().edit();
    }
    vx::db::Table& pos() { return *dm->TBelegPositionen; }
    vx::db::Field& feld() { return pos().fieldByName(QStringLiteral("Menge")); }

    vx::beleg::Kontext kontext;
    vx::beleg::PositionMenge menge;
    bool sichtbar = true;
    std::vector<QString> fragen;
};

TEST_F(PositionMengeTest, ATypedQuantityIsRoundedAndThePriceCheckedOnce) {
    feld().setValue(2.3456);
    EXPECT_DOUBLE_EQ(feld().asFloat(), 2.35);
    // The check gets the rounded 2.35, not the typed 2.3456, and a single entry shows that it ran
    // once.
    EXPECT_EQ(fragen, std::vector<QString>{QStringLiteral("EinzelPreis=2.35")});
    EXPECT_TRUE(kontext.schalter.PreisPruefungAktiv);
}

// A copy of many positions switches the check off: the quantity stays as given, nobody is asked.
TEST_F(PositionMengeTest, WithoutThePriceCheckNothingIsRoundedOrAsked) {
    kontext.schalter.PreisPruefungAktiv = false;
    feld().setValue(2.3456);
    EXPECT_DOUBLE_EQ(feld().asFloat(), 2.3456);
    EXPECT_TRUE(fragen.empty());
    // With the switch on again but the editor hidden, rounding still happens (1.006 becomes 1.01)
    // while the price question is left out.
    kontext.schalter.PreisPruefungAktiv = true;
    sichtbar = false;
    feld().setValue(1.006);
    EXPECT_DOUBLE_EQ(feld().asFloat(), 1.01);
    EXPECT_TRUE(fragen.empty()) << "no editor shown";
    // An emptied quantity must stay null and not turn into 0 through rounding.
    feld().setValue(QVariant());
    EXPECT_TRUE(feld().isNull());
}

}  // namespace
