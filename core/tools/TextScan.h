#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace vx::core {

// Shared scanning pieces of the text, date and number helpers. "Blank" is the character 32
// only: tabs and other white space are kept.

inline QString trimBlanks(QStringView text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.sliced(from, to - from).toString();
}

// A run of the digits 0 to 9 (no sign, no blanks) as a number; nullopt otherwise or on overflow.
inline std::optional<int> parseDigits(QStringView text) {
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

}  // namespace vx::core
