/*
 * Decides what a repeating task does when it is completed or postponed, without changing the task
 * itself. HandleRecurrence works out the next date, then asks at most one question: the deadline
 * warning, the yes/no question for postponing, or the three-choice dialog for completing. The
 * answer comes back as a RecurrenceOutcome, which the caller carries out.
 */
#include "shell/tasks/TaskRecurrence.h"

#include "core/tools/DateTools.h"
#include "platform/ui/DialogService.h"
#include "shell/tasks/TaskDates.h"
#include "shell/tasks/TaskKinds.h"

namespace vx::shell::tasks {

namespace {

using vx::ui::DialogResult;

DialogResult ask(vx::ui::MessageKind kind, const QString& text, DialogResult second) {
    vx::ui::MessageRequest r;
    r.kind = kind;
    r.text = text;
    r.buttons = {DialogResult::Yes, second};
    return vx::ui::dialogs().message(r);
}

}  // namespace

RecurrenceOutcome HandleRecurrence(const RecurringTask& task, bool postpone, int tage,
                                   const QDate& today, const ThreeChoice& choose) {
    // A task that is done, has no interval or has no valid date returns the default action,
    // Proceed. The test on intervall also guards the dereference below; an interval of 0 is a
    // value and goes on.
    if (task.statusGruppe >= kStatusErledigt || !task.intervall || !task.datum.isValid())
        return {};
    const int intervall = *task.intervall;
    const QDate next = NextTaskDate(intervall, task.datum, today);
    const QString kind = TaskKindName(task.art);
    // A deadline equal to the next date still passes: with 12 March as next date, a deadline of 10
    // March warns, one of 12 March does not.
    if (task.deadline.isValid() && task.deadline < next) {
        const DialogResult r = ask(vx::ui::MessageKind::Warning,
                                   QStringLiteral("Die ") + kind +
                                       QStringLiteral(" mit Wiederholung hat die Deadline "
                                                      "erreicht!\rSoll sie erledigt werden?"),
                                   DialogResult::Cancel);
        return {r == DialogResult::Yes ? RecurrenceOutcome::Complete : RecurrenceOutcome::Nothing,
                {}};
    }
    // The sign is dropped for display, so 14 and -14 both read "14 Tage".
    const QString t = intervall == 0
                          ? QStringLiteral("letzter des Folgemonats")
                          : QString::number(std::abs(intervall)) + QStringLiteral(" Tage");
    const QString phrase = QStringLiteral(" gemäß Intervall (") + t + QStringLiteral(") auf den ") +
                           next.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" auf");
    const RecurrenceOutcome toNext{RecurrenceOutcome::Postpone, next};
    const RecurrenceOutcome nothing{RecurrenceOutcome::Nothing, {}};
    if (postpone) {
        // No question when the requested days land on the next date anyway. Interval 0 is excepted
        // and is asked about each time.
        if (intervall != 0 && vx::core::AddDaysAsMonths(tage, task.datum) == next)
            return toNext;
        const DialogResult r = ask(vx::ui::MessageKind::Confirmation,
                                   QStringLiteral("Diese ") + kind +
                                       QStringLiteral(" hat eine Wiederholung!\rSoll sie") +
                                       phrase + QStringLiteral("geschoben werden?"),
                                   DialogResult::No);
        return r == DialogResult::Yes ? toNext : nothing;
    }
    // Without a dialog function nothing can be chosen, so the task stays unchanged.
    if (!choose)
        return nothing;
    const Choice c = choose(kind + QStringLiteral(" mit Intervall"),
                            {QStringLiteral("&Aufschieben"), QStringLiteral("&Erledigen"),
                             QStringLiteral("&Abbrechen")},
                            {QStringLiteral("Die ") + kind + phrase + QStringLiteral("schieben."),
                             QStringLiteral("Die ") + kind +
                                 QStringLiteral(" nicht aufschieben sondern endgültig erledigen."),
                             QStringLiteral("Aktion abbrechen. Ich habe es mir anders überlegt.")});
    switch (c) {
        case Choice::First:
            return toNext;
        case Choice::Second:
            return {RecurrenceOutcome::Complete, {}};
        default:
            // Closed, cancelled, or the dialog may not open now: the task stays as it is.
            return nothing;
    }
}

}  // namespace vx::shell::tasks
