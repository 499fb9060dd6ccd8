#pragma once

#include <QString>
#include <QStringList>

namespace vx::accounting::exports {

// How a separated line guards its fields: the mask character around each value (empty: none),
// the separator between them, and whether a mask inside a value is doubled (CSV) or taken out
// (accounting lines). CR and LF inside a value become one blank either way, and with `strip` set
// the separator is taken out too, so that every line keeps its field count.
struct SeparatedLine {
    QString mask;
    QString separator = QStringLiteral(";");
    bool doubleMask = true;
    bool strip = false;

    QString field(const QString& value) const;
    QString line(const QStringList& values) const;
};

}  // namespace vx::accounting::exports
