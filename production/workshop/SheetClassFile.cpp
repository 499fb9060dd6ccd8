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
        SheetClassLimit& row = read.classes[size_t(i / 2)];
        (i % 2 == 0 ? row.side1 : row.side2) = value;
    }
    return read;
}

bool WriteSheetClassFile(const QString& path, const SheetClasses& classes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text;
    for (const SheetClassLimit& row : classes) {
        text += QByteArray::number(row.side1) + "\r\n";
        text += QByteArray::number(row.side2) + "\r\n";
    }
    return file.write(text) == text.size() && file.commit();
}

}  // namespace vx::production
