/*
 * Builds one line of a separated text file: field() prepares a value and line() joins the results
 * with the separator.
 */
#include "accounting/export/SeparatedLine.h"

#include <QRegularExpression>

namespace vx::accounting::exports {

QString SeparatedLine::field(const QString& value) const {
    // CR LF stands first, so the pair becomes one blank and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString v = value;
    v.replace(lineBreak, QStringLiteral(" "));
    if (strip && !separator.isEmpty())
        v.remove(separator);
    // With the mask " the value a"b becomes "a""b" under doubleMask, otherwise "ab".
    if (!mask.isEmpty())
        v = doubleMask ? v.replace(mask, mask + mask) : v.remove(mask);
    return mask + v + mask;
}

QString SeparatedLine::line(const QStringList& values) const {
    QStringList out;
    out.reserve(values.size());
    for (const QString& v : values)
        out << field(v);
    return out.join(separator);
}

}  // namespace vx::accounting::exports
