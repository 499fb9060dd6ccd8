#pragma once

#include <QDate>
#include <QString>

namespace vx::core {

// Name of an employee's activity log of the month of `day`: employee number, year and month
// (no leading zero) and ".log" run together.
QString activityLogFileName(int userId, const QDate& day);

// Appends one line (date, time, text) to the logged-in employee's monthly log in the report
// folder while the settings module's ActivityLogOn is set. A failure is kept in LastIOResult and
// shows nothing.
void WriteActivityLog(const QString& text);

}  // namespace vx::core
