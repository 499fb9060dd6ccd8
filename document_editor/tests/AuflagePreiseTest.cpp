#include "document_editor/AuflagePreise.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::Auflagen;
using vx::beleg::KalkulationsPunkte;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
using Wert = std::optional<double>;

struct RunCase {
    const char* name;
    std::array<Wert, 4> auflage, preis;
    int preiseinheitMenge;
    int n;
    Wert erwartet;  // the price of run n afterwards
    std::optional<KalkulationsPunkte> punkte = std::nullopt;
};

TEST(AuflagePreisRechnen, ExtrapolatesTheRunPriceFromTheRightTwoPoints) {
    const KalkulationsPunkte kalk{1000, 2000, 2.0, 1.6, 1, 7};
    const RunCase cases[] = {
        {"a straight line beyond the points",
         {1000, 2000, 3000, {}},
         {2.0, 1.6, {}, {}},
         0,
         3,
         1.20},
        {"per 100 pieces through the totals",
         {1000, 2000, 3000, {}},
         {2.0, 1.6, {}, {}},
         100,
         3,
         1.47},
        {"equal runs leave the price", {1000, 1000, 3000, {}}, {2.0, 1.6, 9.99, {}}, 0, 3, 9.99},
        {"no run, no price", {1000, 2000, {}, {}}, {2.0, 1.6, {}, {}}, 0, 3, {}},
        {"run 4 above run 2 from runs 2 and 3",
         {1000, 2000, 3000, 4000},
         {2.0, 1.6, 1.0, {}},
         0,
         4,
         0.40},
        {"run 4 below run 2 from runs 1 and 2",
         {1000, 2000, 3000, 500},
         {2.0, 1.6, 1.0, {}},
         0,
         4,
         2.20},
        {"run 4 with an empty Preis3 from runs 1 and 2",
         {1000, 2000, 3000, 4000},
         {2.0, 1.6, {}, {}},
         0,
         4,
         0.80},
        {"run 4 with an empty Auflage3 from runs 1 and 2",
         {1000, 2000, {}, 4000},
         {2.0, 1.6, 1.0, {}},
         0,
         4,
         0.80},
        {"run 1 from the calculation's points", {1500, {}, {}, {}}, {}, 0, 1, 1.80, kalk},
        {"run 2 without a calculation rests", {1000, 1500, {}, {}}, {2.0, 5.0, {}, {}}, 0, 2, 5.0},
    };
    for (const RunCase& c : cases) {
        Auflagen a;
        a.auflage = c.auflage;
        a.preis = c.preis;
        a.preiseinheitMenge = c.preiseinheitMenge;
        vx::beleg::AuflagePreisRechnen(a, c.n, c.punkte, 2);
        const Wert p = a.preis.at(c.n - 1);
        ASSERT_EQ(p.has_value(), c.erwartet.has_value()) << c.name;
        if (p) {
            EXPECT_NEAR(*p, *c.erwartet, 1e-9) << c.name;
        }
    }
}

// An offer position with three runs, two of them priced.
class AuflagePreiseTest : public vx::test::BelegFixture {
protected:
    AuflagePreiseTest() : preise(*dm->TBelegPositionen) {
        beleg();
        position(1, {{"Auflage1", 1000.0},
                     {"Auflage2", 2000.0},
                     {"Preis1", 2.0},
                     {"Preis2", 1.6},
                     {"Auflage3", 3000.0},
                     {"Preis3", 1.5}});
        belege().post();
        t().refresh();
        EXPECT_TRUE(t().locate("BelegGruppeID;BelegID;ID", {4, nr, 1}));
    }
    vx::db::Table& t() { return *dm->TBelegPositionen; }
    double preis(int n) {
        return t().fieldByName(QStringLiteral("Preis") + QString::number(n)).asFloat();
    }

    vx::beleg::AuflagePreise preise;
};

TEST_F(AuflagePreiseTest, LeavingAnUnchangedRunAsksNothingAndKeepsThePrice) {
    preise.EditAuflageEnter(3000);
    preise.EditAuflageExit(3, 3000, 2);
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(preis(3), 1.5);
}

TEST_F(AuflagePreiseTest, AChangedRunWithAPriceAsksFirst) {
    preise.EditAuflageEnter(2500);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Preis hochrechnen ?"),
                   DialogResult::No);
    preise.EditAuflageExit(3, 3000, 2);
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(preis(3), 1.5) << "No keeps the price";

    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Preis hochrechnen ?"),
                   DialogResult::Yes);
    preise.EditAuflageExit(3, 3000, 2);
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(preis(3), 1.2);
}

TEST_F(AuflagePreiseTest, RunsOneAndTwoRestWithoutTheCalculationOrOutsideAnOffer) {
    preise.EditAuflageEnter(1000);
    preise.EditAuflageExit(1, 1500, 2);
    EXPECT_DOUBLE_EQ(preis(1), 2.0) << "no calculation";
    preise.kalkulationsPunkte = [this] {
        return KalkulationsPunkte{
            500, 3000, 3.0, 1.0, nr, t().fieldByName(QStringLiteral("Barcode")).asInteger()};
    };
    preise.EditAuflageExit(1, 1500, 2);
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(preis(1), 2.0) << "an invoice's runs are not calculated";
}

}  // namespace
