/*
 * Checks what HandleRecurrence decides when a recurring task is to be completed or postponed. The
 * tests build a task planned for 1 May 2024 and pass in a fixed today, the postpone flag, a number
 * of days and a callback for the three-button choice. Message boxes are answered by a
 * ScriptedDialogs object, the callback comes from answer() or unexpected(). The outcome lets the
 * caller proceed, does nothing, completes, or names the date to postpone to.
 */
#include "shell/tasks/TaskRecurrence.h"

#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace vx::shell::tasks;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
using Outcome = RecurrenceOutcome;

namespace {

// Lies nine days after the default planned date, so 7 days counted from today (17 May) and from
// the plan (8 May) cannot be confused.
const QDate kToday(2024, 5, 10);

// Without intervall or with an empty datum the task counts as not recurring. The empty default
// deadline means there is none to check.
RecurringTask task(std::optional<int> intervall, QDate datum = {2024, 5, 1}, QDate deadline = {}) {
    RecurringTask t;
    t.art = 3;
    t.intervall = intervall;
    t.datum = datum;
    t.deadline = deadline;
    return t;
}

// The lambda copies both pointers, so the strings they point to must outlive the call. Null skips
// the capture, while the button check still runs.
ThreeChoice answer(Choice c, QString* headline = nullptr, QStringList* texts = nullptr) {
    return [=](const QString& h, const QStringList& buttons, const QStringList& t) {
        EXPECT_EQ(buttons, (QStringList{"&Aufschieben", "&Erledigen", "&Abbrechen"}));
        if (headline)
            *headline = h;
        if (texts)
            *texts = t;
        return c;
    };
}

ThreeChoice unexpected() {
    return [](const QString&, const QStringList&, const QStringList&) {
        ADD_FAILURE() << "no choice expected";
        return Choice::Closed;
    };
}

const Outcome kComplete{Outcome::Complete, {}};
const Outcome kNothing{Outcome::Nothing, {}};
Outcome postponeTo(int y, int m, int d) {
    return {Outcome::Postpone, QDate(y, m, d)};
}

}  // namespace

TEST(HandleRecurrence, TasksWithoutRecurrenceProceed) {
    vx::test::ScriptedDialogs dialogs;
    RecurringTask done = task(7);
    // State 8 stands for done: the interval of 7 is ignored and the task proceeds like one without
    // recurrence.
    done.statusGruppe = 8;
    for (const RecurringTask& t : {task(std::nullopt), task(7, QDate()), done}) {
        EXPECT_EQ(HandleRecurrence(t, false, 1, kToday, unexpected()), Outcome{});
        EXPECT_EQ(HandleRecurrence(t, true, 1, kToday, unexpected()), Outcome{});
    }
}

TEST(HandleRecurrence, DeadlineBeforeTheNextDateAsksToComplete) {
    const QString warning = QStringLiteral(
        "Die Wiedervorlage mit Wiederholung hat die Deadline erreicht!\rSoll sie erledigt werden?");
    for (bool postpone : {false, true}) {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Warning, warning, DialogResult::Yes)
            .expect(MessageKind::Warning, warning, DialogResult::Cancel);
        // Seven days from 1 May give 8 May, one day past this deadline. Yes then completes and
        // Cancel does nothing, whichever way the postpone flag is set.
        const RecurringTask t = task(7, {2024, 5, 1}, {2024, 5, 7});
        EXPECT_EQ(HandleRecurrence(t, postpone, 7, kToday, unexpected()), kComplete);
        EXPECT_EQ(HandleRecurrence(t, postpone, 7, kToday, unexpected()), kNothing);
        // A deadline on the next date itself is no reason to ask.
        const RecurringTask onTime = task(7, {2024, 5, 1}, {2024, 5, 8});
        EXPECT_EQ(HandleRecurrence(onTime, true, 7, kToday, unexpected()), postponeTo(2024, 5, 8));
    }
}

TEST(HandleRecurrence, PostponingByTheIntervalAsksNothingElseAsks) {
    const QString question = QStringLiteral(
        "Diese Wiedervorlage hat eine Wiederholung!\rSoll sie gemäß Intervall (7 Tage) auf den "
        "08.05.2024 aufgeschoben werden?");
    const QString monthEnd = QStringLiteral(
        "Diese Wiedervorlage hat eine Wiederholung!\rSoll sie gemäß Intervall (letzter des "
        "Folgemonats) auf den 30.06.2024 aufgeschoben werden?");
    vx::test::ScriptedDialogs dialogs;
    // The 7 days asked for equal the interval, so the date is taken without a question. The 3 days
    // below differ and bring up the confirmation; Yes still yields 8 May from the interval, not 4
    // May.
    EXPECT_EQ(HandleRecurrence(task(7), true, 7, kToday, unexpected()), postponeTo(2024, 5, 8));
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes)
        .expect(MessageKind::Confirmation, question, DialogResult::No);
    EXPECT_EQ(HandleRecurrence(task(7), true, 3, kToday, unexpected()), postponeTo(2024, 5, 8));
    EXPECT_EQ(HandleRecurrence(task(7), true, 3, kToday, unexpected()), kNothing);
    // Interval 0 asks even when the days land on the month's end.
    dialogs.expect(MessageKind::Confirmation, monthEnd, DialogResult::Yes);
    EXPECT_EQ(HandleRecurrence(task(0, {2024, 5, 31}), true, 30, kToday, unexpected()),
              postponeTo(2024, 6, 30));
}

TEST(HandleRecurrence, CompletingOffersThreeChoicesAndOnlyErledigenCompletes) {
    vx::test::ScriptedDialogs dialogs;
    QString headline;
    QStringList texts;
    // Interval -7 counts from today: 10 May plus 7 is 17 May. The text shows the number without
    // its sign.
    EXPECT_EQ(
        HandleRecurrence(task(-7), false, 1, kToday, answer(Choice::First, &headline, &texts)),
        postponeTo(2024, 5, 17));
    EXPECT_EQ(headline, "Wiedervorlage mit Intervall");
    EXPECT_EQ(texts,
              (QStringList{"Die Wiedervorlage gemäß Intervall (7 Tage) auf den 17.05.2024 "
                           "aufschieben.",
                           "Die Wiedervorlage nicht aufschieben sondern endgültig erledigen.",
                           "Aktion abbrechen. Ich habe es mir anders überlegt."}));
    const std::pair<Choice, Outcome> cases[] = {
        {Choice::Second, kComplete},
        {Choice::Third, kNothing},
        {Choice::Closed, kNothing},
        // The dialog may not open now: nothing happens rather than completing unasked.
        {Choice::NotOpened, kNothing},
    };
    for (const auto& [choice, want] : cases)
        EXPECT_EQ(HandleRecurrence(task(7), false, 1, kToday, answer(choice)), want);
}
