/*
 * Tests the rounding of prices onto price points, such as 6.95 or 44.90, that are set per price
 * band. PreisRundung has to be prepared with the bands, the number of decimals and a switch for
 * the table mode before RundePreis uses them. The bands come either from a plain list or from the
 * shared table, and both ways must lead to the same prices. The last tests cover what the table
 * accepts when a band is saved.
 */
#include "articles/mass/PreisRundung.h"
#include "articles/mass/PreisRundungTabelle.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

using vx::articles::PreisRundung;
using vx::articles::RundungsBand;
using vx::ui::MessageKind;

namespace {

// Up to 10.00 in steps of 1.00 onto .95, lowering by at most 5 %; up to 100.00 in steps of 5.00
// onto 4.90 without a limit.
std::vector<RundungsBand> baender(double limit = 5) {
    // The higher band stands first, so 7.23 reaches its own band only if that is chosen by the
    // upper limit and not by the position in the list.
    return {{100.0, 5.0, 4.90, std::nullopt}, {10.0, 1.0, 0.95, limit}};
}

// ohneLimit is passed on to RundePreis and switches the lowering off, so the price can only go up
// to the next point.
struct RundungsFall {
    double preis;
    double ergebnis;
    bool ohneLimit = false;
};

TEST(PreisRundung, TableModeFindsTheBandAndThePricePoint) {
    // 7.23 may drop to 6.95, which is 3.9 % less; 7.80 would lose 10.9 % and rises to 7.95. In the
    // band without a limit prices only rise, 42.00 to 44.90. 10.0005 lies just above the first
    // band yet is not moved to 14.90. Above the last band the price is cut: 150.006 gives 150.00,
    // not 150.01.
    const RundungsFall faelle[] = {
        {7.23, 6.95},     {7.23, 7.95, true},   {7.80, 7.95},      {7.96, 7.95}, {7.95, 7.95},
        {10.00, 9.95},    {10.00, 10.95, true}, {10.0005, 10.00},  {0.50, 0.95}, {42.00, 44.90},
        {100.00, 104.90}, {150.00, 150.00},     {150.006, 150.00},
    };
    PreisRundung r;
    r.RundungVorbereiten(baender(), 2, true);
    for (const RundungsFall& f : faelle)
        EXPECT_DOUBLE_EQ(r.RundePreis(true, f.ohneLimit, f.preis), f.ergebnis)
            << f.preis << (f.ohneLimit ? " ohne Limit" : "");
}

TEST(PreisRundung, ALoweringLimitOfMoreThanTheFirstStepNeverGivesANegativePrice) {
    PreisRundung r;
    // The point below 0.50 would be 0.95 - 1.00 = -0.05. A limit of 100 % or more would allow that
    // drop, so the result has to be held at 0.95 separately.
    for (const double limit : {100.0, 200.0}) {
        r.RundungVorbereiten(baender(limit), 2, true);
        EXPECT_DOUBLE_EQ(r.RundePreis(true, false, 0.50), 0.95) << limit;
        // From the second step on the step below is taken.
        EXPECT_DOUBLE_EQ(r.RundePreis(true, false, 1.50), 0.95) << limit;
    }
}

TEST(PreisRundung, WithoutTableOrMaskPricesAreOnlyRoundedOrCut) {
    PreisRundung r;
    // Not prepared: plain rounding to two decimals.
    EXPECT_DOUBLE_EQ(r.RundePreis(true, false, 7.236), 7.24);
    r.RundungVorbereiten(baender(), 2, true);
    // The bands are prepared, but either switch alone, here the argument of the call and below
    // that of the preparation, is enough to get plain rounding.
    EXPECT_DOUBLE_EQ(r.RundePreis(false, false, 7.236), 7.24);
    r.RundungVorbereiten(baender(), 2, false);
    EXPECT_DOUBLE_EQ(r.RundePreis(true, false, 7.236), 7.24);
    // A band without divisor or rest cuts the price to the decimals.
    r.RundungVorbereiten({{10.0, std::nullopt, 0.95, 5.0}, {20.0, 1.0, std::nullopt, 5.0}}, 2,
                         true);
    // Cut, not rounded: 7.239 gives 7.23, where the plain rounding above would give 7.24. The
    // second band lacks the rest instead of the divisor and behaves alike.
    EXPECT_DOUBLE_EQ(r.RundePreis(true, false, 7.239), 7.23);
    EXPECT_DOUBLE_EQ(r.RundePreis(true, false, 17.239), 17.23);
    // Three and five decimals scale the units.
    r.RundungVorbereiten({{10.0, 1.0, 0.95, std::nullopt}}, 3, true);
    EXPECT_DOUBLE_EQ(r.RundePreis(true, false, 7.2345), 7.95);
    r.RundungVorbereiten({{10.0, 0.001, 0.0005, std::nullopt}}, 5, true);
    // The point inside the step from 7.234 to 7.235 is 7.2345. With fewer decimals a step of 0.001
    // could not be told apart.
    EXPECT_DOUBLE_EQ(r.RundePreis(true, false, 7.23412), 7.2345);
}

class PreisRundungTabelle : public vx::test::ClientFixture {
protected:
    PreisRundungTabelle() : t(vx::articles::PreisRundungOeffnen(*dm)) {}
    vx::db::Field& f(const char* name) { return t->fieldByName(QString::fromLatin1(name)); }
    // Leaves the new row unsaved, so the caller can post it, check it or cancel it. An argument
    // left empty is stored as an empty value.
    void band(double bis, QVariant teiler, QVariant rest, QVariant limit = {}) {
        t->append();
        f("PreisBis").setValue(bis);
        f("Teiler").setValue(teiler);
        f("RestRundenAuf").setValue(rest);
        f("MaximalAbrungen").setValue(limit);
    }
    std::unique_ptr<vx::db::Table> t;
};

TEST_F(PreisRundungTabelle, TheSharedTableIsCreatedAndFeedsTheRounding) {
    ASSERT_TRUE(t->isOpen());
    EXPECT_EQ(f("PreisBis").displayLabel(), u"bis Preis");
    band(10.0, 1.0, 0.95, 5.0);
    t->post();
    band(100.0, 5.0, 4.90);
    t->post();
    PreisRundung r;
    // Read from the table, the two bands give the same 6.95 and 44.90 as the list does above.
    r.RundungVorbereiten(*t, 2, true);
    EXPECT_DOUBLE_EQ(r.RundePreis(true, false, 7.23), 6.95);
    EXPECT_DOUBLE_EQ(r.RundePreis(true, false, 42.00), 44.90);
}

TEST_F(PreisRundungTabelle, ASecondBandWithTheSameLimitIsRefusedAndStaysInEdit) {
    band(10.0, 1.0, 0.95);
    t->post();
    band(10.0, 2.0, 0.90);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    // The refused save both shows the message and throws. The row stays in insert mode for
    // correction, so it has to be cancelled before the count is taken.
    EXPECT_ANY_THROW(t->post());
    dialogs.verifyAllUsed();
    EXPECT_EQ(t->state(), vx::db::State::Insert);
    t->cancel();
    EXPECT_EQ(t->recordCount(), 1);
}

TEST_F(PreisRundungTabelle, TheSaveChecksRoundAndRefuseInOrder) {
    struct Check {
        QVariant bis, teiler, rest;
        const char* fehler;  // nullptr: accepted
        const char* feld;
    };
    // Equal values are refused as well: a divisor of 5 at a limit of 5, or a rest of 1 at a
    // divisor of 1. A band lacking the divisor or the rest is accepted, matching the rounding,
    // which then only cuts.
    const Check checks[] = {
        {{}, 1.0, 0.5, "\"Preis bis\" muss einen Wert haben!", "PreisBis"},
        {5.0, 5.0, 0.5, "Der \"Teiler\" muss kleiner als der Werte für \"Preis bis\" sein!",
         "Teiler"},
        {5.0, 1.0, 1.0, "\"Rest runden auf\" muss kleiner als der \"Teiler\" sein!",
         "RestRundenAuf"},
        {5.0, 1.0, 1.5, "\"Rest runden auf\" muss kleiner als der \"Teiler\" sein!",
         "RestRundenAuf"},
        {5.0, {}, 0.5, nullptr, nullptr},
        {5.0, 1.0, {}, nullptr, nullptr},
        {5.0, 0.999, 0.994, nullptr, nullptr},
    };
    for (const Check& c : checks) {
        band(0, c.teiler, c.rest);
        // band takes a plain number and cannot pass an empty limit, so the 0 is replaced here
        // before the check.
        f("PreisBis").setValue(c.bis);
        const auto fehler = vx::articles::PreisRundungPruefen(*t, 2);
        if (c.fehler) {
            ASSERT_TRUE(fehler) << c.fehler;
            EXPECT_EQ(fehler->text, QString::fromUtf8(c.fehler));
            EXPECT_EQ(fehler->feld, QLatin1String(c.feld));
        } else {
            EXPECT_FALSE(fehler) << fehler->text.toStdString();
        }
        t->cancel();
    }
    // The divisor and the rest are rounded to the currency's decimals before the check.
    band(5.0, 0.999, 0.994, 12.346);
    // The check changes the open row: 0.999 becomes 1.00, 0.994 becomes 0.99, and the lowering
    // limit is rounded too, from 12.346 to 12.35.
    EXPECT_FALSE(vx::articles::PreisRundungPruefen(*t, 2));
    EXPECT_DOUBLE_EQ(f("Teiler").asFloat(), 1.0);
    EXPECT_DOUBLE_EQ(f("RestRundenAuf").asFloat(), 0.99);
    EXPECT_DOUBLE_EQ(f("MaximalAbrungen").asFloat(), 12.35);
    t->cancel();
}

}  // namespace
