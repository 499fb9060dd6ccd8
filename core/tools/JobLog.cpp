/*
 * Creates a job's log under a name not yet taken and writes to it line by line. openUniqueLog
 * finds the name, hands the open file to the JobLog and writes the head through writeLine, as the
 * job does later with its own lines. JobLog owns the file and closes it at the latest in its
 * destructor. Results go to the shared LastIOResult as error numbers.
 */
#include "core/tools/JobLog.h"

#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"

#include <QDir>
#include <cerrno>

namespace vx::core {

namespace {

constexpr int kMaxNameTries = 10000;

bool isPlainName(const QString& name) {
    // Separators could lead out of the folder, and the leading dot also rules out "." and "..".
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('.'));
}

// QFile gives no error number; map its error kind to the nearest one.
int ioResultOf(const QFile& file) {
    switch (file.error()) {
        case QFileDevice::NoError:
            return 0;
        case QFileDevice::PermissionsError:
            return EACCES;
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError:
            return EIO;
        default:
            // For the other kinds, such as a failed open, the folder decides: missing gives
            // ENOENT, present gives EACCES.
            return QFileInfo(file.fileName()).dir().exists() ? EACCES : ENOENT;
    }
}

}  // namespace

JobLog::~JobLog() {
    close();
}

bool JobLog::writeLine(const QString& line) {
    if (!isOpen())
        return false;
    const bool ok = file_->write(line.toUtf8() + "\r\n") >= 0;
    toolsGlobals().LastIOResult = ok ? 0 : ioResultOf(*file_);
    return ok;
}

void JobLog::close() {
    if (file_)
        file_->close();
    // fileName_ stays set, so the name can still be asked for after closing.
    file_.reset();
}

bool openUniqueLog(JobLog& log, const QString& folder, const QString& name,
                   const QString& employeeText) {
    // Done before any check, so after a refused name the log is closed and no longer writes to its
    // former file.
    log.close();
    ToolsGlobals& g = toolsGlobals();
    if (!isPlainName(name)) {
        g.LastIOResult = EINVAL;
        // The number goes into the message now, because ReportError stores the result of its own
        // log write in LastIOResult.
        ReportError(QStringLiteral("Velmarix"), QStringLiteral("UniqueFile"),
                    name + QStringLiteral("|IO-Error ") + QString::number(g.LastIOResult));
        return false;
    }
    const QDir dir(folder);
    auto file = std::make_unique<QFile>();
    bool opened = false;
    for (int n = 1; n <= kMaxNameTries && !opened; ++n) {
        const QString base = n == 1 ? name : name + QLatin1Char('-') + QString::number(n);
        file->setFileName(dir.filePath(base + QStringLiteral(".txt")));
        // NewOnly fails on an existing file, also one another process has just created.
        opened = file->open(QIODevice::WriteOnly | QIODevice::NewOnly);
        // Only a name already taken is worth another try; if no such file exists, the open failed
        // for a reason the next number would meet as well.
        if (!opened && !file->exists())
            break;
    }
    if (!opened) {
        g.LastIOResult = ioResultOf(*file);
        if (g.LastIOResult == 0)
            g.LastIOResult = EEXIST;
        ReportError(QStringLiteral("Velmarix"), QStringLiteral("UniqueFile"),
                    name + QStringLiteral("|IO-Error ") + QString::number(g.LastIOResult));
        return false;
    }
    g.LastIOResult = 0;
    log.fileName_ = file->fileName();
    log.file_ = std::move(file);
    const QDateTime moment = Clock::now();
    return log.writeLine(moment.date().toString(QStringLiteral("dd.MM.yyyy")) +
                         QStringLiteral("  ") +
                         moment.time().toString(QStringLiteral("HH:mm:ss"))) &&
           log.writeLine(QStringLiteral("Benutzer ") + employeeText) && log.writeLine(QString());
}

}  // namespace vx::core
