#pragma once

#include <QFile>
#include <QString>

namespace vx::updater {

// The update log VXConvert.log in the program folder: UTF-8, lines ended by CR LF, each line on
// the disk as soon as it is written.
class ConvertLog {
public:
    // Opens for appending (or creates) and writes the run's header; false when it cannot be
    // opened, with errorText() saying so as the box shows it.
    bool open(const QString& programFolder, int startVersion);
    void close();
    bool isOpen() const { return file_.isOpen(); }
    void line(const QString& text);
    QString errorText() const { return error_; }

private:
    QFile file_;
    QString error_;
};

}  // namespace vx::updater
