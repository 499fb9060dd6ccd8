/*
 * Flattens multi-line texts and selects their marked blocks in one pass over the lines. splitLines
 * breaks the input down, isMarkerLine and appendRest read the lines that begin with "^", and the
 * surviving lines are joined again. FilterMarkedTextLines also depends on a global setting, so the
 * same arguments can give another result once that changes.
 */
#include "core/tools/MarkedText.h"

#include "core/tools/TextScan.h"
#include "core/tools/ToolsGlobals.h"

#include <QStringList>

namespace vx::core {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kStandardKinds = QStringLiteral("AILRT");

// The list is never empty: an empty text gives one empty line, and a closing line break gives an
// empty last line. TextToOneLine relies on this when it takes the first line.
QStringList splitLines(const QString& text) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    lines << current;
    return lines;
}

bool isMarkerLine(const QString& line) {
    return line.size() >= 2 && line[0] == QLatin1Char('^') && line[1] != QLatin1Char('+') &&
           line[1] != QLatin1Char('-');
}

// The rest of a marker line: "+" stands for an empty line, an empty rest for none.
void appendRest(QStringList& out, const QString& rest) {
    if (trimBlanks(rest) == QLatin1String("+"))
        out << QString();
    else if (!rest.isEmpty())
        out << rest;
}

}  // namespace

QString TextToOneLine(const QString& text, int maxLen, bool firstLine) {
    const QStringList lines = splitLines(text);
    QString out = lines.first();
    if (!firstLine && !(lines.size() >= 2 && lines[1].isEmpty())) {
        bool dashShown = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (maxLen >= 1 && out.size() >= maxLen)
                break;
            const QString& line = lines[i];
            if (line == QLatin1String("-")) {
                // A lone "-" line shows as a separator once, later ones are dropped. The lines
                // "A", "-", "B" give "A  -  B", as the separator's own blank stops another one
                // being added.
                if (!dashShown)
                    out += QStringLiteral("  -  ");
                dashShown = true;
                continue;
            }
            if (!out.endsWith(QLatin1Char(' ')))
                out += QLatin1Char(' ');
            out += line;
        }
    }
    return maxLen >= 1 ? out.left(maxLen) : out;
}

QString FilterMarkedTextLines(const QString& text, const QString& drop, const QString& strip,
                              bool all) {
    const bool plus = toolsGlobals().ArtikelTextPlus;
    // strip alone starts no filtering: without all, drop or the global setting the text returns as
    // it came, with its own line ends.
    if ((!all && drop.isEmpty() && !plus) || !text.contains(QLatin1Char('^')))
        return text;
    QStringList out;
    bool keep = true;
    QChar pending;
    for (const QString& line : splitLines(text)) {
        if (isMarkerLine(line)) {
            const QChar kind = line[1];
            // drop is tested first, so it wins over strip for a letter in both.
            if (drop.contains(kind)) {
                keep = false;
            } else if (plus && !kStandardKinds.contains(kind) && !strip.contains(kind)) {
                keep = false;
            } else {
                keep = true;
                if (strip.contains(kind)) {
                    appendRest(out, line.mid(2));
                } else {
                    // pending remembers that a marker was written, so that without all the "^"
                    // line ending it is written too. A stripped marker leaves pending as it was.
                    pending = kind;
                    if (all && (plus || kStandardKinds.contains(kind)))
                        appendRest(out, line.mid(2));
                    else
                        out << line;
                }
            }
        } else if (line.startsWith(QLatin1String("^-"))) {
            // "^-" + excluded kinds + blank + rest: the rest shows unless a kind is stripped.
            const qsizetype blank = line.indexOf(QLatin1Char(' '), 2);
            const QString kinds = blank < 0 ? line.mid(2) : line.mid(2, blank - 2);
            keep = true;
            // A stripped kind also hides the lines that follow, until the next line beginning with
            // "^" decides anew. In "^-AB text" the kinds are AB and the rest is "text".
            for (QChar k : kinds)
                if (strip.contains(k))
                    keep = false;
            if (keep)
                appendRest(out, blank < 0 ? QString() : line.mid(blank + 1));
        } else if (line.startsWith(QLatin1Char('^'))) {
            // "^" alone or "^+": the block ends.
            keep = true;
            if (all || pending.isNull())
                appendRest(out, line.mid(1));
            else
                out << line;
            pending = QChar();
        } else if (keep) {
            out << line;
        }
    }
    return out.join(kCrLf);
}

QString PickTextVariant(const QString& text, QChar variant) {
    const QStringList lines = splitLines(text);
    if (variant >= QLatin1Char('1') && variant <= QLatin1Char('9')) {
        const int n = variant.unicode() - '1';
        return n < lines.size() ? lines.at(n) : QString();
    }
    if (!text.contains(QLatin1Char('^')))
        return variant == QLatin1Char('0') ? text : QString();
    QStringList out;
    QChar block;  // null: outside any block
    for (const QString& line : lines) {
        if (line == QLatin1String("^")) {
            block = QChar();
        } else if (isMarkerLine(line)) {
            // A new marker ends the block before it even without a "^" line. For the lines "a",
            // "^Bx", "b", "^", "c" the variant B gives "x" and "b", while 0 gives "a" and "c".
            block = line[1];
            if (block == variant)
                appendRest(out, line.mid(2));
        } else if (block.isNull() ? variant == QLatin1Char('0') : block == variant) {
            out << line;
        }
    }
    return out.join(kCrLf);
}

}  // namespace vx::core
