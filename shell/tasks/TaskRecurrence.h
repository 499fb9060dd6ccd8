#pragma once

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

namespace vx::shell::tasks {

// The fields of a task its recurrence depends on.
struct RecurringTask {
    int art = 1;
    int statusGruppe = 2;
    std::optional<int> intervall;
    QDate datum, deadline;
};

// What completing or postponing a task comes to.
struct RecurrenceOutcome {
    enum Action {
        Proceed,   // no recurrence: the command does what it does without one
        Complete,  // complete the task
        Postpone,  // postpone it to `date`
        Nothing,   // leave it as it is
    };
    Action action = Proceed;
    QDate date;
    bool operator==(const RecurrenceOutcome&) const = default;
};

// The three-choice dialog: the button pressed (0-2), Closed, or NotOpened when it may not be
// opened now.
enum class Choice { First, Second, Third, Closed, NotOpened };
using ThreeChoice = std::function<Choice(const QString& headline, const QStringList& buttons,
                                         const QStringList& texts)>;

// Asks what the recurrence of `task` needs before completing it (`postpone` false) or before
// postponing it by `tage` days: the deadline warning, the question about the next date, or the
// three-choice dialog. Questions go through the dialog service.
RecurrenceOutcome HandleRecurrence(const RecurringTask& task, bool postpone, int tage,
                                   const QDate& today, const ThreeChoice& choose);

}  // namespace vx::shell::tasks
