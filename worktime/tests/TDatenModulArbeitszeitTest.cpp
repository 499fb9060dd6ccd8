/*
 * Drives the worktime data module through its tables and callbacks and checks the records it
 * writes, the edits it refuses and the messages it shows. Most tests fill the tables with seed(),
 * put TArbeitszeiten on employee 1 with onEmployee1(), edit records or run CalcAbrechnung, and
 * compare rows(), the stored records as text. Expected messages are queued on dialogs before the
 * action that brings them up. Callbacks such as buchenDialog and the formular hooks take the place
 * of windows, and several refer to locals of the test.
 */
#include "worktime/TDatenModulArbeitszeit.h"

#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeRuns.h"
#include "worktime/tests/SettleFixture.h"
#include "worktime/tests/WorktimeModuleFixture.h"

#include <gtest/gtest.h>

namespace vx::worktime::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// No seed() runs here, so the FT code has to be in the table once the fixture has opened it.
TEST_F(WorktimeModule, OpensItsTablesInTheEmployeeFolderWithTheHolidayCode) {
    for (db::Table* t : {&az->TArbeitszeiten, &az->TBenutzerAZ, &az->TAZZeiten, &az->TAZRundung,
                         &az->TAZMeldeCode, &az->TAZGrenzen, &az->TAZZuschlag}) {
        EXPECT_TRUE(t->isOpen()) << qPrintable(t->objectName());
        EXPECT_EQ(t->folder(), dm->TBenutzer->folder());
    }
    EXPECT_EQ(az->EingabeModus, 0);
    EXPECT_FALSE(az->NeuBerechnenAb.isValid());
    EXPECT_FALSE(az->LetzteAbrechnung.isValid());
    ASSERT_TRUE(az->TAZMeldeCode.findKey({QStringLiteral("FT")}));
    EXPECT_EQ(az->TAZMeldeCode.fieldByName("Verrechnung").asInteger(), 4);
    // The refusal has two halves: the message, which must be queued before the call, and
    // db::Aborted. The record has to survive both.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Dieser Eintrag darf nicht gelöscht werden!"));
    EXPECT_THROW(az->TAZMeldeCode.deleteRecord(), db::Aborted);
    EXPECT_TRUE(az->TAZMeldeCode.findKey({QStringLiteral("FT")}));
    az->CloseTables();
    EXPECT_FALSE(az->TArbeitszeiten.isOpen());
}

// Protections against the last settlement on 31.01.2024.
TEST_F(WorktimeModule, RecordsUpToTheLastSettlementAreProtected) {
    SettleInput in = ModelSet();
    // The settlement day holds a work record (kind 4) and the settlement itself (kind 9), because
    // the two are refused with different texts.
    in.records = {rec(QDate(2024, 1, 31), "4", hms(8, 0), hms(16, 0)),
                  rec(QDate(2024, 1, 31), "9", std::nullopt, -100)};
    seed(in);
    az->LetzteAbrechnung = QDate(2024, 1, 31);
    az->EingabeModus = 2;
    // newOn sets no MeldeArt, so the kind of a new record comes from this callback where the
    // module asks for one.
    az->meldeArtWaehlen = [] { return std::optional(QStringLiteral("4")); };
    onEmployee1();
    db::Table& t = az->TArbeitszeiten;
    const QString before = QStringLiteral("Daten vor der letzten Abrechnung nicht änderbar!");

    // Each act is tried twice, with AbrechnungLaeuft off and then on. The refusal applies to the
    // first try only; while booking, all the cases must pass.
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* refusal;  // empty: passes
    };
    // Any record of the kind will do: those added by the cases are dated on or before 31.01. too,
    // so the same protection covers them.
    const auto goTo = [&](const char* kind) {
        t.refresh();
        ASSERT_TRUE(t.locate(QStringLiteral("MeldeArt"), {QString::fromLatin1(kind)}));
    };
    // The hour is shared and moves on with each record, so new records don't overlap: the first
    // runs from 9:00 to 10:00, the next starts at 10:00.
    int hour = 9;
    const auto newOn = [&](const QDate& d) {
        return [&, d] {
            t.insert();
            t.fieldByName("Datum").setAsDate(d);
            t.fieldByName("ZeitVon").setAsInteger(hms(hour, 0));
            t.fieldByName("ZeitBis").setAsInteger(hms(++hour, 0));
            t.post();
        };
    };
    // The settlement day is treated in two ways: a new record dated 31.01. passes while one dated
    // 30.01. is refused, yet records already there on 31.01. can be neither edited nor deleted.
    const Case cases[] = {
        {"new on the settlement day", newOn(QDate(2024, 1, 31)), ""},
        {"new before it", newOn(QDate(2024, 1, 30)),
         "Daten vor der letzten Abrechnung 31.01.2024 nicht änderbar!"},
        {"edit a record of the day",
         [&] {
             goTo("4");
             t.edit();
         },
         "x"},
        {"delete a record of the day",
         [&] {
             goTo("4");
             t.deleteRecord();
         },
         "x"},
        {"edit the settlement",
         [&] {
             goTo("9");
             t.edit();
         },
         "Der Abrechnungssatz kann nicht geändert werden!"},
    };
    for (bool running : {false, true}) {
        az->AbrechnungLaeuft = running;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (running ? " while booking" : ""));
            // "x" stands for the text in `before`, shared by the two cases on existing work
            // records. An empty text stays empty and means no refusal.
            const QString refusal =
                QString::fromUtf8(c.refusal) == u"x" ? before : QString::fromUtf8(c.refusal);
            if (!running && !refusal.isEmpty()) {
                dialogs.expect(MessageKind::Error, refusal);
                EXPECT_THROW(c.act(), db::Aborted);
            } else {
                c.act();
            }
            // An edit that went through, or a refusal in the middle of an insert, can leave the
            // table outside Browse. Without the cancel the next case would start in a half-done
            // record.
            if (t.state() != db::State::Browse)
                t.cancel();
        }
    }
    // The settlement record itself may go.
    az->AbrechnungLaeuft = false;
    // Deleting the settlement is allowed although its day is protected, and it sets NeuBerechnenAb
    // to the settlement's date.
    goTo("9");
    t.deleteRecord();
    t.refresh();
    EXPECT_FALSE(t.locate(QStringLiteral("MeldeArt"), {QStringLiteral("9")}));
    EXPECT_EQ(az->NeuBerechnenAb, QDate(2024, 1, 31));
}

// Units differ by field: ZeitVon of a work record holds seconds since midnight (7:30 is 27000),
// the fields of a time model hold minutes (24:00 is 1440). For kind 5 the typed 1,5 is stored as
// 3, twice the number.
TEST_F(WorktimeModule, TypedTimesByKindAndModelChecks) {
    seed(ModelSet());
    db::Table& t = az->TArbeitszeiten;
    az->EingabeModus = 0;
    t.insert();
    t.fieldByName("ZeitVon").setText(QStringLiteral("7:30"));
    EXPECT_EQ(t.fieldByName("ZeitVon").asInteger(), 27000);
    EXPECT_EQ(t.fieldByName("ZeitVon").text(), QStringLiteral("7:30:00"));
    // A work record that ends before it starts is refused; an equal end passes.
    t.fieldByName("ZeitBis").setText(QStringLiteral("7:00"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Zeitwert!"));
    // The refused post keeps the record open with its typed values, so only ZeitBis is corrected
    // before the second try.
    EXPECT_THROW(t.post(), db::Aborted);
    t.fieldByName("ZeitBis").setText(QStringLiteral("7:30"));
    t.post();
    EXPECT_EQ(t.fieldByName("Art").asString(), QStringLiteral(" Arbeitszeit"));
    EXPECT_EQ(t.fieldByName("Zeit").asString(), QStringLiteral("7:30 - 7:30"));
    // Datum was not set, so the insert has filled in today. Qt numbers Monday 1 to Sunday 7; the
    // remainder by 7 turns Sunday into 0, its place in a list that begins with Sunday.
    EXPECT_EQ(t.fieldByName("Wochentag").asString(),
              core::WeekdayNames().at(core::Clock::today().dayOfWeek() % 7));
    t.insert();
    // The kind goes in first, because the text typed into ZeitVon is read according to it.
    t.fieldByName("MeldeArt").setAsString(QStringLiteral("5"));
    t.fieldByName("ZeitVon").setText(QStringLiteral("1,5"));
    EXPECT_EQ(t.fieldByName("ZeitVon").asInteger(), 3);
    t.cancel();

    db::Table& z = az->TAZZeiten;
    ASSERT_TRUE(z.findKey({QStringLiteral("VOLL")}));
    z.edit();
    // Here the message comes from setText itself, without an exception, and the field ends up
    // null. 24:00 is still accepted, one minute more is not.
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Zeitwert!"));
    z.fieldByName("SollStunden1").setText(QStringLiteral("24:01"));
    EXPECT_TRUE(z.fieldByName("SollStunden1").isNull());
    z.fieldByName("SollStunden1").setText(QStringLiteral("24:00"));
    EXPECT_EQ(z.fieldByName("SollStunden1").asInteger(), 1440);
    // A valid target again, so that the post below has only the window errors to report.
    z.fieldByName("SollStunden1").setText(QStringLiteral("8:00"));
    // A Monday break outside the window and a Thursday window of no length: both days are told.
    z.fieldByName("GleitZeitBis1").setAsInteger(11 * 60);
    z.fieldByName("Pause1Von1").setAsInteger(11 * 60 + 30);
    z.fieldByName("Pause1Bis1").setAsInteger(12 * 60);
    z.fieldByName("GleitZeitVon4").setAsInteger(20 * 60);
    dialogs
        .expect(MessageKind::Error,
                QStringLiteral("Die 1. Pause für Montag liegt nicht innerhalb der "
                               "Gleitzeit-Grenzen!"))
        .expect(MessageKind::Error,
                QStringLiteral("Die Gleitzeit-Grenzen für Donnerstag definieren keinen Zeitraum!"));
    // One post reports both days, Monday before Thursday: the check does not stop at the first
    // error.
    EXPECT_THROW(z.post(), db::Aborted);
    z.cancel();

    // A contract needs its models.
    az->TBenutzerAZ.insert();
    az->TBenutzerAZ.fieldByName("DatumAb").setAsDate(QDate(2024, 1, 1));
    // This refusal is a db::DbError without a queued message, unlike the db::Aborted of the other
    // checks here.
    EXPECT_THROW(az->TBenutzerAZ.post(), db::DbError);
    az->TBenutzerAZ.cancel();

    db::Table& s = az->TAZZuschlag;
    ASSERT_TRUE(s.findKey({QStringLiteral("ZUS")}));
    s.edit();
    // An empty start does not switch the first period off; the post is refused as an overlap.
    s.fieldByName("ZeitAb1").clear();
    dialogs.expect(MessageKind::Error, QStringLiteral("Die Zeiträume überschneiden sich!"));
    EXPECT_THROW(s.post(), db::Aborted);
    s.cancel();
}

// The limit is checked against the balance stored with yesterday's record, -45 minutes. Today's
// record has no end yet and stored zeros; if it counted, the balance would sit on the limit and no
// warning would be due.
TEST_F(WorktimeModule, FlexitimeWarningFromTheBalanceBeforeToday) {
    SettleInput in = ModelSet();
    const QDate today(2024, 4, 16);
    core::FixedClock clock(today);
    in.records = {rec(today.addDays(-1), "4", hms(8, 0), hms(15, 0)),
                  rec(today, "4", hms(8, 0), std::nullopt)};
    in.stored = {Balances{-45, 0, 0, 0, 0}, {}};
    seed(in);
    az->EingabeModus = 0;
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Sie haben die untere Gleitzeitgrenze von 0 Stunden\r"
                                  "um 45 Minuten unterschritten!"));
    az->CheckFlexitimeLimits();
}

TEST_F(WorktimeModule, RecomputeAndBookingWriteWhatTheWalkGives) {
    const SettleInput in = April2024();
    seed(in);
    onEmployee1();
    ASSERT_TRUE(az->CalcAbrechnung(false, false, april(1), QDate()));
    const QStringList after = rows();
    // The columns follow the list in rows(): kind 4 from 8:00 (28800 s) to 14:00 (50400 s),
    // flexitime 550 minutes, overtime 853 minutes, then the three leave figures.
    EXPECT_TRUE(
        after.contains(QStringLiteral("Arbeitszeiten 1 30.04.2024 4 28800 50400 550 853 "
                                      "24,5 0 3,5")))
        << after.join(u'\n').toStdString();
    // A recompute that went through leaves no date pending.
    EXPECT_FALSE(az->NeuBerechnenAb.isValid());

    az->AbrMonat = 4;
    az->AbrJahr = 2024;
    // The dialog is given the balances before the booking. With the default choice all overtime is
    // booked off: ZeitBis becomes -853, overtime falls from 853 to 0 and flexitime stays at 550.
    az->buchenDialog = [](const QString& who, int g, int u) {
        EXPECT_TRUE(who.startsWith(QStringLiteral("1 - "))) << who.toStdString();
        EXPECT_EQ(g, 550);
        EXPECT_EQ(u, 853);
        return std::optional(BookingChoice{});
    };
    onEmployee1();
    ASSERT_TRUE(az->CalcAbrechnung(true, false, april(1), april(30)));
    EXPECT_TRUE(az->AbrechnungGebucht);
    // ZeitVon is empty in the settlement record, hence the two blanks after the 9.
    EXPECT_TRUE(
        rows().contains(QStringLiteral("Arbeitszeiten 1 30.04.2024 9  -853 550 0 24,5 0 "
                                       "3,5")))
        << rows().join(u'\n').toStdString();
}

// Lets each write of a recompute, and then of a booking, fail in turn. The rows must be unchanged
// after every attempt, so all writes of one run have to stand or fall together.
TEST_F(WorktimeModule, AFailedWriteLeavesEverythingAsBefore) {
    const SettleInput in = April2024();
    seed(in);
    const QStringList before = rows();
    az->AbrMonat = 4;
    az->AbrJahr = 2024;
    az->buchenDialog = [](const QString&, int, int) { return std::optional(BookingChoice{}); };
    // Every record after the opening one gets its balances; a booking adds its record.
    const int writes = int(SettleWalk(in).balances.size());
    ASSERT_EQ(writes, int(in.records.size()) - 1);
    // The triggers stay until the end of the test, so the deletes and the reseeding below pass
    // through them too. They succeed because arm(0) comes first.
    FailingWrite failing(*dm, az->TArbeitszeiten.folder(), QStringLiteral("Arbeitszeiten"));
    for (bool buchen : {false, true}) {
        SCOPED_TRACE(buchen);
        // A booking has one write more than a recompute, so n runs one further to reach the
        // settlement record as well.
        for (int n = 1; n <= writes + (buchen ? 1 : 0); ++n) {
            SCOPED_TRACE(n);
            failing.arm(n);
            onEmployee1();
            dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".+")));
            EXPECT_FALSE(az->CalcAbrechnung(buchen, false, april(1), april(30)));
            EXPECT_TRUE(failing.fired());
            EXPECT_FALSE(az->AbrechnungGebucht);
            // Stops the test at the first difference, since later attempts would start from the
            // wrong rows.
            ASSERT_EQ(rows(), before);
        }
        // The same module must now succeed after all those failures, so a failed run may leave
        // nothing behind in it that disturbs the next.
        failing.arm(0);
        onEmployee1();
        ASSERT_TRUE(az->CalcAbrechnung(buchen, false, april(1), april(30)));
        const QStringList through = rows();
        EXPECT_EQ(through.size(), before.size() + (buchen ? 1 : 0));
        // The retry writes what a run without failures writes.
        vx::test::deleteAllRows(*dm, {&az->TArbeitszeiten});
        seedRecords(in);
        onEmployee1();
        ASSERT_TRUE(az->CalcAbrechnung(buchen, false, april(1), april(30)));
        EXPECT_EQ(rows(), through);
        // Back to the starting rows, as the booking pass is compared with the same `before`.
        vx::test::deleteAllRows(*dm, {&az->TArbeitszeiten});
        seedRecords(in);
        ASSERT_EQ(rows(), before);
    }
}

}  // namespace
}  // namespace vx::worktime::test

namespace vx::worktime::test {
namespace {

// A separate process does the run, so the rows read here are what reached the store and not values
// held in this module. With "-1" the run must fail and change nothing; with "-2" it must get
// through.
TEST_F(WorktimeModule, AChildKilledInsideTheCommitLeavesEverythingAsBefore) {
    const SettleInput in = April2024();
    seed(in);
    const QStringList before = rows();
    vx::test::ProbeRuns child(QStringLiteral(VX_WORKTIME_PROBE));
    for (const char* mode : {"recompute", "book"}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(child.run({program.path(), QStringLiteral("-1"), QString::fromLatin1(mode)}));
        ASSERT_EQ(rows(), before);
        // Follows the broken run without reseeding: the tables have to be usable just as that run
        // left them.
        ASSERT_TRUE(child.run({program.path(), QStringLiteral("-2"), QString::fromLatin1(mode)}))
            << child.output().toStdString();
        const QStringList through = rows();
        EXPECT_EQ(through.size(), before.size() + (QLatin1String(mode) == "book" ? 1 : 0));
        EXPECT_TRUE(
            through.contains(QStringLiteral("Arbeitszeiten 1 30.04.2024 4 28800 50400 550 "
                                            "853 24,5 0 3,5")));
        vx::test::deleteAllRows(*dm, {&az->TArbeitszeiten});
        seedRecords(in);
    }
}

}  // namespace
}  // namespace vx::worktime::test

namespace vx::worktime::test {
namespace {

// The form is told on each call, even if the date stays: the call with 12.04. keeps 10.04. and
// still shows image 59. Image 23 goes with the cleared date.
TEST_F(WorktimeModule, PendingRecomputeKeepsTheEarliestDateAndShowsItOnTheForm) {
    QList<int> images;
    az->formular.exists = [] { return true; };
    az->formular.recalcImage = [&images](int image) { images << image; };
    az->SetRecalcFrom(april(10));
    az->SetRecalcFrom(april(12));
    EXPECT_EQ(az->NeuBerechnenAb, april(10));
    az->SetRecalcFrom(april(3));
    EXPECT_EQ(az->NeuBerechnenAb, april(3));
    // An invalid date clears the pending recompute; it is not compared as an earlier day.
    az->SetRecalcFrom(QDate());
    EXPECT_FALSE(az->NeuBerechnenAb.isValid());
    EXPECT_EQ(images, QList<int>({59, 59, 59, 23}));
    // The hook refers to the local `images`, while az belongs to the fixture and outlives the test
    // body, so the hooks are taken out here.
    az->formular = {};

    core::FixedClock clock(QDateTime(april(16), QTime(7, 30, 15)));
    // 7 * 3600 + 30 * 60 + 15 = 27015. The call also keeps the moment in StempelZeitpunkt, so it
    // has to come before the next check.
    EXPECT_EQ(az->CurrentSecondOfDay(), 27015);
    EXPECT_EQ(az->StempelZeitpunkt, QTime(7, 30, 15));
}

}  // namespace
}  // namespace vx::worktime::test

namespace vx::worktime::test {
namespace {

// Answering No stops only the booking: CalcAbrechnung still returns true and the recomputed
// balances are written.
TEST_F(WorktimeModule, AMissingDayIsToldAndAskedAndNoBooksNothing) {
    SettleInput in = April2024();
    const std::size_t at = lastOfDay(in, april(22));
    // records and stored belong together by index. Both lose the same entry, or the later balances
    // would move to the wrong records.
    in.records.erase(in.records.begin() + at);
    in.stored.erase(in.stored.begin() + at);
    seed(in);
    az->AbrMonat = 4;
    az->AbrJahr = 2024;
    int asked = 0;
    az->buchenDialog = [&asked](const QString&, int, int) {
        ++asked;
        return std::optional(BookingChoice{});
    };
    // No has to come first: it leaves no settlement behind, so the Yes run starts from an unbooked
    // month and `asked` goes from 0 to 1.
    for (const DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
        dialogs.expect(MessageKind::Error, QStringLiteral("22.04.2024 Datensatz fehlt!"))
            .expect(MessageKind::Confirmation,
                    QString::fromUtf8("Es fehlen Datensätze!\rWollen Sie die Abrechnung dennoch "
                                      "buchen?"),
                    answer);
        onEmployee1();
        ASSERT_TRUE(az->CalcAbrechnung(true, false, april(1), april(30)));
        EXPECT_TRUE(az->DatensaetzeFehlen);
        EXPECT_EQ(az->AbrechnungGebucht, answer == DialogResult::Yes);
        EXPECT_EQ(asked, answer == DialogResult::Yes ? 1 : 0);
        const QStringList written = rows();
        // The missing day leaves flexitime as it was.
        EXPECT_TRUE(
            written.contains(QStringLiteral("Arbeitszeiten 1 23.04.2024 4 25200 50400 550 "
                                            "853 24,5 0 3,5")))
            << written.join(u'\n').toStdString();
        EXPECT_EQ(written.filter(QStringLiteral(" 30.04.2024 9 ")).size(),
                  answer == DialogResult::Yes);
    }
}

}  // namespace
}  // namespace vx::worktime::test

namespace vx::worktime::test {
namespace {

// The hooks note their calls in `seen` in the order they arrive. Each step clears the list first,
// so it holds the calls of that step alone.
TEST_F(WorktimeModule, TheDailyRecordsFormFollowsTheRecordAndItsState) {
    SettleInput in = ModelSet();
    // For kind 2 the two time fields are flags for the breaks: 1 and 0 reach the form as "breaks 1
    // 0".
    in.records = {rec(april(2), "2", 1, 0), rec(april(3), "6", 30, 1)};
    seed(in);
    QStringList seen;
    az->formular.exists = [] { return true; };
    az->formular.editState = [&](bool editing) { seen << (editing ? "edit" : "browse"); };
    az->formular.showDate = [&](const QDate& d) { seen << d.toString(u"dd.MM."); };
    az->formular.adaptToKind = [&](const QString& kind, bool balances) {
        seen << QStringLiteral("kind %1%2").arg(kind, balances ? QStringLiteral(" balances") : "");
    };
    az->formular.setBreakBoxes = [&](bool b1, bool b2) {
        seen << QStringLiteral("breaks %1 %2").arg(b1).arg(b2);
    };
    az->formular.showBookingDirection = [&] { seen << QStringLiteral("direction"); };
    onEmployee1();
    db::Table& t = az->TArbeitszeiten;
    // The newest record first: the flexitime booking of 03.04., then the break record.
    t.first();
    ASSERT_EQ(t.fieldByName("MeldeArt").asString(), QStringLiteral("6"));
    seen.clear();
    t.next();
    EXPECT_EQ(seen, QStringList({"02.04.", "kind 2", "breaks 1 0"}));
    seen.clear();
    t.edit();
    // The form adapts as soon as the kind changes in the open record, before any post. Kind 1
    // shows balances, kind 2 did not.
    t.fieldByName("MeldeArt").setAsString(QStringLiteral("1"));
    EXPECT_TRUE(seen.contains(QStringLiteral("edit")));
    EXPECT_TRUE(seen.contains(QStringLiteral("kind 1 balances")));
    seen.clear();
    t.cancel();
    EXPECT_TRUE(seen.contains(QStringLiteral("browse")));
    // The hooks refer to `seen`, which ends with this body.
    az->formular = {};
}

}  // namespace
}  // namespace vx::worktime::test
