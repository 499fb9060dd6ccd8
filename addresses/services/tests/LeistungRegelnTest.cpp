/*
 * Checks the rules for open services: the values computed from one, the number a new one gets, and
 * what saving, swapping, marking, moving and deleting do to the stored rows. Rows are mostly laid
 * down with plainService, past the rules, after which SetServiceRange makes the view show the
 * customer's rows. The tests then act through the service rules and read back the view, or with
 * allOpen the rows of all addresses. Failures are provoked by extra beforePost rules, and an
 * expected message is announced before the step that raises it.
 */
#include "addresses/services/LeistungWerte.h"
#include "addresses/services/tests/ServiceFixture.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DbError.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using vx::addresses::LeistungBerechnen;
using vx::addresses::LeistungEingabe;
using vx::test::ScriptedDialogs;
using vx::ui::MessageKind;

class LeistungRegelnTest : public vx::test::ServiceFixture {
protected:
    // The range is set on kunde, so new services belong to that address unless a test moves them.
    // The second address shows that open numbers run across addresses.
    LeistungRegelnTest() {
        kunde = saveAddress({{"MatchCode", "MUELLER"}});
        andere = saveAddress({{"MatchCode", "BERGER"}});
        services->SetServiceRange(kunde);
    }
    int kunde = 0;
    int andere = 0;
};

// The first five values go into the stored row, the last four are expected back. An empty optional
// is stored as null, which differs from a multiplier of 0.
struct ValueCase {
    double menge;
    std::optional<double> mult;
    bool jn;
    double ep;
    std::optional<double> rabatt;
    double gesamtMenge, epNetto, gesamtPreis, rabattPreis;
};

// The shown values of a service, computed from the stored fields with two decimals.
TEST_F(LeistungRegelnTest, ShowsQuantityPricesAndDiscountOfAService) {
    // The first row gives 2 x 3 = 6 pieces at 10, so 60. A multiplier of 0 or 0.0005 counts as
    // none, and with the flag off a 3 is ignored. In the last row 9.99 less 12.5 % is 8.74125,
    // rounded to 8.74; three of them cost 26.22 instead of 29.97, a discount of -3.75.
    const ValueCase cases[] = {
        {2, 3, true, 10, std::nullopt, 6, 10, 60, 0},
        {2, 0, true, 10, std::nullopt, 2, 10, 20, 0},
        {2, 3, false, 10, 10, 2, 9, 18, -2},
        {1.5, 0.0005, true, 4, std::nullopt, 1.5, 4, 6, 0},
        {3, 1, true, 9.99, 12.5, 3, 8.74, 26.22, -3.75},
    };
    int id = 100;
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menge << " x " << c.ep);
        plainService(kunde, ++id,
                     {{"Menge", c.menge},
                      {"Multiplikator", c.mult ? QVariant(*c.mult) : QVariant()},
                      {"MultiplikatorJN", c.jn},
                      {"EinzelPreis", c.ep},
                      {"Rabatt", c.rabatt ? QVariant(*c.rabatt) : QVariant()}});
        // The row was written past the view, so the range is set anew. Its number is the highest
        // so far, which is why last() finds it; the ASSERT stops the test before an older row is
        // compared.
        services->SetServiceRange(kunde);
        view().last();
        ASSERT_EQ(v("ID").asInteger(), id);
        EXPECT_DOUBLE_EQ(v("GesamtMenge").asFloat(), c.gesamtMenge);
        EXPECT_DOUBLE_EQ(v("EinzelpreisNetto").asFloat(), c.epNetto);
        EXPECT_DOUBLE_EQ(v("GesamtPreis").asFloat(), c.gesamtPreis);
        // A difference such as 26.22 - 29.97 need not be exactly -3.75 in binary, hence the
        // tolerance.
        EXPECT_NEAR(v("RabattPreis").asFloat(), c.rabattPreis, 1e-9);
    }
}

TEST(LeistungWerte, PurchaseValuesAndTheEditionWithoutMultiplier) {
    LeistungEingabe e;
    e.menge = 4;
    e.multiplikator = 2;
    e.multiplikatorJN = true;
    e.einzelPreis = 10;
    e.einkaufspreis = 7.77;
    e.ekRabatt = 10;
    // The net purchase price is rounded before it is multiplied: 7.77 less 10 % is 6.993, so 6.99,
    // and 8 pieces make 55.92. Rounding only the sum would give 55.94. The proceeds are 8 x 10 =
    // 80 less that sum.
    auto b = LeistungBerechnen(e, {});
    EXPECT_DOUBLE_EQ(b.ekNetto, 6.99);
    EXPECT_DOUBLE_EQ(b.summeEK, 55.92);
    EXPECT_DOUBLE_EQ(b.erloes, 80 - 55.92);
    e.ekRabatt.reset();
    EXPECT_DOUBLE_EQ(LeistungBerechnen(e, {}).ekNetto, 7.77);
    // With this switch the multiplier is ignored although its own flag is still on, so 4 stays 4.
    e.sorvanta = true;
    EXPECT_DOUBLE_EQ(LeistungBerechnen(e, {}).gesamtMenge, 4);
}

// Open services of all addresses share one sequence; document positions do not count.
TEST_F(LeistungRegelnTest, ANewServiceTakesTheHighestOpenNumberOfAnyAddressPlusOne) {
    EXPECT_EQ(newService(), 1);
    plainService(andere, 57);
    // Neither row may count: 400 is a position of document 12, and 900 lies in another group in
    // spite of its BelegID -1. Only group 4 together with BelegID -1 makes an open service, so 57
    // stays the highest.
    vx::test::addPlain(*dm->TBelegPositionen,
                       {{"BelegGruppeID", 4}, {"BelegID", 12}, {"ID", 400}, {"AdresseID", kunde}});
    vx::test::addPlain(*dm->TBelegPositionen,
                       {{"BelegGruppeID", 5}, {"BelegID", -1}, {"ID", 900}, {"AdresseID", kunde}});
    EXPECT_EQ(newService(), 58);
    EXPECT_EQ(numbers(), (QList<int>{1, 58}));
    EXPECT_EQ(column("MatchCode"), (QStringList{"MUELLER", "MUELLER"}));
}

// A save that fails after its number was read is tried once more with the next number.
TEST_F(LeistungRegelnTest, AFailedNewSaveIsRetriedOnceWithTheNextNumber) {
    plainService(andere, 57);
    int failures = 1;
    view().beforePost.add(
        QStringLiteral("test.clash"), vx::db::RulePhase::After, [&failures](vx::db::Table&) {
            if (failures-- > 0)
                throw vx::db::DbError(vx::db::ErrorCode::KeyViolation, QStringLiteral("doppelt"));
        });
    // The first attempt takes 58 and is refused, the retry takes 59. Number 58 stays unused.
    EXPECT_EQ(newService(), 59);
    // Two failures use up both attempts. The message appears, the number is emptied again and the
    // row stays in insert state, so the input is not lost.
    failures = 2;
    ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fehler beim Speichern der Leistung!\rVersuchen Sie es erneut."));
    EXPECT_EQ(newService(), 0);
    EXPECT_TRUE(v("ID").isNull());
    EXPECT_EQ(view().state(), vx::db::State::Insert);
    view().cancel();
    // The rule refers to a local counter and must be gone before the test body ends.
    view().beforePost.remove(QStringLiteral("test.clash"));
    EXPECT_EQ(allOpen(), (QList<QPair<int, int>>{{kunde, 59}, {andere, 57}}));
}

TEST_F(LeistungRegelnTest, NewServicesStartWithTheirDefaultsAndTheRememberedDate) {
    services->gemerktesDatum = QDate(2026, 3, 2);
    view().append();
    EXPECT_EQ(v("BelegGruppeID").asInteger(), 4);
    EXPECT_EQ(v("BelegID").asInteger(), -1);
    EXPECT_EQ(v("Bestellen").asInteger(), 1);
    EXPECT_EQ(v("AktionInfo").asString(), QStringLiteral(" "));
    EXPECT_TRUE(v("RabattFaehig").asBoolean());
    EXPECT_FALSE(v("Checked").asBoolean());
    EXPECT_EQ(v("FixDatum").asDate(), QDate(2026, 3, 2));
    EXPECT_EQ(v("AdresseID").asInteger(), kunde);
    // The number is not given at append but at the save, so a cancelled entry uses none.
    EXPECT_TRUE(v("ID").isNull());
    EXPECT_FALSE(v("ErfasstDatum").isNull());
    view().cancel();
}

TEST_F(LeistungRegelnTest, TheSaveRoundsClearsAZeroDiscountAndDropsTheMultiplierOfBatches) {
    const int id = newService({{"Menge", 1.005},
                               {"Multiplikator", QVariant()},
                               {"Rabatt", 0.001},
                               {"EinzelPreis", 2.349},
                               {"Gewicht", 1.23456},
                               {"MultiplikatorJN", true},
                               {"ArtikelTyp", 9}});
    ASSERT_EQ(id, 1);
    // A missing multiplier becomes 1, and a discount of 0.001 becomes null, not 0. Prices follow
    // the client's two decimals, while the weight keeps three: 1.23456 becomes 1.235.
    EXPECT_DOUBLE_EQ(v("Multiplikator").asFloat(), 1.0);
    EXPECT_TRUE(v("Rabatt").isNull());
    EXPECT_DOUBLE_EQ(v("EinzelPreis").asFloat(), 2.35);
    EXPECT_DOUBLE_EQ(v("Gewicht").asFloat(), 1.235);
    EXPECT_FALSE(v("MultiplikatorJN").asBoolean());
    EXPECT_DOUBLE_EQ(v("EinzelpreisNetto").asFloat(), 2.35);
    // The same flag survives with ArtikelTyp 1, so it is the type 9 above that switches it off.
    ASSERT_EQ(newService({{"MultiplikatorJN", true}, {"ArtikelTyp", 1}}), 2);
    EXPECT_TRUE(v("MultiplikatorJN").asBoolean());
}

TEST_F(LeistungRegelnTest, ASwapExchangesTheNumbersAndTheLinksFollow) {
    for (int id : {3, 5, 8})
        plainService(kunde, id, {{"Bezeichnung", QStringLiteral("L%1").arg(id)}});
    QList<QPair<int, int>> umgehaengt;
    services->dateien.umhaengen = [&](int alt, int neu) { umgehaengt << qMakePair(alt, neu); };
    services->SetServiceRange(kunde);
    // The key is address, group, BelegID and number.
    ASSERT_TRUE(view().findKey({kunde, 4, -1, 5}));
    ASSERT_TRUE(services->LeistungVerschieben(true));
    // The cursor follows the moved service to its new number; a second move would act on the same
    // service.
    EXPECT_EQ(v("ID").asInteger(), 3);
    EXPECT_EQ(v("Bezeichnung").asString(), QStringLiteral("L5"));
    EXPECT_EQ(column("Bezeichnung"), (QStringList{"L5", "L3", "L8"}));
    // The files of 3 are parked under -1 first. Without that step those of 5 would arrive at 3
    // while the old ones were still there, and the two sets could no longer be told apart.
    EXPECT_EQ(umgehaengt, (QList<QPair<int, int>>{{3, -1}, {5, 3}, {-1, 5}}));
    // Down from the last and up from the first change nothing.
    ASSERT_TRUE(view().findKey({kunde, 4, -1, 8}));
    EXPECT_FALSE(services->LeistungVerschieben(false));
    EXPECT_EQ(v("ID").asInteger(), 8);
    view().first();
    EXPECT_FALSE(services->LeistungVerschieben(true));
    EXPECT_EQ(column("Bezeichnung"), (QStringList{"L5", "L3", "L8"}));
}

TEST_F(LeistungRegelnTest, ASwapFailingInItsSecondSaveLeavesBothNumbersAndNoRowMinusOne) {
    for (int id : {1, 2})
        plainService(kunde, id, {{"Bezeichnung", QStringLiteral("L%1").arg(id)}});
    int saves = 0;
    view().beforePost.add(
        QStringLiteral("test.fail"), vx::db::RulePhase::Check, [&saves](vx::db::Table&) {
            // The first save of the swap goes through, so there is already a change to take back
            // when the second one fails.
            if (++saves == 2)
                throw vx::db::DbError(vx::db::ErrorCode::RecordLocked, QStringLiteral("gesperrt"));
        });
    ScriptedDialogs dialogs;
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("gesperrt")));
    services->SetServiceRange(kunde);
    view().last();
    EXPECT_FALSE(services->LeistungVerschieben(true));
    view().beforePost.remove(QStringLiteral("test.fail"));
    EXPECT_EQ(allOpen(), (QList<QPair<int, int>>{{kunde, 1}, {kunde, 2}}));
    // The numbers alone would look the same after a completed swap; only the texts show that each
    // service kept its own.
    EXPECT_EQ(column("Bezeichnung"), (QStringList{"L1", "L2"}));
}

TEST_F(LeistungRegelnTest, MarkAutoMoveAndDeleteActOnTheCurrentService) {
    plainService(kunde, 1);
    plainService(kunde, 2);
    services->SetServiceRange(kunde);
    view().last();
    ASSERT_TRUE(services->LeistungMarkierungWechseln());
    EXPECT_EQ(marks(), (QList<bool>{false, true}));
    // marks() runs the view to its end, so the service has to be found again before the next
    // action.
    ASSERT_TRUE(view().findKey({kunde, 4, -1, 2}));
    EXPECT_EQ(v("Auto").displayText(), QStringLiteral("X"));
    ASSERT_TRUE(services->AutomatischWechseln());
    // Auto follows Bestellen: 1 shows an X, 0 shows nothing.
    EXPECT_EQ(v("Bestellen").asInteger(), 0);
    EXPECT_FALSE(v("Auto").asBoolean());
    EXPECT_EQ(v("Auto").displayText(), QString());
    EXPECT_FALSE(services->LeistungVerlegen(999999));
    // An unknown address is refused above. The service moved here keeps number 2, which is free at
    // the new address because open numbers are shared by all addresses.
    ASSERT_TRUE(services->LeistungVerlegen(andere));
    EXPECT_EQ(numbers(), (QList<int>{1}));
    EXPECT_EQ(allOpen(), (QList<QPair<int, int>>{{kunde, 1}, {andere, 2}}));

    services->dateien.vorhanden = [](int nummer) { return nummer == 1; };
    ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error, QStringLiteral("Zu dieser Leistung sind Dateien "
                                                      "hinterlegt!\rLöschen Sie diese, bevor Sie "
                                                      "die Leistung löschen."));
    view().first();
    EXPECT_FALSE(services->LeistungLoeschen());
    // Without this hook no files are assumed, and the same deletion goes through.
    services->dateien.vorhanden = nullptr;
    EXPECT_TRUE(services->LeistungLoeschen());
    EXPECT_EQ(allOpen(), (QList<QPair<int, int>>{{andere, 2}}));
}

// Read-only status is refused in the rules, whatever window asks.
TEST_F(LeistungRegelnTest, AReadOnlyEmployeeChangesNoService) {
    plainService(kunde, 1);
    services->SetServiceRange(kunde);
    ini->NurLesen = true;
    ScriptedDialogs dialogs;
    // One message belongs to the save, the other to the deletion. The save reports its refusal by
    // its result and leaves the new row to be cancelled, whereas the deletion throws.
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_EQ(newService(), 0);
    view().cancel();
    view().first();
    EXPECT_THROW(services->LeistungLoeschen(), vx::db::Aborted);
    ini->NurLesen = false;
    EXPECT_EQ(allOpen(), (QList<QPair<int, int>>{{kunde, 1}}));
}

}  // namespace
