#include "core/tools/BlockTextLines.h"

namespace vx::core {

namespace {

// The code points Windows-1252 gives the bytes 0x80 to 0x9F; 0 where it leaves the byte as is.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

int markerByte(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x80 && u <= 0xFF)
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] != 0 && kCp1252High[i] == u)
            return 0x80 + i;
    }
    return -1;
}

int lineMarker(const QString& line) {
    const qsizetype p = line.indexOf(QChar(kRestrictionSeparator));
    if (p <= 0)
        return -1;
    return markerByte(line[0]);
}

bool markerPrints(int marker, int klasse) {
    if (marker < 0x80 || klasse < 1 || klasse > 7)
        return false;
    return (marker >> (klasse - 1)) & 1;
}

}  // namespace vx::core
