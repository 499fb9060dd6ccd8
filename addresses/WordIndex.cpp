#include "addresses/WordIndex.h"

#include "core/tools/IndexWords.h"

namespace vx::addresses {

namespace {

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
    QStringList words = core::IndexWorte(text);
    words.removeIf(excluded);
    return words;
}

}  // namespace vx::addresses
