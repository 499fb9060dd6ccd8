/*
 * Runs TaskList against a test database and checks which tasks a view holds, in what order, and
 * which row is selected after a refresh. Tasks are written to TAufgaben, while the list filters
 * and walks TBenutzerAufgaben; the two meet when a refresh applies the current choice. Two tests
 * also listen to the SQL sent to the backend, because the refresh has to stay cheap as well as
 * correct.
 */
#include "shell/tasks/TaskList.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Backend.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QDateTime>

using namespace vx::shell::tasks;

namespace {

// Handed to refresh() as today, so the day limits don't depend on the date of the test run.
const QDate kListToday(2024, 5, 10);

class TaskListTest : public vx::test::ClientFixture {
protected:
    TaskListTest() : list(*dm->TBenutzerAufgaben) {
        list.employee = 1;
        list.mandant = 1;
    }

    // A task whose deadline lies `days` from today at `hour` (no deadline for hour < 0).
    void task(const char* text, QVariant employee, int days, int hour, int status = 2, int art = 3,
              int mandant = 1, int position = 0) {
        // A null deadline ignores `days`. The list leaves such a task out while the limit is on
        // and sorts it first when it is off.
        const QVariant deadline =
            hour < 0 ? QVariant() : QVariant(QDateTime(kListToday.addDays(days), QTime(hour, 0)));
        addPlain(*dm->TAufgaben, {{"Beschreibung", QString::fromUtf8(text)},
                                  {"BenutzerID", employee},
                                  {"StatusGruppe", status},
                                  {"Art", art},
                                  {"MandantID", mandant},
                                  {"Position", position},
                                  {"ErfasstBenutzerID", employee},
                                  {"DeadlineIndex", deadline}});
    }
    static void addPlain(const vx::db::Table& like, vx::test::FieldValues values) {
        vx::test::addPlain(like, values);
    }

    // Walks the whole view and returns to the bookmarked row, so a test can read the rows and
    // still check the selection afterwards.
    QStringList shown() {
        vx::db::Table& v = list.view();
        const vx::db::Bookmark mark = v.bookmark();
        QStringList texts;
        for (v.first(); !v.eof(); v.next())
            texts << v.fieldByName("Beschreibung").asString();
        v.gotoBookmark(mark);
        return texts;
    }
    QString current() { return list.view().fieldByName("Beschreibung").asString(); }
    // A failed ASSERT leaves this helper but not the calling test, which goes on with the old
    // selection.
    void select(const QString& text) {
        ASSERT_TRUE(list.view().locate("Beschreibung", {text})) << qPrintable(text);
    }
    // Moves the selection to the task as a side effect; a caller that needs the earlier row must
    // select it again.
    int idOf(const QString& text) {
        select(text);
        return list.view().fieldByName("ID").asInteger();
    }
    void show(TaskView view, bool erledigte, bool limit, int tage) {
        list.choice = {view, erledigte, limit, tage};
        list.refresh(kListToday);
    }

    TaskList list;
};

TEST_F(TaskListTest, ViewsTakeTheirRowsAndTheLimitCountsWholeDays) {
    task("gestern", 1, -1, 9);
    task("heute", 1, 0, 23);
    task("morgen", 1, 1, 0);
    task("übermorgen", 1, 2, 23);
    task("in fünf Tagen", 1, 5, 8);
    task("ohne Termin", 1, 0, -1);
    task("erledigt", 1, 0, 10, 8);
    task("Kollege", 2, 0, 10);
    // A task without an employee belongs to the general view, not to the employee's own.
    task("allgemein", QVariant(), 0, 10);
    // The follow-ups of the client, whoever made them.
    task("nachfassen", 3, 0, 10, 2, 4);
    task("nachfassen anderer Mandant", 3, 0, 10, 2, 4, 2);
    struct Case {
        TaskView view;
        bool erledigte, limit;
        int tage;
        QStringList rows;
    };
    // The limit counts today as day one: with 1, today at 23:00 is in and tomorrow at 0:00 is out;
    // with 3, the last day is the day after tomorrow, up to its end. Overdue tasks stay in
    // whatever the limit. The colleague's task appears in none of these views.
    const std::vector<Case> cases = {
        {TaskView::Eigene, false, true, 1, {"gestern", "heute"}},
        {TaskView::Eigene, false, true, 3, {"gestern", "heute", "morgen", "übermorgen"}},
        {TaskView::Eigene,
         false,
         false,
         1,
         {"ohne Termin", "gestern", "heute", "morgen", "übermorgen", "in fünf Tagen"}},
        // The limit is no choice of the done view.
        {TaskView::Eigene, true, true, 1, {"erledigt"}},
        {TaskView::Allgemeine, false, true, 1, {"allgemein"}},
        {TaskView::Allgemeine, true, false, 1, {}},
        {TaskView::Nachfassen, false, true, 1, {"nachfassen"}},
    };
    for (const Case& c : cases) {
        show(c.view, c.erledigte, c.limit, c.tage);
        EXPECT_EQ(shown(), c.rows) << int(c.view) << c.erledigte << c.limit << c.tage;
    }
}

TEST_F(TaskListTest, TheSelectedRowStaysOrTheNextAfterItIsSelected) {
    task("heute", 1, 0, 10);
    task("morgen früh", 1, 1, 8);
    task("morgen spät", 1, 1, 18);
    task("übermorgen", 1, 2, 9);
    show(TaskView::Eigene, false, true, 3);
    // The first refresh starts at today.
    EXPECT_EQ(current(), "heute");
    select("morgen spät");
    // Two days still reach tomorrow at 18:00, so the selected row survives the narrower range and
    // must not be replaced by today's.
    show(TaskView::Eigene, false, true, 2);
    EXPECT_EQ(current(), "morgen spät");
    // The row left the view: the nearest one after it, here the last.
    show(TaskView::Eigene, false, true, 1);
    EXPECT_EQ(current(), "heute");
    show(TaskView::Eigene, false, false, 1);
    select("morgen früh");
    // idOf() has moved the selection to the very row that is wanted, so another row is selected
    // first. The refresh can then reach that task only through pendingRow, which it uses once and
    // sets back to -1.
    list.pendingRow = idOf("übermorgen");
    select("morgen früh");
    show(TaskView::Eigene, false, false, 1);
    EXPECT_EQ(current(), "übermorgen");
    EXPECT_EQ(list.pendingRow, -1);
}

TEST_F(TaskListTest, TheRefreshReadsTheReselectionKeysAndATaskIsReadWholeWhenAsked) {
    task("heute", 1, 0, 10);
    task("morgen", 1, 1, 8);
    show(TaskView::Eigene, false, false, 0);
    select("morgen");
    QStringList statements;
    vx::db::Backend& backend = dm->database()->backend();
    backend.readObserver = [&statements](const QString& sql) { statements << sql; };
    show(TaskView::Eigene, false, false, 0);
    // The observer refers to the local list, so it is removed before the rows are read in full
    // below; those reads may fetch the text.
    backend.readObserver = nullptr;
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(statements.isEmpty());
    for (const QString& sql : std::as_const(statements))
        EXPECT_FALSE(sql.section(" FROM ", 0, 0).contains("\"Beschreibung\"")) << qPrintable(sql);
    // What the refresh left out comes when asked for, on every row.
    EXPECT_EQ(current(), "morgen");
    EXPECT_EQ(shown(), QStringList({"heute", "morgen"}));
}

TEST_F(TaskListTest, TheGeneralViewReselectsAmongTasksWithoutEmployee) {
    task("eigene", 1, 0, 9);
    task("allgemein eins", QVariant(), 0, 9);
    task("allgemein zwei", QVariant(), 1, 9);
    task("allgemein drei", QVariant(), 2, 9);
    show(TaskView::Allgemeine, false, false, 1);
    // The middle row is chosen because a refresh that fell back to the first or the last row would
    // otherwise go unnoticed.
    select("allgemein zwei");
    show(TaskView::Allgemeine, false, false, 1);
    EXPECT_EQ(current(), "allgemein zwei");
}

TEST_F(TaskListTest, SpecialViewsShowTheHistoryAndARefreshLeavesThem) {
    task("von mir", 1, 0, 9);
    task("vom Kollegen", 2, 0, 9);
    task("auch von mir", 1, 4, 9);
    // The history takes tasks by who entered them and knows no day limit, so the one four days
    // ahead is listed too. The refresh with a limit of one day then drops it and returns to the
    // index of the normal views.
    list.showSpecial(1, 0);
    EXPECT_TRUE(list.special());
    EXPECT_EQ(list.view().indexName(), "ErfasstIdx");
    EXPECT_EQ(shown(), (QStringList{"von mir", "auch von mir"}));
    show(TaskView::Eigene, false, true, 1);
    EXPECT_FALSE(list.special());
    EXPECT_EQ(list.view().indexName(), "BenutzerIdx");
    EXPECT_EQ(shown(), (QStringList{"von mir"}));
}

// The refresh seeks the remembered task and reads the rows shown after it at once; the rows
// are the same as on the first refresh and a day later with a new range.
TEST_F(TaskListTest, ARefreshAfterAWalkReadsTheSelectedTaskAndTheRowsAfterItOnce) {
    // Spreads 30 tasks over ten days, from three days ago to six days ahead, three per day with
    // positions 0 to 2. Number 12 lies on yesterday with position 1, and a limit of 5 leaves more
    // than twelve rows from there on.
    for (int i = 0; i < 30; ++i)
        task(qPrintable(QString("Aufgabe %1").arg(i, 2, 10, QChar('0'))), 1, i % 10 - 3, i % 24, 2,
             3, 1, i / 10);
    show(TaskView::Eigene, false, true, 5);
    select("Aufgabe 12");
    auto rowsFromHere = [this] {
        vx::db::Table& v = list.view();
        QStringList texts;
        int n = 0;
        for (; n < 12 && !v.eof(); ++n) {
            texts << v.fieldByName("ID").asString();
            v.next();
        }
        // Moves back to the starting row. Stepping past the end leaves the cursor on the last row,
        // so one step less is needed there: with three rows left, n is 3 and the way back is 2.
        v.moveBy(v.eof() ? -(n - 1) : -n);
        return texts;
    };
    show(TaskView::Eigene, false, true, 5);
    const QStringList before = rowsFromHere();
    ASSERT_EQ(before.size(), 12);
    QStringList statements;
    vx::db::Backend& backend = dm->database()->backend();
    backend.readObserver = [&statements](const QString& sql) { statements << sql; };
    show(TaskView::Eigene, false, true, 5);
    const QStringList after = rowsFromHere();
    backend.readObserver = nullptr;
    EXPECT_EQ(current(), "Aufgabe 12");
    EXPECT_EQ(after, before);
    // One statement must cover both the seek of the selected task and the twelve rows walked after
    // it; a row fetched singly would raise the count.
    EXPECT_EQ(statements.size(), 1) << qPrintable(statements.join("\n"));
}

}  // namespace
