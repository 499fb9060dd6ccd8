/*
 * Checks the rule functions behind the task list: date arithmetic, postpone steps, refusal to
 * delete, caption text and cell colours. The functions that depend on the current day get it as an
 * argument, so the results do not change with the clock. Tables of cases are run through one
 * function at a time; the postpone steps differ, as a PostponeDays object carries their state from
 * call to call.
 */
#include "shell/tasks/TaskCellStyle.h"
#include "shell/tasks/TaskDates.h"
#include "shell/tasks/TaskDelete.h"
#include "shell/tasks/TaskKinds.h"
#include "shell/tasks/TaskSteps.h"

#include <gtest/gtest.h>

using namespace vx::shell::tasks;

// Thirty days count as one month, cut to the month's last day, and the remainder as single days:
// 45 from 31 January 2024 goes to 29 February and then 15 days on to 15 March. Interval 0 means
// the end of the following month, so 30 November gives 31 December, not 30.
TEST(NextTaskDate, CountsCommercialMonthsFromDateOrToday) {
    const QDate today(2024, 5, 10);
    struct Case {
        int intervall;
        QDate datum, next;
    };
    const Case cases[] = {
        {0, {2024, 1, 15}, {2024, 2, 29}},
        {0, {2023, 11, 30}, {2023, 12, 31}},
        {0, {2023, 12, 31}, {2024, 1, 31}},
        {45, {2024, 1, 31}, {2024, 3, 15}},
        {45, {2023, 1, 31}, {2023, 3, 15}},
        {30, {2023, 3, 31}, {2023, 4, 30}},
        {360, {2024, 2, 29}, {2025, 2, 28}},
        // A negative interval counts from today, whatever the planned date.
        {-7, {2020, 1, 1}, {2024, 5, 17}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextTaskDate(c.intervall, c.datum, today), c.next)
            << c.intervall << " " << qPrintable(c.datum.toString());
}

TEST(DayNumber, CountsFromTheLastDaysOf1899) {
    EXPECT_EQ(DayNumber({1899, 12, 30}), 0);
    EXPECT_EQ(DayNumber({1899, 12, 31}), 1);
    // 124 years of 365 days are 45260, plus 30 leap days up to 2023 (1900 has none) and the 2 days
    // from 30 December 1899 to 1 January 1900.
    EXPECT_EQ(DayNumber({2024, 1, 1}), 45292);
}

TEST(PostponeDays, WeekStepsReachTheNoteAt35AndMonthsAddThirty) {
    PostponeDays d;
    std::vector<int> days;
    std::vector<bool> notes;
    for (int i = 0; i < 5; ++i) {
        notes.push_back(StepWeek(d));
        days.push_back(d.tage);
    }
    EXPECT_EQ(days, (std::vector<int>{7, 14, 21, 28, 35}));
    EXPECT_EQ(notes, (std::vector<bool>{false, false, false, false, true}));

    // Days typed in between start the weeks again; a month step after weeks starts at 30.
    d.tage = 10;
    EXPECT_FALSE(StepWeek(d));
    EXPECT_EQ(d.tage, 7);
    d.tage = 10;
    // Weeks is set by hand to show that the step kind alone does not continue the count: 10 is
    // replaced by 7, not raised to 17.
    d.step = PostponeDays::Weeks;
    StepWeek(d);
    EXPECT_EQ(d.tage, 7);
    StepMonth(d);
    EXPECT_EQ(d.tage, 30);
    StepMonth(d);
    EXPECT_EQ(d.tage, 60);
    // 60 came from a month step, 61 did not, so the count falls back to 30 instead of going on to
    // 91.
    d.tage = 61;
    StepMonth(d);
    EXPECT_EQ(d.tage, 30);
}

TEST(TaskDelete, LinkedTasksAndFullGroupsAreRefused) {
    const QString linked = QStringLiteral(
        "Aufgaben mit Verknüpfung zu Adresse, Beleg, Vorgang oder Inventar können hier nicht "
        "gelöscht werden!");
    struct Case {
        int art, linkTable, groupTasks;
        // An empty optional lets the deletion go on to its question; a text stops it. With art 0
        // the number of tasks in the group decides, and the text has its own wording for exactly
        // one.
        std::optional<QString> refusal;
    };
    const Case cases[] = {
        {1, 10, 0, linked},
        {1, 30, 0, linked},
        {2, 100, 0, linked},
        {4, 110, 0, linked},
        {1, 20, 0, std::nullopt},
        {1, 0, 0, std::nullopt},
        // A follow-up linked to an address goes on to the questions.
        {3, 10, 0, std::nullopt},
        {0, 0, 0, std::nullopt},
        {0, 0, 1,
         QStringLiteral("Dieser Gruppe ist eine Aufgabe zugeordnet.\rLöschen nicht möglich!")},
        {0, 0, 2,
         QStringLiteral("Dieser Gruppe sind 2 Aufgaben zugeordnet.\rLöschen nicht möglich!")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskDeleteRefusal(c.art, c.linkTable, c.groupTasks), c.refusal)
            << c.art << " " << c.linkTable << " " << c.groupTasks;
    EXPECT_EQ(TaskDeleteQuestion(3), QStringLiteral("Wiedervorlage wirklich löschen?"));
    EXPECT_EQ(TaskDeleteQuestion(4), QStringLiteral("Aufgabe wirklich löschen?"));
}

TEST(ShownCaption, DoubledAmpersandsShowOnce) {
    EXPECT_EQ(ShownCaption("Aufgaben && Wiedervorlagen"), "Aufgaben & Wiedervorlagen");
    EXPECT_EQ(ShownCaption("A&&W-Erfassungshistorie"), "A&W-Erfassungshistorie");
    // Pairs are replaced in a single pass: four ampersands become two. Repeating the replacement
    // until no pair is left would give one.
    EXPECT_EQ(ShownCaption("Gruppe: Haus &&&& Hof"), "Gruppe: Haus && Hof");
}

TEST(TaskCellStyle, KindCellsByKindAndReadMark) {
    const QDate today(2024, 5, 10);
    // Indexed by art, so the order must match the kinds 0 to 4. A read mark swaps this colour with
    // white.
    const QColor kinds[] = {{0, 128, 128}, {255, 0, 0}, {0, 128, 0}, {0, 0, 128}, {128, 0, 128}};
    for (int art = 0; art <= 4; ++art) {
        for (bool read : {false, true}) {
            for (bool done : {false, true}) {
                TaskCell c;
                c.kindColumn = true;
                c.art = art;
                c.read = read;
                c.doneView = done;
                // Yesterday's date would bring red into another cell; here it must have no effect,
                // and neither must the done view.
                c.datum = today.addDays(-1);
                const TaskCellColours s = TaskCellStyle(c, today);
                const TaskCellColours want = read ? TaskCellColours{Qt::white, kinds[art], true}
                                                  : TaskCellColours{kinds[art], Qt::white, false};
                EXPECT_EQ(s, want) << art << read << done;
            }
        }
    }
    // A done row (state 8) keeps the grid's colours in its kind cell.
    TaskCell doneRow;
    doneRow.kindColumn = true;
    doneRow.statusGruppe = 8;
    EXPECT_EQ(TaskCellStyle(doneRow, today), TaskCellColours());
}

TEST(TaskCellStyle, OtherCellsByDateAndSelection) {
    const QDate today(2024, 5, 10);
    struct Case {
        int offset;  // days from today of the date shown
        bool selected;
        TaskCellColours want;
    };
    const Case cases[] = {
        {-1, false, {{}, {255, 0, 0}, false}},        {0, false, {{}, {0, 0, 255}, false}},
        {1, false, {{}, {0, 128, 0}, false}},         {-1, true, {{255, 0, 0}, Qt::white, false}},
        {0, true, {{255, 255, 0}, Qt::black, false}}, {1, true, {{0, 255, 0}, Qt::black, false}},
    };
    for (int art = 0; art <= 4; ++art) {
        for (const Case& k : cases) {
            for (bool fromDeadline : {false, true}) {
                TaskCell c;
                c.art = art;
                c.selected = k.selected;
                (fromDeadline ? c.deadline : c.datum) = today.addDays(k.offset);
                // This deadline alone would give the colours of a future date, so the cases for
                // yesterday and today show which date was used.
                if (!fromDeadline)
                    c.deadline = today.addDays(30);  // the planned date wins over the deadline
                EXPECT_EQ(TaskCellStyle(c, today), k.want) << art << k.offset << k.selected;
                // The done view paints only the kind cell.
                c.doneView = true;
                EXPECT_EQ(TaskCellStyle(c, today), TaskCellColours());
            }
        }
    }
    TaskCell noDate;
    EXPECT_EQ(TaskCellStyle(noDate, today), TaskCellColours());
}

TEST(TaskCellStyle, ChangedRowsAreBoldOnlyInTheOwnActiveView) {
    const QDate today(2024, 5, 10);
    struct Case {
        bool ownView, doneView, update, boldColumn, bold;
    };
    // The first case meets the four conditions for bold; each of the others breaks exactly one, so
    // a failure points to the condition that went wrong.
    const Case cases[] = {
        {true, false, true, true, true},   {false, false, true, true, false},
        {true, true, true, true, false},   {true, false, false, true, false},
        {true, false, true, false, false},
    };
    for (const Case& k : cases) {
        TaskCell c;
        c.ownView = k.ownView;
        c.doneView = k.doneView;
        c.update = k.update;
        c.boldColumn = k.boldColumn;
        c.datum = today;
        EXPECT_EQ(TaskCellStyle(c, today).bold, k.bold)
            << k.ownView << k.doneView << k.update << k.boldColumn;
    }
}
