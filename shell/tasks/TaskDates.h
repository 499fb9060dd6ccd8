#pragma once

#include <QDate>
#include <optional>

namespace vx::shell::tasks {

// The date a recurring task moves to: for interval 0 the last day of the month after `datum`,
// above 0 that many days from `datum`, below 0 from `today`; days count as commercial months.
QDate NextTaskDate(int intervall, const QDate& datum, const QDate& today);

// Whole days from 30.12.1899, the form the per-user file keeps its day guards in.
int DayNumber(const QDate& date);

}  // namespace vx::shell::tasks
