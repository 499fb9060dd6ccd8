/*
 * Reads and writes the size classes as a text file with one number per line. Reading starts from
 * the caller's values, overwrites them line by line and tells through `complete` whether all lines
 * were there. Writing goes through QSaveFile, so the target file changes only at the commit.
 */
#include "production/workshop/SheetClassFile.h"

#include <QFile>
#include <QSaveFile>

namespace vx::production {

SheetClassRead ReadSheetClassFile(const QString& path, const SheetClasses& before) {
    SheetClassRead read;
    read.classes = before;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    const QByteArray bytes = file.readAll();
    qsizetype pos = 0;
    for (int i = 0; i < 8; ++i) {
        // Decided before the eighth line is read: seven lines with a closing line break leave
        // `pos` at the file's end, which counts as incomplete.
        if (i == 7)
            read.complete = pos < bytes.size();
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            end = bytes.size();
        const QByteArray line = bytes.mid(pos, end - pos).trimmed();
        pos = end + 1;
        int value = 0;
        if (!line.isEmpty()) {
            bool ok = false;
            value = line.toInt(&ok);
            if (!ok) {
                if (i < 7)
                    read.complete = false;
                return read;
            }
        }
        // Two lines fill one row: i = 5 gives row index 2 and its second side.
        SheetClassLimit& row = read.classes[size_t(i / 2)];
        (i % 2 == 0 ? row.side1 : row.side2) = value;
    }
    return read;
}

bool WriteSheetClassFile(const QString& path, const SheetClasses& classes,
                         const SheetFileStep& afterStep) {
    const auto stepDone = [&afterStep](int step) {
        if (afterStep)
            afterStep(step);
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    stepDone(1);
    int step = 1;
    for (const SheetClassLimit& row : classes) {
        for (const int side : {row.side1, row.side2}) {
            const QByteArray line = QByteArray::number(side) + "\r\n";
            // Flushed before the step is reported, so the callback finds the line already handed
            // to the file.
            if (file.write(line) != line.size() || !file.flush())
                return false;
            stepDone(++step);
        }
    }
    if (!file.commit())
        return false;
    stepDone(++step);
    return true;
}

}  // namespace vx::production
