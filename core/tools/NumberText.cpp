#include "core/tools/NumberText.h"

#include "core/tools/TextScan.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vx::core {

namespace {

const QLocale& german() {
    static const QLocale locale = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    return locale;
}

std::optional<double> germanNumber(const QString& text) {
    bool ok = false;
    const double v = german().toDouble(text, &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// The scales of 0 to 5 decimals are exact, no pow() needed.
constexpr double kRundeWertScale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};

// The value taken to 15 significant decimal digits (so 2.50 x 1.19, 2.9749999999999996 in
// binary, is 2.975), then rounded to `decimals` with a half going to the even neighbour.
double roundDecimalHalfEven(int decimals, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", std::abs(value));
    // "d.dddddddddddddde+xx": fifteen digits and the exponent of the first.
    qint64 digits = text[0] - '0';
    for (int i = 2; i < 16; ++i)
        digits = digits * 10 + (text[i] - '0');
    const int exponent = std::atoi(text + 17);
    const int shift = 14 - exponent - decimals;  // digits below the last decimal kept
    double rounded;
    if (shift <= 0) {
        rounded = std::strtod(text, nullptr);
    } else if (shift > 15) {
        rounded = 0.0;
    } else {
        qint64 divisor = 1;
        for (int i = 0; i < shift; ++i)
            divisor *= 10;
        qint64 kept = digits / divisor;
        const qint64 rest = digits % divisor;
        if (2 * rest > divisor || (2 * rest == divisor && kept % 2 != 0))
            ++kept;
        rounded = double(kept) / kRundeWertScale[decimals];
    }
    return std::copysign(rounded, value);
}

}  // namespace

double RundeWert(int decimals, double value) {
    if (decimals < 0 || decimals > 5 || !std::isfinite(value))
        return value;
    // Every rounded field of every save passes here: the common case stays one multiplication.
    const double scale = kRundeWertScale[decimals];
    const double scaled = value * scale;
    // Away from a half, the binary noise cannot decide the side: the processor's rounding is
    // the decimal one. Near a half the decimal value itself is rounded.
    if (std::abs(scaled) < 1e8 && std::abs(std::abs(scaled - std::trunc(scaled)) - 0.5) > 1e-5)
        return std::nearbyint(scaled) / scale;
    return roundDecimalHalfEven(decimals, value);
}

QString FormatNumber(double value, int decimals, bool empty, bool cutZeros) {
    if (empty)
        return {};
    decimals = qBound(0, decimals, 18);
    // Ten significant digits first, as the number format of the original had.
    double v = QString::number(value, 'g', 10).toDouble();
    // No "-0,00": a value that shows as zero has no sign.
    if (std::abs(v) * std::pow(10.0, decimals) < 0.5)
        v = 0.0;
    QString text = QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', decimals);
    if (cutZeros && text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text;
}

QString FormatAmount(double value, int decimals, bool empty) {
    if (empty)
        return {};
    return FormatNumber(value, decimals) + QLatin1Char(' ');
}

QString ScaledIntToText(qint64 value, int decimals, bool empty) {
    if (empty)
        return {};
    decimals = qMax(0, decimals);
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -quint64(value) : quint64(value));
    if (digits.size() < decimals + 1)
        digits.prepend(QString(decimals + 1 - digits.size(), QLatin1Char('0')));
    if (decimals > 0)
        digits.insert(digits.size() - decimals, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

qint64 TextToScaledInt(const QString& text, int decimals) {
    const QString t = trimBlanks(text);
    if (t.isEmpty())
        return -1;
    const std::optional<double> v = germanNumber(t);
    if (!v)
        return -2;
    const double factor = decimals >= 0 && decimals <= 4 ? std::pow(10.0, decimals) : 100000.0;
    const double scaled = std::nearbyint(*v * factor);
    // Beyond the range of a count the text is no amount (the cast alone would be undefined).
    if (!(std::fabs(scaled) < 0x1p63))
        return -2;
    return qint64(scaled);
}

QString IntToDottedText(qint64 value) {
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -quint64(value) : quint64(value));
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

double DottedTextToFloat(const QString& text, bool* ok) {
    QString t = trimBlanks(text);
    t.remove(QLatin1Char('.'));
    const std::optional<double> v = germanNumber(t);
    if (ok)
        *ok = v.has_value();
    return v.value_or(0.0);
}

int MmToDots(double mm, int dpi) {
    return int(std::nearbyint(mm / 25.4 * dpi));
}

double DotsToMm(int dots, int dpi) {
    return dpi == 0 ? 0.0 : dots * 25.4 / dpi;
}

}  // namespace vx::core
