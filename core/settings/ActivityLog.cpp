/*
 * Appends time-stamped entries to a log file per employee and month, but only while the settings
 * module exists with logging on and a report folder is set.
 */
#include "core/settings/ActivityLog.h"

#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"

#include <QDir>
#include <QFile>

namespace vx::core {

QString activityLogFileName(int userId, const QDate& day) {
    return QString::number(userId) + QString::number(day.year()) + QString::number(day.month()) +
           QStringLiteral(".log");
}

void WriteActivityLog(const QString& text) {
    const TDatenModulIni* module = DatenModulIni();
    if (!module || !module->ActivityLogOn)
        return;
    ToolsGlobals& g = toolsGlobals();
    if (g.ReportDir.isEmpty())
        return;
    // Read once, so the file name and the time in the line agree even at the turn of a month.
    const QDateTime moment = Clock::now();
    QFile file(QDir(g.ReportDir).filePath(activityLogFileName(g.CurrentUserID, moment.date())));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        g.LastIOResult = int(file.error());
        return;
    }
    // One line per entry, whatever the text holds.
    QString line = moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + u' ' + text;
    // The pair goes first, or "\r\n" would become two bars.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    line.replace(u'\r', u'|');
    line.replace(u'\n', u'|');
    // The bytes may still be buffered; closing writes them out, so the error is read after that.
    const bool ok = file.write(line.toUtf8() + "\r\n") >= 0;
    file.close();
    g.LastIOResult = ok && file.error() == QFileDevice::NoError ? 0 : int(file.error());
}

}  // namespace vx::core
