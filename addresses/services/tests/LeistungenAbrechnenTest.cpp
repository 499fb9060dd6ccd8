/*
 * Checks the billing of open services: they turn into the positions of one new invoice, or nothing
 * changes at all. A fake editor creates the invoice head in TBelege and records what billing asks
 * of it, while the services come from the shared service fixture. Each billing test stores
 * services, calls run and compares the open services, the positions and the invoices, which are
 * read through cursors separate from the tables billing works on. The refusal of old invoice dates
 * is checked at the end.
 */
#include "addresses/services/LeistungenAbrechnen.h"
#include "addresses/services/tests/ServiceFixture.h"
#include "core/records/OwnCursor.h"
#include "platform/db/DbError.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using vx::addresses::AbrechnungsWahl;
using vx::addresses::LeistungenAbrechnen;
using vx::test::ScriptedDialogs;
using vx::ui::MessageKind;

// The document editor as far as billing needs it: a plain new invoice numbered from 700.
class FakeEditor final : public vx::addresses::LeistungsRechnungEditor {
public:
    FakeEditor(TDatenModul& dm, int adresse) : dm_(dm), adresse_(adresse) {}
    bool verfuegbar() override { return true; }
    void TakeOverBeleg() override {
        // Counted so that a test can show that no invoice was even begun.
        ++neu;
        vx::db::Table& b = *dm_.TBelege;
        // The head stays in insert state; number and address are written into this same unsaved
        // row by the later calls.
        b.append();
        b.fieldByName(QStringLiteral("GruppeID")).setValue(4);
        b.fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("EUR"));
        b.fieldByName(QStringLiteral("EmpfangsCode")).setValue(3);
    }
    void positionsSchalter(bool an) override { schalter << an; }
    // False means that no number could be had; the row is then left as it is, and the caller has
    // to end the insert.
    bool AssignBelegNummer() override {
        if (!nummerDa)
            return false;
        dm_.TBelege->fieldByName(QStringLiteral("ID")).setValue(700);
        return true;
    }
    void SetBelegAdresse() override {
        dm_.TBelege->fieldByName(QStringLiteral("AdresseID")).setValue(adresse_);
        dm_.TBelege->fieldByName(QStringLiteral("MatchCode")).setValue(QStringLiteral("RECHN"));
    }
    void KalkBelegSumme() override { ++summen; }
    // Notes the number given back and drops the unsaved head.
    void belegVerwerfen(int nummer) override {
        zurueck << nummer;
        dm_.TBelege->cancel();
    }
    void zeigen(int nummer, bool wechsel) override {
        gezeigt << nummer;
        belegWechsel = wechsel;
    }

    bool nummerDa = true;
    int neu = 0;
    int summen = 0;
    // Every switching is kept in order, so the last entry tells in which state billing left the
    // positions.
    QList<bool> schalter;
    QList<int> zurueck;
    QList<int> gezeigt;
    bool belegWechsel = false;

private:
    TDatenModul& dm_;
    int adresse_;
};

class LeistungenAbrechnenTest : public vx::test::ServiceFixture {
protected:
    LeistungenAbrechnenTest() {
        kunde = saveAddress();
        andere = saveAddress();
        editor = std::make_unique<FakeEditor>(*dm, kunde);
    }
    // Bills from the customer's range and returns the invoice number, or 0 when nothing was
    // billed.
    int run(bool nurMarkierte) {
        services->SetServiceRange(kunde);
        return LeistungenAbrechnen(*services, *editor,
                                   AbrechnungsWahl{QDate(2026, 12, 1), nurMarkierte, false});
    }
    // The stored invoices as their numbers.
    QList<int> invoices() {
        // Read through a cursor of its own, since the tests also look at the state and the current
        // row of TBelege, which a walk through it would disturb.
        vx::db::Table& b = vx::core::ownCursor(belege_, *dm->TBelege);
        b.refresh();
        QList<int> out;
        for (b.first(); !b.eof(); b.next())
            out << b.fieldByName(QStringLiteral("ID")).asInteger();
        return out;
    }
    // The positions of invoice 700 as (position, text).
    QList<QPair<int, QString>> positions() {
        vx::db::Table& t = raw();
        t.refresh();
        QList<QPair<int, QString>> out;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("BelegID")).asInteger() == 700)
                out << qMakePair(t.fieldByName(QStringLiteral("ID")).asInteger(),
                                 t.fieldByName(QStringLiteral("Bezeichnung")).asString());
        // Sorted by position, so the result does not depend on the order in which the cursor
        // delivers the rows.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The numbers have gaps, so that copied numbers could not pass for positions counted from 1.
    // Service 10 belongs to the other address and has to stay open in every test.
    void services3(bool secondMarked) {
        for (int id : {4, 7, 9})
            plainService(kunde, id,
                         {{"Bezeichnung", QStringLiteral("L%1").arg(id)},
                          {"Checked", secondMarked && id == 7}});
        plainService(andere, 10);
    }

    int kunde = 0, andere = 0;
    std::unique_ptr<FakeEditor> editor;
    std::unique_ptr<vx::db::Table> belege_;
};

TEST_F(LeistungenAbrechnenTest, AllServicesBecomeThePositionsOfOneInvoiceInTheirOrder) {
    services3(false);
    QList<QList<int>> kopiert;
    services->dateien.kopieren = [&](int alt, int beleg, int pos) {
        kopiert << QList<int>{alt, beleg, pos};
    };
    EXPECT_EQ(run(false), 700);
    // Services 4, 7 and 9 become positions 1, 2 and 3; their order stays, their numbers do not.
    EXPECT_EQ(positions(), (QList<QPair<int, QString>>{{1, "L4"}, {2, "L7"}, {3, "L9"}}));
    EXPECT_EQ(allOpen(), (QList<QPair<int, int>>{{andere, 10}}));
    EXPECT_EQ(invoices(), (QList<int>{700}));
    EXPECT_EQ(dm->TBelege->fieldByName(QStringLiteral("Positionen")).asInteger(), 3);
    EXPECT_EQ(dm->TBelege->fieldByName(QStringLiteral("LetzteID")).asInteger(), 3);
    EXPECT_EQ(editor->summen, 1);
    // Each call names the old service number, the invoice and the new position, so files follow
    // their service from 7 to position 2 of 700.
    EXPECT_EQ(kopiert, (QList<QList<int>>{{4, 700, 1}, {7, 700, 2}, {9, 700, 3}}));
    EXPECT_EQ(editor->gezeigt, (QList<int>{700}));
    EXPECT_EQ(editor->schalter.last(), true);
    vx::db::Table& t = raw();
    ASSERT_TRUE(t.locate(QStringLiteral("BelegGruppeID;BelegID;ID"), {4, 700, 2}));
    // The barcode equals the position. MatchCode and EmpfangsCode come from the invoice head, the
    // date from the choice given to the billing.
    EXPECT_EQ(t.fieldByName(QStringLiteral("Barcode")).asInteger(), 2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("MatchCode")).asString(), QStringLiteral("RECHN"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("EmpfangsCode")).asInteger(), 3);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Belegdatum")).asDate(), QDate(2026, 12, 1));
}

TEST_F(LeistungenAbrechnenTest, BillingOnlyTheMarkedLeavesTheOthersOpenWithTheirNumbers) {
    services3(true);
    EXPECT_EQ(run(true), 700);
    EXPECT_EQ(positions(), (QList<QPair<int, QString>>{{1, "L7"}}));
    EXPECT_EQ(allOpen(), (QList<QPair<int, int>>{{kunde, 4}, {kunde, 9}, {andere, 10}}));
    vx::db::Table& t = raw();
    ASSERT_TRUE(t.locate(QStringLiteral("BelegGruppeID;BelegID;ID"), {4, 700, 1}));
    // The mark served only to choose the service and is not carried into the invoice.
    EXPECT_FALSE(t.fieldByName(QStringLiteral("Checked")).asBoolean());
}

TEST_F(LeistungenAbrechnenTest, WithNoneMarkedNothingIsStarted) {
    services3(false);
    ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben keine Leistung markiert!"));
    EXPECT_EQ(run(true), 0);
    // The check for marks comes before the editor is asked for anything, so there is no head to
    // discard.
    EXPECT_EQ(editor->neu, 0);
}

TEST_F(LeistungenAbrechnenTest, AFailureAtTheThirdServiceLeavesAllOpenAndGivesTheNumberBack) {
    services3(false);
    int saves = 0;
    view().beforePost.add(
        QStringLiteral("test.fail"), vx::db::RulePhase::Check, [&saves](vx::db::Table&) {
            // Two services have already been saved when the third fails; they must become open
            // again under their old numbers.
            if (++saves == 3)
                throw vx::db::DbError(vx::db::ErrorCode::RecordLocked, QStringLiteral("gesperrt"));
        });
    bool kopiert = false;
    services->dateien.kopieren = [&](int, int, int) { kopiert = true; };
    ScriptedDialogs dialogs;
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("gesperrt")));
    EXPECT_EQ(run(false), 0);
    view().beforePost.remove(QStringLiteral("test.fail"));
    EXPECT_EQ(allOpen(),
              (QList<QPair<int, int>>{{kunde, 4}, {kunde, 7}, {kunde, 9}, {andere, 10}}));
    EXPECT_TRUE(positions().isEmpty());
    EXPECT_TRUE(invoices().isEmpty());
    EXPECT_EQ(editor->zurueck, (QList<int>{700}));
    EXPECT_TRUE(editor->gezeigt.isEmpty());
    // Files are copied only after the whole billing succeeded, because a copy would not be undone
    // along with the rows.
    EXPECT_FALSE(kopiert);
    EXPECT_EQ(dm->TBelege->state(), vx::db::State::Browse);
    // The positions are switched on again after a failure too; otherwise the editor would stay
    // switched off.
    EXPECT_EQ(editor->schalter.last(), true);
    EXPECT_EQ(marks(), (QList<bool>{false, false, false}));
}

TEST_F(LeistungenAbrechnenTest, WithoutANumberTheInvoiceIsCancelledAndTheServicesStayOpen) {
    services3(false);
    editor->nummerDa = false;
    EXPECT_EQ(run(false), 0);
    // The fake drops its head only in belegVerwerfen, which is not called here as there is no
    // number to give back. Billing has therefore cancelled the insert itself.
    EXPECT_EQ(dm->TBelege->state(), vx::db::State::Browse);
    EXPECT_TRUE(invoices().isEmpty());
    EXPECT_EQ(allOpen().size(), 4);
    EXPECT_TRUE(editor->zurueck.isEmpty());
}

TEST(Rechnungsdatum, IsRefusedFromAThousandDaysBackOn) {
    // The day is passed in, so the result does not depend on the clock. 999 days back still pass
    // and 1000 do not; a date in the future is accepted, an invalid one is not.
    const QDate heute(2026, 12, 17);
    EXPECT_TRUE(vx::addresses::rechnungsdatumGueltig(heute.addDays(-999), heute));
    EXPECT_FALSE(vx::addresses::rechnungsdatumGueltig(heute.addDays(-1000), heute));
    EXPECT_TRUE(vx::addresses::rechnungsdatumGueltig(heute.addYears(3), heute));
    EXPECT_FALSE(vx::addresses::rechnungsdatumGueltig(QDate(), heute));
}

}  // namespace
