/*
 * Turns a failure into one line of a monthly log file and, unless the report is silent, an error
 * box. ReportError takes the current moment once, has the file name and the line built from it,
 * appends the line and leaves the outcome in the shared ToolsGlobals::LastIOResult. The message is
 * shaped differently for its two readers: the log folds line breaks into "|", the box unfolds "|"
 * into line breaks. User and Mandant numbers come from toolsGlobals() and appear only when above
 * 0.
 */
#include "core/tools/ErrorReport.h"

#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/DialogService.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>

namespace vx::core {

namespace {

// Appends `bytes` with one write on a file opened for appending, so that lines of several
// processes on the same file interleave only as whole lines. Returns 0 or the error number.
int appendToFile(const QString& path, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    // O_APPEND makes the system move to the end of the file for each write, so lines added
    // meanwhile by another process are not overwritten.
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0660);
    if (fd < 0)
        return errno != 0 ? errno : EIO;
    int result = 0;
    qsizetype done = 0;
    // A write may take only part of the bytes; the loop goes on from `done`. EINTR means that this
    // call wrote nothing, so it is repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result = errno != 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    // An earlier write error is kept over one from close, as it is nearer the cause.
    if (::close(fd) != 0 && result == 0)
        result = errno != 0 ? errno : EIO;
    return result;
}

// The shown text: every kind of line break and every "|" breaks the line.
QString shownText(const QString& message) {
    QString text = message;
    // CR LF must go first: replaced singly, its two characters would give two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return text;
}

}  // namespace

QString errorLogFileName(const QDate& day) {
    // March 2024 gives Errors20243.log, November 2024 gives Errors202411.log.
    return QStringLiteral("Errors") + QString::number(day.year()) + QString::number(day.month()) +
           QStringLiteral(".log");
}

QString errorLogMessage(const QString& message) {
    QString out;
    out.reserve(message.size());
    for (qsizetype i = 0; i < message.size(); ++i) {
        const QChar c = message.at(i);
        if (c == QLatin1Char('\r')) {
            // Only a final CR is dropped, a final LF is not: "a\r\nb\r" gives "a|b", but "a\n"
            // gives "a|".
            if (i + 1 == message.size())
                break;
            if (message.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1Char('|');
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1Char('|');
        } else if (c == QChar(0x0b) || c == QChar(0x0c) || c == QChar(0x85) || c == QChar(0x2028) ||
                   c == QChar(0x2029)) {
            // Other line ends a reader of the log may break at: the line stays one line.
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

QString errorLogLine(const QString& routine, const QString& context, const QString& message,
                     bool silent, const QDateTime& moment, const QString& logDetail) {
    const ToolsGlobals& g = toolsGlobals();
    QString line;
    if (silent)
        line += QStringLiteral("SE ");
    line += moment.date().toString(QStringLiteral("dd.MM.yyyy"));
    line += QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm:ss"));
    line += QLatin1Char(' ') + errorLogMessage(g.WindowsUser);
    if (!routine.isEmpty())
        line += QLatin1Char(' ') + errorLogMessage(routine);
    if (!context.isEmpty())
        line += QStringLiteral(" (") + errorLogMessage(context) + QLatin1Char(')');
    // User 7 and Mandant 2 give ":(7) M2 text"; without both numbers the text follows the colon
    // directly.
    line += QLatin1Char(':');
    if (g.CurrentUserID > 0)
        line += QLatin1Char('(') + QString::number(g.CurrentUserID) + QStringLiteral(") ");
    if (g.CurrentMandantID > 0)
        line += QLatin1Char('M') + QString::number(g.CurrentMandantID) + QLatin1Char(' ');
    line += errorLogMessage(message);
    if (!logDetail.isEmpty())
        line += QLatin1Char('|') + errorLogMessage(logDetail);
    return line;
}

void ReportError(const QString& routine, const QString& context, const QString& message,
                 bool silent, const QString& logDetail) {
    ToolsGlobals& g = toolsGlobals();
    if (g.ReportDir.isEmpty()) {
        if (!silent)
            ui::showError(QStringLiteral("Fehlerreport nicht initialisiert!\n") + routine +
                          QLatin1Char('\n') + context);
        return;
    }
    // One moment serves both the file name and the line, so a report at the turn of a month cannot
    // land in a file its date does not belong to.
    const QDateTime moment = Clock::now();
    const QString path = QDir(g.ReportDir).filePath(errorLogFileName(moment.date()));
    const QString line = errorLogLine(routine, context, message, silent, moment, logDetail);
    g.LastIOResult = appendToFile(path, line.toUtf8() + "\r\n");
    if (silent)
        return;
    ui::showError(shownText(message));
    // Silent reports have returned by now, so for them a failed log write shows only in
    // LastIOResult.
    if (g.LastIOResult > 0)
        ui::showError(QStringLiteral("ReportError: ") + QString::number(g.LastIOResult) +
                      QLatin1Char('!'));
}

bool MessageOnError(bool ok, const QString& message) {
    if (!ok)
        ReportError(QStringLiteral("MessageOnError"), QString(), message, false);
    return ok;
}

QString ErrorNumberText(int n) {
    // The CR suits both outputs: for n = 5 the box starts a new line with "Fehler E105", and the
    // log holds "|Fehler E105".
    return QStringLiteral("\rFehler E") + QString::number(n + 100);
}

QString UniqueStampText() {
    const QDateTime moment = Clock::now();
    return QString::number(toolsGlobals().CurrentUserID) +
           moment.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QString::number(moment.time().msec());
}

}  // namespace vx::core
