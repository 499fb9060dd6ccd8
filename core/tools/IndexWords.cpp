/*
 * Cuts a text into words by skipping separators and then collecting word characters, in turn,
 * until the text ends.
 */
#include "core/tools/IndexWords.h"

namespace vx::core {

namespace {

bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           (u >= 0xC0 && u <= 0xFF);
}

}  // namespace

QStringList IndexWorte(const QString& text, int maxLength) {
    QStringList words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isWordChar(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && isWordChar(text[i]))
            ++i;
        // The run is empty when the text ends in separators. "Öl-Filter 5W30." gives "Öl",
        // "Filter" and "5W30".
        if (i > start)
            words << text.mid(start, i - start).left(maxLength);
    }
    return words;
}

}  // namespace vx::core
