#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vx::core {

// Reports a failure: appends one line to the monthly error log in the report folder and, unless
// silent, shows the message in an error box. Never throws. In `message` "|" is a line break of
// the shown text. `logDetail` (what a library reported, such as a database statement) goes to
// the log only.
void ReportError(const QString& routine, const QString& context, const QString& message,
                 bool silent = false, const QString& logDetail = {});

// Reports `message` when `ok` is false; returns `ok` unchanged.
bool MessageOnError(bool ok, const QString& message);

// The numbered suffix handlers append to a message: a line break, "Fehler E" and n + 100.
QString ErrorNumberText(int n);

// Employee number and the current moment down to the (unpadded) milliseconds, without separators.
QString UniqueStampText();

// Name of the log file of the month of `day`: "Errors" + year + month (no leading zeros) + ".log".
QString errorLogFileName(const QDate& day);

// The log text of a message: CR LF, CR and LF each become one "|"; a CR at the very end is dropped.
QString errorLogMessage(const QString& message);

// One log line without its line end, from the current run values; a line break in any part of
// it becomes "|" as in the message.
QString errorLogLine(const QString& routine, const QString& context, const QString& message,
                     bool silent, const QDateTime& moment, const QString& logDetail = {});

}  // namespace vx::core
