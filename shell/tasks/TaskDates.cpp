/*
 * Calculates the next date of a recurring task and converts dates to day numbers.
 */
#include "shell/tasks/TaskDates.h"

#include "core/tools/DateTools.h"

namespace vx::shell::tasks {

QDate NextTaskDate(int intervall, const QDate& datum, const QDate& today) {
    // 15 March gives 30 April; an invalid date stays invalid.
    if (intervall == 0)
        return datum.isValid() ? vx::core::LastDayOfMonth(datum.addMonths(1)) : QDate();
    if (intervall > 0)
        return vx::core::AddDaysAsMonths(intervall, datum);
    return vx::core::AddDaysAsMonths(-intervall, today);
}

int DayNumber(const QDate& date) {
    // 1 January 1900 gives 2.
    return int(QDate(1899, 12, 30).daysTo(date));
}

}  // namespace vx::shell::tasks
