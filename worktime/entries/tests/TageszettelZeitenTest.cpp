/*
 * Tests the day sheet, where a row saved through the entry rules also raises the production stage
 * of its order position. The fixture connects a TageszettelZeiten to the rules through the hooks
 * in regeln->tageszettel, so posting the table in zeile runs CheckTimeRow. The tests then compare
 * the entries table with the position's stage, for saved rows, refused rows, failing writes and a
 * child process killed in the middle of a save.
 */
#include "worktime/entries/TageszettelZeiten.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeRuns.h"
#include "worktime/entries/tests/ZeiterfassungFixture.h"
#include "worktime/tests/WorktimeModuleFixture.h"

#include <gtest/gtest.h>

namespace vx::worktime::test {
namespace {

using ui::MessageKind;

// A Friday, the working day before the Monday that the first expectation below starts from.
const QDate kBlattTag(2024, 4, 12);

// From Monday the 15th the weekend is skipped back to Friday the 12th. From Sunday the 14th the
// result is Saturday the 13th, so a Saturday is not skipped in general.
TEST(TageszettelTest, ANewSheetStartsOnThePreviousWorkingDay) {
    EXPECT_EQ(VorherigerArbeitstag(QDate(2024, 4, 15)), QDate(2024, 4, 12));
    EXPECT_EQ(VorherigerArbeitstag(QDate(2024, 4, 16)), QDate(2024, 4, 15));
    EXPECT_EQ(VorherigerArbeitstag(QDate(2024, 4, 14)), QDate(2024, 4, 13));
}

// The sheet of employee 1 on 12.04.2024, order 1042 with position 3 at stage 2, cost centre 10
// at stage 3 with work process 1 at stage 5.
class TageszettelZeilen : public ZeiterfassungFixture {
protected:
    // The work process switch goes to the base constructor because the rules are already installed
    // when this body runs.
    TageszettelZeilen() : ZeiterfassungFixture("ArbVorgaenge=1\n"), modules(*dm) {
        modules.CheckDM(core::OptionalModule::Arbeitsvorgang);
        // Comes after CheckDM, since the module pointer is used here without a test for null.
        kostAvg =
            modules.module(core::OptionalModule::Arbeitsvorgang)->table(QStringLiteral("KostAvg"));
        regeln->arbeitsvorgaenge.kostAvg = [this] { return kostAvg; };
        vx::test::addPlain(*dm->TKostenstellen,
                           {{"ID", 10}, {"Satz", 45.0}, {"ProduktionsStufe", 3}});
        vx::test::addPlain(*kostAvg, {{"KostenstelleID", 10},
                                      {"ArbeitsvorgangID", 1},
                                      {"BetragZeit", 1},
                                      {"ProduktionsStufe", 5}});
        vx::test::addPlain(*dm->TBelegPosSumme, {{"BelegGruppeID", 2},
                                                 {"BelegID", 1042},
                                                 {"ID", 3},
                                                 {"ID2", 0},
                                                 {"Barcode", 77},
                                                 {"ProduktionsStufe", 2}});
        // Employee and date are set on the sheet and not on the rows; zeile leaves both fields
        // out.
        zeiten = std::make_unique<TageszettelZeiten>(*regeln, *dm->TBelegPosSumme);
        zeiten->benutzer = 1;
        zeiten->datum = kBlattTag;
        regeln->tageszettel.shown = [] { return true; };
        regeln->tageszettel.checkTimeRow = [this] { return zeiten->CheckTimeRow(); };
    }
    // The hooks call into zeiten, while the rules live on until the base destructor. They are
    // emptied first so that no hook is left pointing at a destroyed object.
    ~TageszettelZeilen() override {
        regeln->tageszettel = {};
        zeiten.reset();
    }
    // A row of one hour on position 3 at cost centre 10, saved through the rules.
    void zeile(std::optional<int> arbeitsvorgang = {}, int position = 3,
               std::optional<int> kostenstelle = 10) {
        // Employee, date and start are not set here, so they have to come from the sheet. ZeitBis
        // carries the duration of one hour, not a time of day.
        db::Table& t = *dm->TZeiterfassung;
        t.append();
        t.fieldByName("BelegID").setValue(1042);
        t.fieldByName("BelegPosID").setValue(position);
        // Without a value the field is not touched at all, which gives the refusal test its row
        // without a cost centre.
        if (kostenstelle)
            t.fieldByName("KostenstelleID").setValue(*kostenstelle);
        if (arbeitsvorgang)
            t.fieldByName("ArbeitsvorgangID").setValue(*arbeitsvorgang);
        t.fieldByName("ZeitBis").setValue(QTime(1, 0));
        t.post();
    }
    int stufe() {
        // An empty lookup result ends as 0 through value(0), so a missing position reads as stage
        // 0.
        return dm->TBelegPosSumme
            ->lookup(QStringLiteral("BelegGruppeID;BelegID;ID"), {2, 1042, 3},
                     QStringLiteral("ProduktionsStufe"))
            .value(0)
            .toInt();
    }
    void setzeStufe(int s) {
        // ASSERT_TRUE leaves only this helper; the calling test records the failure and goes on.
        ASSERT_TRUE(
            vx::test::changePlain(*dm->TBelegPosSumme, "Barcode", 77, {{"ProduktionsStufe", s}}));
        // Makes the open table take up the stage just written, so that the next raise starts from
        // it.
        dm->TBelegPosSumme->refresh();
    }

    core::OptionalModules modules;
    db::Table* kostAvg = nullptr;
    std::unique_ptr<TageszettelZeiten> zeiten;
};

// Three rows of one day need different starts, because employee, date and start form the key. They
// get 1, 2 and 3 milliseconds past midnight, and the scanned entry keeps 08:00.
TEST_F(TageszettelZeilen, RowsOfADayTakeTheNextMillisecondAndScannedTimesKeepTheirStart) {
    schreibe(Eintrag(QTime(8, 0)).am(kBlattTag).bis(QTime(9, 0)));
    for (int i = 0; i < 3; ++i)
        zeile();
    db::Table& t = *dm->TZeiterfassung;
    t.refresh();
    QStringList starts;
    t.setRange({1, kBlattTag}, {1, kBlattTag});
    // Status 188 is the 128 of a day-sheet row plus the 60 that a new entry gets from the rules.
    // The barcode 77 is that of the position; the scanned row has none.
    for (t.first(); !t.eof(); t.next())
        starts << t.fieldByName("ZeitVon").asTime().toString("hh:mm:ss.zzz") + u' ' +
                      t.fieldByName("Status").asString() + u' ' +
                      t.fieldByName("Barcode").asString();
    t.cancelRange();
    EXPECT_EQ(starts, QStringList({"00:00:00.001 188 77", "00:00:00.002 188 77",
                                   "00:00:00.003 188 77", "08:00:00.000 0 "}));
}

// The work process goes before the cost centre: stage 2 becomes 3 without a process and 5 with
// process 1. A position already at 6 stays there, as a row raises the stage but does not lower it.
TEST_F(TageszettelZeilen, ARowRaisesThePositionToTheStageOfItsCostCentreOrWorkProcess) {
    const struct {
        int vorher;
        std::optional<int> arbeitsvorgang;
        int nachher;
    } cases[] = {{2, std::nullopt, 3}, {2, 1, 5}, {6, 1, 6}};
    for (const auto& c : cases) {
        // Set anew for each case, because the row of the case before has raised it.
        setzeStufe(c.vorher);
        zeile(c.arbeitsvorgang);
        EXPECT_EQ(stufe(), c.nachher) << c.vorher;
    }
}

// The cases are a missing cost centre, a work process unknown at its cost centre, an unknown
// position, and modus 2 with an otherwise valid row.
TEST_F(TageszettelZeilen, RefusedRowsStayInTheirInsertAndSaveNothing) {
    const struct {
        std::optional<int> arbeitsvorgang;
        int position;
        std::optional<int> kostenstelle;
        int modus;
        const char* text;
    } cases[] = {
        {std::nullopt, 3, std::nullopt, 1, "Keine Kostenstelle eingetragen!"},
        {4, 3, 10, 1, "Arbeitsvorgang 4 unter Kostenstelle 10 nicht gefunden!"},
        {std::nullopt, 9, 10, 1, "Ungültige Belegnummer oder Position!"},
        {std::nullopt, 3, 10, 2, "Mitarbeiterfelder nachrüsten!"},
    };
    db::Table& t = *dm->TZeiterfassung;
    for (const auto& c : cases) {
        zeiten->modus = c.modus;
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.text));
        EXPECT_THROW(zeile(c.arbeitsvorgang, c.position, c.kostenstelle), db::Aborted) << c.text;
        EXPECT_EQ(t.state(), db::State::Insert);
        // A refused post leaves the table in Insert, and the next case needs to start with its own
        // append.
        t.cancel();
    }
    EXPECT_EQ(rowsOf(t, "BenutzerID", 1), 0);
    EXPECT_EQ(stufe(), 2);
}

// The two failures are not treated alike. A raise that fails is reported and the row is still
// saved; a row that fails takes the raise back with it. Neither path may leave a transaction open.
TEST_F(TageszettelZeilen, AFailedRaiseKeepsTheRowAndAFailedRowUndoesTheRaise) {
    {
        // Lives in its own block so that the failure is gone before the next save.
        FailingWrite failing(*dm, dm->TBelegPosSumme->folder(), QStringLiteral("BelegPositionen"));
        failing.arm(1);
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Fehler beim Setzen der Produktionsstufe im Auftrag!"));
        zeile();
        EXPECT_TRUE(failing.fired());
    }
    EXPECT_EQ(rowsOf(*dm->TZeiterfassung, "BenutzerID", 1), 1);
    EXPECT_EQ(stufe(), 2);
    EXPECT_FALSE(dm->database()->inTransaction());
    {
        FailingWrite failing(*dm, dm->TZeiterfassung->folder(), QStringLiteral("Zeiterfassung"));
        failing.arm(1);
        EXPECT_THROW(zeile(), db::DbError);
        EXPECT_TRUE(failing.fired());
        // The failed row is still in its insert and has to be dropped before zeile can append
        // again.
        dm->TZeiterfassung->cancel();
    }
    EXPECT_EQ(rowsOf(*dm->TZeiterfassung, "BenutzerID", 1), 1);
    EXPECT_EQ(stufe(), 2);
    EXPECT_FALSE(dm->database()->inTransaction());
    // Both written when nothing fails.
    zeile();
    EXPECT_EQ(rowsOf(*dm->TZeiterfassung, "BenutzerID", 1), 2);
    EXPECT_EQ(stufe(), 3);
}

// The child saves the same kind of row in its own process, and the state is read here after each
// kill. Only two states are allowed: no row with stage 2, or the row with stage 3.
TEST_F(TageszettelZeilen, AChildKilledAtAnyWriteLeavesTheRowAndItsRaiseBothOrNeither) {
    vx::test::ProbeRuns child(QStringLiteral(VX_TAGESZETTEL_PROBE));
    const auto state = [this] {
        return vx::test::tableRows(
            *dm, {{dm->TZeiterfassung, {"BenutzerID", "ZeitVon", "ZeitBis", "Status"}},
                  {dm->TBelegPosSumme, {"ID", "ProduktionsStufe"}}});
    };
    vx::test::KilledRuns runs;
    runs.run = [&child, this](int n) { return child.run({program.path(), QString::number(n)}); };
    runs.state = state;
    // Each run must start from the same state, since a run that got through leaves a row and a
    // raised stage.
    runs.reset = [this] {
        vx::test::deleteAllRows(*dm, {dm->TZeiterfassung});
        setzeStufe(2);
    };
    runs.before = state();
    runs.after = runs.before;
    // The state after a full save is derived from the one before: the position's line changes its
    // stage from 2 to 3.
    runs.after.replaceInStrings(QStringLiteral("BelegPositionen 3 2"),
                                QStringLiteral("BelegPositionen 3 3"));
    // Goes in front because the state lists the entries table first. The start reads 00:00:00
    // although the row begins at one millisecond, as this text has whole seconds.
    runs.after.prepend(QStringLiteral("Zeiterfassung 1 00:00:00 01:00:00 188"));
    // Killed at the raise, at the row and inside their one commit.
    EXPECT_EQ(vx::test::eachKillLeavesBeforeOrAfter(20, runs, child), 3);
}

}  // namespace
}  // namespace vx::worktime::test
