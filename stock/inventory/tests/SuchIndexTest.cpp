/*
 * Checks how an item's keyword text is turned into numbered index rows and kept in step with the
 * item. The first three tests call UpdateSuchIndex directly with its add, replace and remove modes
 * and need no item, only a group and a number. The last one goes through the item table, whose
 * saves update the index by themselves. All of them read the rows back with woerter().
 */
#include "stock/inventory/SuchIndex.h"

#include "stock/inventory/tests/InventarTestModul.h"

#include <gtest/gtest.h>

namespace {

using vx::test::InventarTestModul;
using SuchIndex = InventarTestModul;

TEST_F(SuchIndex, KeywordsBecomeOneRowEachInTheirOrder) {
    struct Fall {
        const char* text;
        QStringList zeilen;
    };
    // Two blanks in a row yield no empty keyword, and a text of blanks alone yields no row. The
    // last text has 30 characters, of which the row keeps the first 25, A to Y.
    const Fall faelle[] = {
        {"Bohrer  HSS 10mm", {"1:Bohrer", "2:HSS", "3:10mm"}},
        {"", {}},
        {"   ", {}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", {"1:ABCDEFGHIJKLMNOPQRSTUVWXY"}},
    };
    int id = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // Each case gets an item number of its own, so rows of an earlier case can neither collide
        // with its keys nor show up in its result.
        ++id;
        EXPECT_FALSE(vx::stock::UpdateSuchIndex(m->TInventarIndex, vx::stock::SuchIndexHinzu,
                                                QStringLiteral("WZ"), QString::fromUtf8(f.text),
                                                id));
        EXPECT_EQ(woerter(QStringLiteral("WZ"), id), f.zeilen);
    }
}

TEST_F(SuchIndex, ReplacingAndRemovingWorkOnTheItemsRowsAlone) {
    using namespace vx::stock;
    const QString wz = QStringLiteral("WZ");
    // Item 2 shares the group with item 1, so a removal that went by the group alone would take
    // its row too; the last check would then fail.
    UpdateSuchIndex(m->TInventarIndex, SuchIndexHinzu, wz, QStringLiteral("Nachbar"), 2);
    // An item without rows: replacing counts as cleared and adds the new rows.
    EXPECT_TRUE(
        UpdateSuchIndex(m->TInventarIndex, SuchIndexErsetzen, wz, QStringLiteral("Säge Blatt"), 1));
    EXPECT_EQ(woerter(wz, 1), (QStringList{"1:Säge", "2:Blatt"}));
    EXPECT_TRUE(
        UpdateSuchIndex(m->TInventarIndex, SuchIndexErsetzen, wz, QStringLiteral("Fräse"), 1));
    EXPECT_EQ(woerter(wz, 1), QStringList{"1:Fräse"});
    EXPECT_TRUE(UpdateSuchIndex(m->TInventarIndex, SuchIndexEntfernen, wz,
                                QStringLiteral("wird nicht gelesen"), 1));
    EXPECT_TRUE(woerter(wz, 1).isEmpty());
    EXPECT_EQ(woerter(wz, 2), QStringList{"1:Nachbar"});
}

TEST_F(SuchIndex, AddingOverLeftRowsStartsTheItemAfresh) {
    using namespace vx::stock;
    const QString wz = QStringLiteral("WZ");
    UpdateSuchIndex(m->TInventarIndex, SuchIndexHinzu, wz, QStringLiteral("alt1 alt2"), 1);
    // Row 1 exists: the first add fails on its key, the second pass clears and adds again.
    QString fehler;
    // The result is false although the second pass cleared rows, so it does not tell whether old
    // rows were there. The error text stays empty because the second pass succeeded, and alt2 in
    // row 2 is gone as well.
    EXPECT_FALSE(
        UpdateSuchIndex(m->TInventarIndex, SuchIndexHinzu, wz, QStringLiteral("neu"), 1, &fehler));
    EXPECT_TRUE(fehler.isEmpty()) << qPrintable(fehler);
    EXPECT_EQ(woerter(wz, 1), QStringList{"1:neu"});
}

TEST_F(SuchIndex, TheItemsKeywordChangesFollowItsSaves) {
    neu(QStringLiteral("WZ"));
    const int id = feld("ID").asInteger();
    EXPECT_TRUE(woerter(QStringLiteral("WZ"), id).isEmpty());
    inv().edit();
    feld("SuchBegriffe").setValue(QStringLiteral("Säge"));
    inv().post();
    EXPECT_EQ(woerter(QStringLiteral("WZ"), id), QStringList{"1:Säge"});
    inv().edit();
    // Emptying the field counts as a change of the keywords, so this save removes the row written
    // before.
    feld("SuchBegriffe").clear();
    inv().post();
    EXPECT_TRUE(woerter(QStringLiteral("WZ"), id).isEmpty());
    // Unchanged keywords leave rows written by others alone.
    vx::stock::UpdateSuchIndex(m->TInventarIndex, vx::stock::SuchIndexHinzu, QStringLiteral("WZ"),
                               QStringLiteral("fremd"), id);
    // The foreign row serves as a marker: had this save rebuilt the index from the empty
    // SuchBegriffe, the row would be gone.
    inv().edit();
    feld("Bezeichnung").setValue(QStringLiteral("anders"));
    inv().post();
    EXPECT_EQ(woerter(QStringLiteral("WZ"), id), QStringList{"1:fremd"});
}

}  // namespace
