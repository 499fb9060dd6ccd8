/*
 * Lays out text, numbers and dates as fixed-width fields and moves dates back by 30-day months.
 * Text, number and date go through padText(), which both fills and cuts, so a field has its width
 * whatever the value's length. EnsureExportDirectory() stands apart and prepares the target
 * folder.
 */
#include "accounting/export/ExportFields.h"

#include "platform/ui/DialogService.h"

#include <QDir>

namespace vx::accounting::exports {

namespace {

enum class Align { Left, Right };

// Fills with `fill` to `width`; a longer text keeps its leftmost (left-aligned) or rightmost
// (right-aligned) characters.
QString padText(const QString& text, int width, Align align, QChar fill) {
    const int w = qMax(0, width);
    if (text.size() >= w)
        return align == Align::Left ? text.left(w) : text.right(w);
    return align == Align::Left ? text.leftJustified(w, fill) : text.rightJustified(w, fill);
}

}  // namespace

QString PadExportText(const QString& value, int width) {
    return padText(value.isEmpty() ? QStringLiteral("*") : value, width, Align::Left,
                   QLatin1Char(' '));
}

QString PadExportNumber(const QString& value, int width) {
    if (value.isEmpty())
        return BlankExportField(width);
    QString digits = value;
    digits.replace(QLatin1Char(' '), QLatin1Char('0'));
    return padText(digits, width, Align::Right, QLatin1Char('0'));
}

QString FormatExportDate(const QDate& date) {
    const auto two = [](int n) {
        return padText(QString::number(n), 2, Align::Right, QLatin1Char('0'));
    };
    // padText() keeps the last two digits of the year: 5 March 2025 gives "250305".
    return two(date.year()) + two(date.month()) + two(date.day());
}

QString BlankExportField(int width) {
    return QString(qMax(0, width), QLatin1Char(' '));
}

QDate SubtractDaysAsMonths(int days, const QDate& date) {
    const int count = qMax(0, days);
    int y = date.year();
    // 45 days back from 31 March 2025: one month gives 31 February, cut to 29 and then to 28, as
    // 2025 has no 29th; the other 15 days lead to 13 February.
    int m = date.month() - count / 30;
    int d = date.day();
    while (m < 1) {
        --y;
        m += 12;
    }
    if (m == 2 && d >= 30)
        d = 29;
    QDate moved(y, m, d);
    // Takes 31 to 30 in a short month and 29 February to 28; one day is enough because February
    // was cut to 29 above.
    if (!moved.isValid())
        moved = QDate(y, m, d - 1);
    return moved.addDays(-(count % 30));
}

QDate SubtractMonths(quint16 months, const QDate& date) {
    return SubtractDaysAsMonths(int(months) * 30, date);
}

bool EnsureExportDirectory(const QString& folder, const QString& kind) {
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    // This second look decides, not the result of mkpath(), so a folder made meanwhile by another
    // program counts too.
    if (QDir(folder).exists())
        return true;
    ui::showError(QLatin1Char('"') + folder + QStringLiteral("\"\r") + kind +
                  QStringLiteral("-Verzeichnis konnte nicht angelegt werden!"));
    return false;
}

}  // namespace vx::accounting::exports
