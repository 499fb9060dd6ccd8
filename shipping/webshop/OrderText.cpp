/*
 * Cleans up the text of the shop's files: fields are cut off a line, an escaped ampersand is
 * shortened and the case of names is corrected. The functions keep no state; NextImportField alone
 * changes its caller's string.
 */
#include "shipping/webshop/OrderText.h"

#include "core/tools/TextTools.h"

namespace vx::shipping::webshop {

namespace {

// Knows a to z and ä, ö, ü only. A name starting with another small letter, such as "é", is left
// unchanged by CorrectNameCase.
bool isSmallLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QChar(0xE4) ||
           c == QChar(0xF6) || c == QChar(0xFC);
}

bool isCapitalLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QChar(0xC4) ||
           c == QChar(0xD6) || c == QChar(0xDC);
}

// The blank belongs to each particle, so "von berg" matches but "vondra" does not.
bool startsParticle(const QString& text, qsizetype at) {
    static const char* const kParticles[] = {"zu ",  "ob ",  "am ",  "in ",  "van ", "von ",
                                             "auf ", "der ", "die ", "das ", "ein ", "als "};
    for (const char* p : kParticles) {
        if (QStringView(text).mid(at).startsWith(QLatin1String(p)))
            return true;
    }
    return false;
}

bool isWordBreak(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char('/') || c == QLatin1Char('_');
}

}  // namespace

QString NextImportField(QString& line) {
    // The shortened line is what lets a caller loop until it is empty.
    return core::TrimText(core::CutNextField(line, QLatin1Char(';'), QChar(), true));
}

QString ShortenFirstAmpersand(QString line) {
    const qsizetype amp = line.indexOf(QLatin1String("&amp;"));
    if (amp >= 0)
        line.replace(amp, 5, QStringLiteral("&"));
    return line;
}

QString CorrectNameCase(const QString& text, NameCase mode) {
    QString result = text;
    // Only text that starts small is capitalised throughout: "anna-maria" becomes "Anna-Maria". A
    // particle's first letter ends the word start, so the rest of it stays small too.
    if (!result.isEmpty() && isSmallLetter(result.at(0))) {
        bool wordStart = true;
        for (qsizetype i = 0; i < result.size(); ++i) {
            const QChar c = result.at(i);
            if (wordStart && isSmallLetter(c) && !startsParticle(result, i)) {
                result[i] = c.toUpper();
                wordStart = false;
                continue;
            }
            // Keeps house number additions small: "am weg 5 b" becomes "am Weg 5 b".
            if (mode == NameCase::Street && c.isDigit() && c.unicode() < 128)
                break;
            wordStart = isWordBreak(c);
        }
        return result;
    }
    // The exception matters for "KGaA", which would otherwise turn into "KgaA".
    if (mode != NameCase::SecondLine && result.size() >= 3 && isCapitalLetter(result.at(0)) &&
        isCapitalLetter(result.at(1)) && isSmallLetter(result.at(2)))
        result[1] = result.at(1).toLower();
    return result;
}

}  // namespace vx::shipping::webshop
