#pragma once

#include <QFile>
#include <QString>
#include <memory>

namespace vx::core {

// A text log that a batch or export job opens once and then fills line by line (UTF-8, CR LF).
class JobLog {
public:
    JobLog() = default;
    ~JobLog();
    JobLog(const JobLog&) = delete;
    JobLog& operator=(const JobLog&) = delete;

    bool isOpen() const { return file_ && file_->isOpen(); }
    // The file actually written (the data module keeps it as its unique file name).
    QString fileName() const { return fileName_; }
    bool writeLine(const QString& line);
    void close();

private:
    friend bool openUniqueLog(JobLog&, const QString&, const QString&, const QString&);
    std::unique_ptr<QFile> file_;
    QString fileName_;
};

// Creates `folder`/`name`.txt and writes its head: date and time, "Benutzer " + `employeeText`,
// an empty line. An older log of the same name is never overwritten: the new one then gets the
// first free name `name`-2.txt, `name`-3.txt ... A name with a path separator or a leading dot
// is refused. On failure the error is reported ("Velmarix", "UniqueFile") and false returned.
bool openUniqueLog(JobLog& log, const QString& folder, const QString& name,
                   const QString& employeeText);

}  // namespace vx::core
