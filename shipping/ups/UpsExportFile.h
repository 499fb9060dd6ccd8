#pragma once

#include "shipping/ups/UpsExportLine.h"

#include <QDate>
#include <QString>
#include <functional>

namespace vx::shipping::ups {

// The exchange file "Velmarix.csv" the carrier's program reads while this one appends to it.
// Lives as long as the program run: it remembers the day of the last export for the rollover.
class UpsExportFile {
public:
    explicit UpsExportFile(QString folder) : folder_(std::move(folder)) {}

    QString path() const;
    const QString& folder() const { return folder_; }

    // Appends `line` (with the header first when the file is new and the settings want one) in
    // one write, flushed to the disk. A file left from an earlier day is first moved to
    // <folder>YYYYMMDD.csv. False with `error` set when nothing was written.
    bool append(const QString& line, const UpsCsv& csv, QString& error);

    // Between two tries to open or move the file another program holds.
    std::function<void()> pause;

private:
    void rollOver(bool& isNew);

    QString folder_;
    QDate lastExport_;
};

}  // namespace vx::shipping::ups
