/*
 * Trims, cuts, filters and converts short texts, with some bit and path helpers among them. The
 * functions keep nothing between calls apart from constant tables built on first use. Those that
 * take a non-const reference edit the caller's string; CutTextUpTo and CutNextField return a piece
 * while removing it, so repeated calls can walk through a line.
 */
#include "core/tools/TextTools.h"

#include "core/tools/TextScan.h"

#include <QHash>
#include <QStringEncoder>

namespace vx::core {

namespace {

constexpr QChar kBlank = QLatin1Char(' ');

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

QString TrimLeftText(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == kBlank)
        ++i;
    return text.mid(i);
}

QString TrimRightText(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == kBlank)
        --n;
    return text.left(n);
}

QString TrimText(const QString& text) {
    return trimBlanks(text);
}

void ReplaceAllText(QString& s, const QString& oldText, const QString& newText) {
    // A newText that contains oldText would put a match back with each replacement and the loop
    // would not end, so nothing is replaced then.
    if (oldText.isEmpty() || newText.contains(oldText))
        return;
    // Before the last replacement there is no occurrence left, so the search may resume just
    // ahead of it: the same result as searching from the start each time.
    qsizetype from = 0;
    qsizetype at;
    while ((at = s.indexOf(oldText, from)) >= 0) {
        s.replace(at, oldText.size(), newText);
        // Matches formed by a replacement count too: removing "ab" from "aabb" leaves "ab", which
        // goes as well.
        from = qMax<qsizetype>(0, at - oldText.size() + 1);
    }
}

QString DeleteChar(const QString& text, QChar c) {
    QString out = text;
    out.remove(c);
    return out;
}

QString RemoveBlanks(const QString& text) {
    return DeleteChar(text, kBlank);
}

QString KeepDigits(const QString& text) {
    QString out;
    for (QChar c : text)
        if (isDigit(c))
            out += c;
    return out;
}

QString KeepAllowedChars(const QString& text) {
    static const QString forbidden = QStringLiteral("\"*/:<>?\\|");
    QString out;
    for (QChar c : text)
        if (c.unicode() >= 32 && !forbidden.contains(c))
            out += c;
    return trimBlanks(out);
}

QString FirstDigitRun(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && !isDigit(text[i]))
        ++i;
    QString out;
    // At most five digits are taken, so the number stays within 99999: "Nr. 1234567" gives
    // "12345".
    while (i < text.size() && isDigit(text[i]) && out.size() < 5)
        out += text[i++];
    return out;
}

// An existing pair passes unchanged and an "&" at the very end stays single: "A&B" gives "A&&B",
// while "A&&B" and "A&" stay as they are.
QString DoubleAmpersands(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != QLatin1Char('&'))
            continue;
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
            out += text[++i];
        else if (i + 1 < text.size())
            out += QLatin1Char('&');
    }
    return out;
}

QString CaptionText(const QString& text) {
    return kBlank + DoubleAmpersands(text);
}

QString TrimLineEnds(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && (text[n - 1] == kBlank || text[n - 1] == QLatin1Char('\r') ||
                     text[n - 1] == QLatin1Char('\n')))
        --n;
    return text.left(n);
}

int CountLines(const QString& text) {
    // Only CR counts: a text with one CR LF gives 1, one with bare LF gives 0.
    return int(text.count(QLatin1Char('\r')));
}

QChar DigitToChar(int digit) {
    return digit >= 0 && digit <= 9 ? QChar(u'0' + digit) : kBlank;
}

namespace {
quint32 bitOf(int n) {
    // n wraps into 0 to 31, since a shift outside the width of the type is undefined: 33 means bit
    // 1 and -1 means bit 31.
    return quint32(1) << (((n % 32) + 32) % 32);
}
}  // namespace

bool IsBitSet(quint32 set, int n) {
    return (set & bitOf(n)) != 0;
}

quint32 SetBit(quint32 set, int n) {
    return set | bitOf(n);
}

quint32 ClearBit(quint32 set, int n) {
    return set & ~bitOf(n);
}

bool IsValidEmail(const QString& text) {
    const QString t = trimBlanks(text);
    if (t.count(QLatin1Char('@')) != 1)
        return false;
    const QString domain = t.mid(t.indexOf(QLatin1Char('@')) + 1);
    // The search starts at index 1, so a dot right behind the "@" does not count: the domain ".de"
    // fails, "b.de" passes.
    return domain.indexOf(QLatin1Char('.'), 1) > 0;
}

// The separator is "/", despite the name. An empty path stays empty, as a lone "/" would name the
// root.
void AddTrailingBackslash(QString& path) {
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
}

void RemoveTrailingBackslash(QString& path) {
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
}

QString PadText(const QString& text, int width, bool alignRight, QChar fill) {
    width = qMax(0, width);
    if (text.size() < width)
        return alignRight ? text.rightJustified(width, fill) : text.leftJustified(width, fill);
    return alignRight ? text.right(width) : text.left(width);
}

// position counts from 1, and what stands before it stays in s. With "ab;cd;ef", 4 and ";" the
// result is "cd" and s becomes "ab;ef". When no delimiter is found, everything from position on is
// cut.
QString CutTextUpTo(QString& s, int position, const QString& delimiter) {
    const qsizetype from = qMax(1, position) - 1;
    if (from >= s.size())
        return {};
    const qsizetype at = delimiter.isEmpty() ? -1 : s.indexOf(delimiter, from);
    if (at < 0) {
        const QString cut = s.mid(from);
        s.truncate(from);
        return cut;
    }
    const QString cut = s.mid(from, at - from);
    s.remove(from, at - from + delimiter.size());
    return cut;
}

QString CutNextField(QString& line, QChar delimiter, QChar quote, bool consume) {
    const bool quoting = !quote.isNull() && quote != kBlank;
    bool inside = false;
    qsizetype end = line.size();
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A doubled quote flips inside twice and so leaves it as it was; a delimiter between
        // quotes does not end the field.
        if (quoting && line[i] == quote)
            inside = !inside;
        else if (!inside && line[i] == delimiter) {
            end = i;
            break;
        }
    }
    QString field = line.left(end);
    if (!consume) {
        // The delimiter stays at the head of line and the quotes stay in the field, so the same
        // call repeated at once returns an empty field.
        line.remove(0, end);
        return field;
    }
    line.remove(0, qMin(end + 1, line.size()));
    if (quoting && field.size() >= 2 && field.startsWith(quote) && field.endsWith(quote)) {
        field = field.mid(1, field.size() - 2);
        field.replace(QString(2, quote), QString(quote));
    }
    return field;
}

// n counts from 1, and characters to the right of it do not change. 9, Z and z wrap and carry to
// the left, other signs pass the carry on: "A9" at 2 gives "B0", "1-9" at 3 gives "2-0".
QString IncrementTextAt(const QString& text, int n) {
    if (text.isEmpty() || n < 1)
        return text;
    QString out = text;
    // A position beyond the end acts as a carry into the last character.
    qsizetype i = qMin<qsizetype>(n, out.size()) - 1;
    for (;;) {
        const QChar c = out[i];
        bool carry = false;
        if (c == kBlank) {
            out[i] = QLatin1Char('1');
        } else if ((c >= QLatin1Char('0') && c <= QLatin1Char('8')) ||
                   (c >= QLatin1Char('A') && c <= QLatin1Char('Y')) ||
                   (c >= QLatin1Char('a') && c <= QLatin1Char('y'))) {
            out[i] = QChar(c.unicode() + 1);
        } else if (c == QLatin1Char('9')) {
            out[i] = QLatin1Char('0');
            carry = true;
        } else if (c == QLatin1Char('Z')) {
            out[i] = QLatin1Char('A');
            carry = true;
        } else if (c == QLatin1Char('z')) {
            out[i] = QLatin1Char('a');
            carry = true;
        } else {
            carry = true;
        }
        if (!carry)
            return out;
        if (i == 0) {
            // A carry out of the first character has nowhere to go, so ">" marks the overflow:
            // "99" at 2 gives ">0".
            out[0] = QLatin1Char('>');
            return out;
        }
        --i;
    }
}

QString PhoneToDialDigits(const QString& phone, bool letters, const QString& countryCode) {
    QString text = phone;
    if (text.startsWith(QLatin1Char('+'))) {
        // "+49 89" becomes "089" with the home code 49, and "+43 1" becomes "00431". countryCode
        // has to be bare digits to match.
        text[0] = QLatin1Char('0');
        // The whole home code is compared, whatever its length (1, 2 or 3 digits).
        if (!countryCode.isEmpty() && QStringView(text).sliced(1).startsWith(countryCode))
            text.remove(1, countryCode.size());
        else
            text.prepend(QLatin1Char('0'));
    }
    static const QString keypad = QStringLiteral("22233344455566677778889999");
    QString out;
    for (QChar c : text) {
        if (isDigit(c)) {
            out += c;
        } else if (letters) {
            const char16_t u = c.toUpper().unicode();
            if (u >= u'A' && u <= u'Z')
                out += keypad[u - u'A'];
        }
    }
    return trimBlanks(out);
}

QString SuggestedFieldText(const QString& source, bool mailMode) {
    if (!mailMode) {
        qsizetype n = source.size();
        while (n > 0 && isDigit(source[n - 1]))
            --n;
        return source.left(n);
    }
    const qsizetype at = source.indexOf(QLatin1Char('@'));
    if (at >= 0)
        return source.mid(at + 1);
    // A web address: its host without a scheme and path, and without the first label only when
    // more than the domain remains ("www.firma.de" and "http://firma.de/x" give "firma.de").
    QString host = source;
    // The scheme goes first, or its slashes would cut off the host. The path goes before the dots
    // are counted, as a dot in it would count as well.
    const qsizetype scheme = host.indexOf(QStringLiteral("://"));
    if (scheme >= 0)
        host = host.mid(scheme + 3);
    const qsizetype slash = host.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        host.truncate(slash);
    if (host.count(QLatin1Char('.')) >= 2)
        host = host.mid(host.indexOf(QLatin1Char('.')) + 1);
    return host;
}

// nullopt means there is nothing to suggest; an empty text is a different answer, as for the
// source "123" without mailMode.
std::optional<QString> SuggestFieldValue(bool targetEditing, const QString& target,
                                         const QString& source1, const QString& source2,
                                         bool mailMode) {
    if (!targetEditing || !target.isEmpty())
        return std::nullopt;
    const QString& source = !source1.isEmpty() ? source1 : source2;
    if (source.isEmpty())
        return std::nullopt;
    return SuggestedFieldText(source, mailMode);
}

QString ToBankingName(const QString& text) {
    QString out = text;
    // Replacing comes before the cut, since each umlaut adds a character and the limit of 27 must
    // hold for the result. Small umlauts pass unchanged.
    out.replace(QStringLiteral("Ä"), QStringLiteral("AE"));
    out.replace(QStringLiteral("Ö"), QStringLiteral("OE"));
    out.replace(QStringLiteral("Ü"), QStringLiteral("UE"));
    return out.left(27);
}

QByteArray ToOemText(const QString& text) {
    static const QHash<char16_t, char> oem = [] {
        const char16_t* letters = u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥ƒáíóúñÑªº¿¬½¼¡«»ßµø±÷°·²";
        // Entry i belongs to letters[i], so both lists must grow together and in the same order.
        const unsigned char codes[] = {
            0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D,
            0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B,
            0x9C, 0x9D, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xAA, 0xAB,
            0xAC, 0xAD, 0xAE, 0xAF, 0xE1, 0xE6, 0xED, 0xF1, 0xF6, 0xF8, 0xF9, 0xFD};
        QHash<char16_t, char> map;
        for (size_t i = 0; i < sizeof codes; ++i)
            map.insert(letters[i], char(codes[i]));
        return map;
    }();
    QStringEncoder ansi("windows-1252");
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The table is asked first, since the windows-1252 encoder covers these letters too and
        // would answer with its own codes.
        const auto it = oem.constFind(c.unicode());
        if (it != oem.constEnd())
            out += *it;
        else
            out += QByteArray(ansi.encode(QStringView(&c, 1)));
    }
    return out;
}

}  // namespace vx::core
