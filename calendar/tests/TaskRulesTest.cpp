/*
 * Tests the task rules at two levels. The first tests feed tables of cases to plain functions for
 * sort dates, change marks, display columns and links embedded in a description. The others save
 * real rows through several cursors on the task table and read the stored result back, so a rule
 * that works through one cursor only shows up as a failure. They share a fixture that fixes the
 * time, installs the rules and opens a cursor of its own. Current user, hooks and state flags are
 * changed in mid-test, so the order of saves and of clearing the recorded calls matters.
 */
#include "calendar/tasks/InternalLink.h"
#include "calendar/tasks/TaskCalcFields.h"
#include "calendar/tasks/TaskFields.h"
#include "calendar/tasks/TaskRules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <map>

using namespace vx::calendar::tasks;
using vx::db::Table;

namespace {

// With today fixed here, 10 May 2025 counts as past and 1 June as future in the cases below,
// whatever day the tests run.
const QDate kHeute(2025, 5, 20);

TEST(TaskFields, InvertedDateSortsLaterMomentsFirst) {
    const QDateTime today15(kHeute, QTime(15, 0)), today10(kHeute, QTime(10, 0)),
        yesterday(kHeute.addDays(-1), QTime(18, 0));
    // An ascending index reads the smaller value first. 15:00 is five hours later than 10:00, so
    // its inverted value is five hours smaller and comes first.
    EXPECT_LT(InvertedDate(today15), InvertedDate(today10));
    EXPECT_LT(InvertedDate(today10), InvertedDate(yesterday));
    // The latest date minus a day count: day zero gives the latest date itself.
    EXPECT_EQ(InvertedDate({}), QDateTime(vx::core::MaxDate, QTime(0, 0)));
    // Day zero is 30 December 1899, so this date is day 1 and gives the latest date minus one day.
    EXPECT_EQ(InvertedDate(QDateTime(QDate(1899, 12, 31), QTime(0, 0))),
              QDateTime(vx::core::MaxDate.addDays(-1), QTime(0, 0)));
    // The time of day is subtracted too: 6:00 on day zero is 0.25 days, and the latest date minus
    // a quarter day is 18:00 on the day before it.
    EXPECT_EQ(InvertedDate(QDateTime(QDate(1899, 12, 30), QTime(6, 0))),
              QDateTime(vx::core::MaxDate.addDays(-1), QTime(18, 0)));
}

// The marks add up: 1 for a task new to its employee, 2 for the deadline, 4 for the date and 8 for
// the effort. A new task with date and effort but no deadline therefore gets 1 + 4 + 8 = 13.
TEST(TaskFields, UpdateMarksChangesOthersHaveNotSeen) {
    struct Case {
        const char* what;
        UpdateInput in;
        // No value means that the marks are removed, as when the employee saves his own task or
        // the task is done. It differs from keeping the old marks, which the last case expects as
        // 3.
        std::optional<int> bits;
    };
    const QDate d(2025, 6, 1);
    // The last two groups of each input are the task before and after the save, as employee,
    // deadline, date and effort. In the deadline case only the second of these differs, which
    // gives 2. A save under the employee's own number still marks the new date when the system
    // flag is 1.
    const Case cases[] = {
        {"new for another with date and effort", {{}, 1, 0, 1, {}, {2, {}, d, 30}}, 13},
        {"his own", {{13}, 2, 0, 2, {2, {}, d, 30}, {2, {}, d, 30}}, std::nullopt},
        {"deadline changed by another", {{}, 2, 0, 1, {2, {}, d, 30}, {2, d, d, 30}}, 2},
        {"his own made by the system, new date",
         {{}, 2, 1, 2, {2, {}, d, 0}, {2, {}, d.addDays(1), 0}},
         4},
        {"done", {{5}, 8, 0, 1, {2, {}, d, 0}, {3, {}, d, 0}}, std::nullopt},
        {"nothing changed keeps the marks", {{3}, 2, 0, 1, {2, {}, d, 0}, {2, {}, d, 0}}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateBitsOf(c.in), c.bits) << c.what;
}

// The day is passed in as an argument, so these cases don't depend on a clock. 10 December 2026 is
// a Thursday, and the weekday expected behind each date follows from the calendar.
TEST(TaskCalcFields, ShownDateDaysAndReserve) {
    const QDate today(2026, 12, 10);
    struct Case {
        const char* what;
        TaskCalcInput in;
        QString datumGrid, reserve;
        std::optional<int> tage;
    };
    // Days left are counted to the deadline from the later of today and the task's date. For the
    // 14th and a deadline on the 20th that is 6. A task dated the 1st counts from today, the 10th,
    // and gets 10. Without a deadline the reserve column shows the interval, if there is one: 0 is
    // a value of its own (IMo), distinct from no interval, and the sign chooses between IP and IE.
    const Case cases[] = {
        {"a Monday", {1, 2, {2026, 12, 14}, {}, {}, {}}, "14.12.2026  MO", "", std::nullopt},
        {"future with deadline",
         {1, 2, {2026, 12, 14}, {2026, 12, 20}, {}, {}},
         "14.12.2026  MO",
         vx::core::FormatTageAbstand(6, true),
         6},
        {"past with deadline",
         {1, 2, {2026, 12, 1}, {2026, 12, 20}, {}, {}},
         "01.12.2026  DI",
         vx::core::FormatTageAbstand(10, true),
         10},
        {"deadline only",
         {3, 2, {}, {2026, 12, 13}, {}, {}},
         "",
         vx::core::FormatTageAbstand(3, true),
         3},
        {"interval 0", {1, 2, {2026, 12, 14}, {}, {}, 0}, "14.12.2026  MO", "IMo", std::nullopt},
        {"interval 7", {1, 2, {2026, 12, 14}, {}, {}, 7}, "14.12.2026  MO", "IP-7", std::nullopt},
        {"interval -30",
         {1, 2, {2026, 12, 14}, {}, {}, -30},
         "14.12.2026  MO",
         "IE-30",
         std::nullopt},
        {"done at",
         {1, 8, {2026, 12, 1}, {}, QDateTime({2026, 12, 9}, QTime(15, 30)), {}},
         "09.12.2026  MI",
         "",
         std::nullopt},
        {"event occurred",
         {2, 8, {2026, 12, 6}, {}, QDateTime({2026, 12, 9}, QTime(8, 0)), {}},
         "06.12.2026  SO",
         "",
         std::nullopt},
    };
    // A finished task shows the day it was done, the 9th, in place of its planned date, the 1st.
    // An event that occurred keeps its own date, the 6th, although its status was set on the 9th.
    for (const Case& c : cases) {
        const TaskCalcResult r = AufgabeCalcFields(c.in, today, true, 10);
        EXPECT_EQ(r.datumGrid, c.datumGrid) << c.what;
        EXPECT_EQ(r.reserve, c.reserve) << c.what;
        EXPECT_EQ(r.tage, c.tage) << c.what;
    }
    // Index 7 picks the "done at" case by position, so a case inserted before it would change what
    // is checked here.
    const TaskCalcResult done = AufgabeCalcFields(cases[7].in, today, true, 10);
    EXPECT_EQ(done.zeit, QTime(15, 30));
    // The same input with the flag off yields no time at all, rather than midnight.
    EXPECT_EQ(AufgabeCalcFields(cases[7].in, today, false, 10).zeit, std::nullopt);
    EXPECT_EQ(AufgabeCalcFields(cases[0].in, today, true, 10).artIDa, "A");
    EXPECT_EQ(GroupCountText(1), "  1 Aufgabe");
    EXPECT_EQ(GroupCountText(3), "  3 Aufgaben");
    // Zero takes the singular form like one; the plural is expected for 3.
    EXPECT_EQ(GroupCountText(0), "  0 Aufgabe");
}

TEST(InternalLink, KindCaptionAndArgument) {
    struct Case {
        const char* text;
        bool caption;
        QString out;
        InternalLinkKind kind;
    };
    // With the caption asked for, an empty middle part gives the built-in wording of the kind, and
    // for printing that wording includes the argument. Without it the argument comes back, or an
    // empty text when the third part is absent, while the kind is still recognised. The kind
    // letter may be lower case, blanks around the parts are dropped, and the first of several
    // markers wins even when it isn't on the first line.
    const Case cases[] = {
        {"{@}B;;http://x", true, "Link im Browser öffnen", InternalLinkKind::Browser},
        {"{@}b;A;http://x", true, "http://x", InternalLinkKind::Browser},
        {"{@}B;;http://x", false, "http://x", InternalLinkKind::Browser},
        {"{@}R;Start;/opt/p", false, "/opt/p", InternalLinkKind::Program},
        {"{@}R;;/opt/p", true, "Programm Ausführen", InternalLinkKind::Program},
        {"{@}P;;Liste", true, "Drucke Liste", InternalLinkKind::Print},
        {"{@}Q;;x", true, "- unbekannt -", InternalLinkKind::None},
        {"no marker", true, "", InternalLinkKind::None},
        {"{@}B;Cap", false, "", InternalLinkKind::Browser},
        {"erst\r\n {@} B ; Seite ; http://a \r\n{@}R;;/bin/x", false, "http://a",
         InternalLinkKind::Browser},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InternerLinkText(QString::fromUtf8(c.text), c.caption),
                  (InternalLinkText{c.kind, c.out}))
            << c.text;
}

// Gives each test the rules installed on the data module plus a separate cursor on the same table,
// so that saves can be compared between cursors.
class TaskRulesTest : public vx::test::ClientFixture {
protected:
    TaskRulesTest() : clock(QDateTime(kHeute, QTime(15, 0))), rules(*dm) {
        rules.install();
        // Database, folder and name are copied from the module's task table, so both cursors work
        // on the same stored rows. This cursor is created here, and the rules are attached to it
        // explicitly once it is open.
        own = std::make_unique<Table>(tasks().database());
        own->setFolder(tasks().folder());
        own->setTableName(tasks().tableName());
        own->open();
        rules.attachTaskRules(*own);
    }
    // The body runs before the members are destroyed, so the rules and the cursor both still exist
    // when they are separated.
    ~TaskRulesTest() override {
        if (own)
            rules.detach(*own);
    }

    // A new task through `t` (the task view when none), saved; its ID.
    int create(Table& t, vx::test::FieldValues values) {
        // Fields are set in the order listed, and those not listed are left to the table and the
        // rules.
        t.append();
        for (const vx::test::FieldValue& v : values)
            t.fieldByName(v.field).setValue(v.value);
        t.post();
        // The cursor still stands on the saved row after the post, so the ID can be read without a
        // search.
        return t.fieldByName("ID").asInteger();
    }
    Table& tasks() { return *dm->TAufgaben; }
    // Looks the row up by ID through the task view, whichever cursor saved it, so a test checks
    // what was written and not what the saving cursor holds in its buffer.
    QVariant stored(int id, const char* field) {
        return tasks().lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(field)).value(0);
    }

    // Members are built in this order and destroyed in reverse: the fixed time is in place before
    // the rules exist and outlasts them and the cursor.
    vx::core::FixedClock clock;
    TaskRules rules;
    std::unique_ptr<Table> own;
};

// Every cursor that writes tasks derives the same fields.
TEST_F(TaskRulesTest, BeforePostDerivesStatusGroupsAndSortKey) {
    struct Case {
        const char* what;
        vx::test::FieldValues values;
        int status, gruppe, gruppeAW;
        QDateTime index;
    };
    const QDate may10(2025, 5, 10), june1(2025, 6, 1);
    const QDateTime max(vx::core::MaxDate, QTime(0, 0));
    // Open rows are indexed by their date or deadline, and by the latest date when they have
    // neither, which puts them last. Past and cancelled ones use the inverted date: 10 May 2025 is
    // day 45787, so its index is the latest date minus 45787 days. An event takes its status from
    // its date, which turns the given 10 into 50 when there is none. The two group columns differ
    // only for the active follow-up, 2 against 12.
    const Case cases[] = {
        {"event without date", {{"Art", 2}, {"Status", 10}}, 50, 2, 2, max},
        {"event with deadline only",
         {{"Art", 2}, {"Deadline", june1}},
         50,
         2,
         2,
         QDateTime(june1, QTime(0, 0))},
        {"event dated",
         {{"Art", 2}, {"Datum", may10}},
         150,
         8,
         8,
         InvertedDate(QDateTime(may10, QTime(0, 0)))},
        {"follow-up active",
         {{"Art", 3}, {"Status", 10}, {"Datum", june1}},
         10,
         2,
         12,
         QDateTime(june1, QTime(0, 0))},
        {"in preparation", {{"Art", 1}, {"Status", 5}}, 5, 1, 1, max},
        {"cancelled",
         {{"Art", 1}, {"Status", 200}, {"Datum", may10}},
         200,
         9,
         9,
         InvertedDate(QDateTime(may10, QTime(0, 0)))},
    };
    for (Table* t : {&tasks(), own.get()}) {
        for (const Case& c : cases) {
            const int id = create(*t, c.values);
            EXPECT_EQ(stored(id, "Status").toInt(), c.status) << c.what;
            EXPECT_EQ(stored(id, "StatusGruppe").toInt(), c.gruppe) << c.what;
            EXPECT_EQ(stored(id, "StatusGruppeAW").toInt(), c.gruppeAW) << c.what;
            EXPECT_EQ(stored(id, "DeadlineIndex").toDateTime(), c.index) << c.what;
            // The first save numbers the row by its ID, without running the rules twice.
            for (const char* f : {"Position", "AnzeigePos", "GruppePos"})
                EXPECT_EQ(stored(id, f).toInt(), id) << c.what << " " << f;
            // Numbering a new row must not count as a later change, so the change date stays
            // empty.
            EXPECT_TRUE(stored(id, "GeaendertDatum").isNull()) << c.what;
        }
    }
    // An offer follow-up task without employee belongs to nobody (-1).
    const int n = create(tasks(), {{"Art", 4}, {"Status", 10}, {"BenutzerID", QVariant()}});
    EXPECT_EQ(stored(n, "BenutzerID").toInt(), -1);
    // Who entered the task is recorded separately from whom it belongs to, so this is 1 although
    // the task has no employee.
    EXPECT_EQ(stored(n, "ErfasstBenutzerID").toInt(), 1);
}

TEST_F(TaskRulesTest, DoneTodaySortsBeforeDoneYesterday) {
    const int yesterday = create(
        tasks(), {{"Status", 100}, {"StatusDatum", QDateTime(kHeute.addDays(-1), QTime(18, 0))}});
    const int morning =
        create(tasks(), {{"Status", 100}, {"StatusDatum", QDateTime(kHeute, QTime(10, 0))}});
    const int afternoon =
        create(*own, {{"Status", 100}, {"StatusDatum", QDateTime(kHeute, QTime(15, 0))}});
    Table& t = *own;
    t.setIndexName(QStringLiteral("BenutzerIdx"));
    // Both ends of the range are the same, employee 1 and status group 8 (done), so the order
    // within it comes from the rest of the index. The rows were created without an employee and
    // are expected under number 1.
    t.setRange({1, 8}, {1, 8});
    std::vector<int> order;
    for (t.first(); !t.eof(); t.next())
        order.push_back(t.fieldByName("ID").asInteger());
    EXPECT_EQ(order, (std::vector<int>{afternoon, morning, yesterday}));
}

// The marks of unseen changes compare with the stored row, whichever cursor saves.
TEST_F(TaskRulesTest, UpdateMarksFollowWhoSavesThroughEveryCursor) {
    Table* desk = dm->TBenutzerAufgaben;
    for (Table* t : {&tasks(), desk, own.get()}) {
        // The current user is shared by the whole process, so each stage sets who is saving before
        // it posts.
        vx::core::toolsGlobals().CurrentUserID = 1;
        const int id = create(
            tasks(), {{"BenutzerID", 2}, {"Status", 10}, {"Datum", kHeute}, {"DauerSoll", 30}});
        EXPECT_EQ(stored(id, "Update").toInt(), 13);
        // The row was just added through another cursor; the desk is refreshed so that it can find
        // it.
        desk->refresh();
        ASSERT_TRUE(t->locate(QStringLiteral("ID"), {id})) << t->objectName().toStdString();
        // Employee 2 saves his task: he has seen it.
        vx::core::toolsGlobals().CurrentUserID = 2;
        t->edit();
        t->fieldByName("Beschreibung").setValue(QStringLiteral("gelesen"));
        t->post();
        EXPECT_TRUE(stored(id, "Update").isNull()) << t->objectName().toStdString();
        // Employee 1 moves the deadline.
        vx::core::toolsGlobals().CurrentUserID = 1;
        ASSERT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        t->edit();
        t->fieldByName("Deadline").setValue(kHeute.addDays(5));
        t->post();
        // Exactly 2, not 13 + 2 = 15: the employee's own save removed the earlier marks, so only
        // the new deadline is left to be seen.
        EXPECT_EQ(stored(id, "Update").toInt(), 2) << t->objectName().toStdString();
        EXPECT_EQ(stored(id, "GeaendertBenutzerID").toInt(), 1);
    }
}

TEST_F(TaskRulesTest, LinkedProcessesOfTheActiveClientAreRecomputedOnceEach) {
    // Counts calls per process, so a second recomputation of the same process in one save would
    // show as 2. It is cleared before each step to keep the steps apart.
    std::map<int, int> recomputed;
    rules.hooks().processDeadline = [&recomputed](int id) {
        ++recomputed[id];
        return id != 9;
    };
    const int mandant = dm->Mandant.ID;
    const int id = create(tasks(), {{"MandantID", mandant}, {"LinkTable", 100}, {"LinkID", 5}});
    EXPECT_EQ(recomputed, (std::map<int, int>{{5, 1}}));
    // Relinking from process 5 to 7 recomputes the one it left and the one it joined.
    recomputed.clear();
    ASSERT_TRUE(own->locate(QStringLiteral("ID"), {id}));
    own->edit();
    own->fieldByName("LinkID").setValue(7);
    own->post();
    EXPECT_EQ(recomputed, (std::map<int, int>{{5, 1}, {7, 1}}));
    // Another client's process of the same number is not this client's.
    recomputed.clear();
    create(tasks(), {{"MandantID", mandant + 1}, {"LinkTable", 100}, {"LinkID", 5}});
    EXPECT_TRUE(recomputed.empty());
    // Deleting recomputes the process the task belonged to.
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {id}));
    tasks().deleteRecord();
    // The link was changed to 7 through the other cursor, so the deletion has to go by the row as
    // stored and not by the 5 it was created with.
    EXPECT_EQ(recomputed, (std::map<int, int>{{7, 1}}));
    // A bulk save skips it once.
    recomputed.clear();
    // The flag holds for one save and is then back on by itself: of the two saves that follow,
    // only the second recomputes, which leaves a count of 1.
    rules.state().nachbearbeitung = false;
    create(tasks(), {{"MandantID", mandant}, {"LinkTable", 100}, {"LinkID", 5}});
    create(tasks(), {{"MandantID", mandant}, {"LinkTable", 100}, {"LinkID", 5}});
    EXPECT_EQ(recomputed, (std::map<int, int>{{5, 1}}));
}

TEST_F(TaskRulesTest, GroupsAreRecountedWhenATaskMovesOrGoes) {
    // A list rather than a set, so the order of recounts and any repeated one are checked as well.
    std::vector<int> recounted;
    rules.hooks().groupRecount = [&recounted](int g) { recounted.push_back(g); };
    const int a = create(tasks(), {{"Art", 0}, {"GruppeID", 0}});
    const int b = create(tasks(), {{"Art", 0}, {"GruppeID", 0}});
    EXPECT_TRUE(recounted.empty());
    EXPECT_EQ(stored(a, "GruppeID").toInt(), 0);
    // A null would also read as 0 above, so this check is what tells a group row's real 0 from an
    // empty field.
    EXPECT_FALSE(stored(a, "GruppeID").isNull());
    const int task = create(tasks(), {{"GruppeID", a}});
    EXPECT_EQ(recounted, (std::vector<int>{a}));
    recounted.clear();
    ASSERT_TRUE(own->locate(QStringLiteral("ID"), {task}));
    own->edit();
    own->fieldByName("GruppeID").setValue(b);
    own->post();
    // Both groups change their count, and the one left is recounted before the one joined.
    EXPECT_EQ(recounted, (std::vector<int>{a, b}));
    recounted.clear();
    // Leaving a group: never group 0, which marks the group rows.
    own->edit();
    own->fieldByName("GruppeID").setValue(0);
    own->post();
    EXPECT_TRUE(stored(task, "GruppeID").isNull());
    EXPECT_EQ(recounted, (std::vector<int>{b}));
    recounted.clear();
    own->edit();
    own->fieldByName("GruppeID").setValue(a);
    own->post();
    // The task was put back into the first group only to prepare the deletion, so the recount of
    // that move is discarded.
    recounted.clear();
    own->deleteRecord();
    EXPECT_EQ(recounted, (std::vector<int>{a}));
}

TEST_F(TaskRulesTest, DeskRowsShowTheirColumns) {
    rules.hooks().verweisText = [](int code, int key) {
        return QStringLiteral("V%1/%2").arg(code).arg(key);
    };
    rules.hooks().linkText = [](Table& t, bool indent) -> QString {
        return (indent ? QStringLiteral("  L") : QStringLiteral("L")) +
               t.fieldByName("LinkID").asString();
    };
    bool followUps = false;
    // Bound by reference, so changing the local variable later changes the hook's answer without
    // installing it again.
    rules.hooks().deskShowsFollowUps = [&followUps] { return followUps; };
    const int gruppe = create(tasks(), {{"Art", 0},
                                        {"GruppeID", 0},
                                        {"VorAufgabeID", 3},
                                        {"Beschreibung", QStringLiteral("Gruppe\r\nmehr")}});
    const int browser =
        create(tasks(), {{"Status", 10},
                         {"Datum", QDate(2025, 5, 19)},
                         {"Beschreibung", QStringLiteral("Seite\r\n{@}B;;http://x")}});
    const int linked = create(tasks(), {{"Status", 10}, {"LinkTable", 10}, {"LinkID", 42}});
    const int nachfassen = create(tasks(), {{"Art", 4},
                                            {"Status", 10},
                                            {"BelegGruppeID", -110},
                                            {"BelegID", 7},
                                            {"LinkTable", 30},
                                            {"LinkID", 99},
                                            {"Intervall", 7}});
    Table& desk = *dm->TBenutzerAufgaben;
    desk.refresh();
    // Moves the desk to the row before reading. A failed search is only recorded and the read goes
    // on, because a fatal check can't be used in a function that returns a value.
    const auto at = [&desk](int id, const char* field) {
        EXPECT_TRUE(desk.locate(QStringLiteral("ID"), {id}));
        return desk.fieldByName(field).value();
    };
    // For a group row the number comes from VorAufgabeID, which was saved as 3; no tasks were put
    // into the group.
    EXPECT_EQ(at(gruppe, "Link").toString(), "  3 Aufgaben");
    EXPECT_EQ(at(gruppe, "ArtIDa").toString(), "G");
    EXPECT_EQ(at(gruppe, "BeschreibungGrid").toString(), "Gruppe");
    EXPECT_EQ(at(browser, "Link").toString(), "  Link im Browser öffnen");
    EXPECT_EQ(at(browser, "LinkIntern").toInt(), 1);
    EXPECT_EQ(at(browser, "DatumGrid").toString(), "19.05.2025  MO");
    EXPECT_EQ(at(linked, "Link").toString(), "  L42");
    EXPECT_EQ(at(linked, "LinkIntern").toInt(), 0);
    // This row has both a link (30/99) and a reference (-110/7), and on the desk the reference
    // takes the link column.
    EXPECT_EQ(at(nachfassen, "Link").toString(), "  V-110/7");
    EXPECT_EQ(at(nachfassen, "Reserve").toString(), "IP-7");
    EXPECT_EQ(at(nachfassen, "ArtIDa").toString(), "N");
    followUps = true;
    // The rows have to be read again before the hook's new answer shows in the calculated text.
    desk.refresh();
    EXPECT_TRUE(at(nachfassen, "BeschreibungGrid").toString().startsWith(u'['));
    // The task being worked on names its state, link and reference.
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {nachfassen}));
    EXPECT_EQ(tasks().fieldByName("StatusText").asString(), "aktiv");
    // Outside the desk list the link text is asked for without indent, and the reference has a
    // column of its own, so L99 shows here although the desk showed V-110/7.
    EXPECT_EQ(tasks().fieldByName("Link").asString(), "L99");
    EXPECT_EQ(tasks().fieldByName("Verweis").asString(), "V-110/7");
}

}  // namespace
