#include "addresses/WordIndex.h"

namespace vx::addresses {

namespace {

constexpr int kSuchtextSize = 20;

bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           (u >= 0xC0 && u <= 0xFF);
}

// Compared in upper case of the ASCII letters only, as the words are stored.
bool excluded(const QString& word) {
    QString upper = word;
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper == u"GMBH" || upper == u"CO" || upper == u"KG";
}

}  // namespace

QStringList AdressenIndexWorte(const QString& text) {
    QStringList words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isWordChar(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && isWordChar(text[i]))
            ++i;
        if (i == start)
            continue;
        const QString word = text.mid(start, i - start);
        if (!excluded(word))
            words << word.left(kSuchtextSize);
    }
    return words;
}

}  // namespace vx::addresses
