/*
 * Splits flowing text into printable pieces, one for each call, with the cursor carrying the
 * remaining text, the paragraph state and the hanging indent from call to call. The caller passes
 * the width still free on its line and loops until false. A piece is either text or the command
 * between braces; `endsBeforeCommand` tells the caller to stay on the line, since a command
 * follows.
 */
#include "printforms/values/FlowLines.h"

#include <QStringList>

namespace vx::printforms {

namespace {

// Ends of the words of `line` that could end a wrapped line: before a blank or "{", after a
// "-" or "/", and the end.
QList<qsizetype> wordEnds(const QString& line) {
    // The offsets ascend: "ab c-d" gives 2, 5 and 6. Of several blanks in a row only the first
    // counts, so blanks at a break are not measured.
    QList<qsizetype> ends;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if ((ch == u' ' || ch == u'{') && i > 0 && line.at(i - 1) != u' ')
            ends << i;
        else if (ch == u'-' || ch == u'/')
            ends << i + 1;
    }
    ends << line.size();
    return ends;
}

}  // namespace

bool NextFlowLine(FlowCursor& c, int width, FlowPiece& piece, const FlowMeasure& m) {
    piece = FlowPiece{};
    const bool afterText = !c.isCommand;
    c.isCommand = false;
    // Only a call after text can end here. After a command one more piece is delivered even from
    // an empty rest, and that empty piece closes the line.
    if (afterText &&
        (c.rest.isEmpty() || (width < m.width(QStringLiteral("WW")) && !c.rest.startsWith(u'{'))))
        return false;
    const qsizetype cr = c.rest.indexOf(u'\r');
    QString line = cr < 0 ? c.rest : c.rest.left(cr);
    int marker = 0;
    if (line.trimmed().isEmpty() && !line.startsWith(u'{')) {
        c.rest = cr < 0 ? QString() : c.rest.mid(cr);
        line.clear();
    } else {
        if (c.newParagraph) {
            c.newParagraph = false;
            // Of "--" the second dash stays as the bullet. `marker` counts the character removed
            // from `line` but still present in `c.rest`.
            if (line.startsWith(QStringLiteral("--"))) {
                c.hangIndent = m.width(QStringLiteral("- "));
                line.remove(0, 1);
                marker = 1;
            } else if (const qsizetype bar = line.indexOf(u'|'); bar >= 0) {
                // The bar marks where following lines start: "1.| Text" prints as "1. Text" and
                // hangs at the width of "1. ".
                line.remove(bar, 1);
                qsizetype text = bar;
                while (text < line.size() && line.at(text) == u' ')
                    ++text;
                c.hangIndent = m.width(line.left(text));
                marker = 1;
            }
            if (marker && c.hangIndent + m.width(QStringLiteral("WWWW")) > width) {
                m.inform(QStringLiteral("Zu wenig Platz für linken Einzug!"));
                c.hangIndent = width / 3;
            }
        }
        qsizetype taken = 0;
        bool wrapped = false;
        if (line.startsWith(u'{')) {
            const qsizetype close = line.indexOf(u'}');
            if (close < 0) {
                m.fatal(QStringLiteral("Offene Funktion in Fließtext! Abschließende Klammer "
                                       "\"}\" fehlt"),
                        c.rest);
                return false;
            }
            c.isCommand = true;
            piece.isCommand = true;
            piece.line = line.mid(1, close - 1);
            taken = close + 1;
        } else {
            if (const qsizetype brace = line.indexOf(u'{'); brace >= 0) {
                line = line.left(brace);
                piece.endsBeforeCommand = true;
            }
            if (m.width(line) <= width) {
                taken = line.size();
            } else {
                wrapped = true;
                piece.endsBeforeCommand = false;
                // The last end that fits wins, which gives the longest piece.
                for (const qsizetype end : wordEnds(line))
                    if (m.width(line.left(end)) <= width)
                        taken = end;
                // A word wider than a whole line is cut between characters. Right after a command
                // nothing is taken instead, and the word moves to the next line.
                if (taken == 0 && afterText) {
                    while (taken < line.size() && m.width(line.left(taken + 1)) < width)
                        ++taken;
                }
            }
            piece.line = line.left(taken);
        }
        c.rest.remove(0, taken + marker);
        if (wrapped) {
            // Blanks at a break vanish. If a command follows them, the piece still counts as
            // unfinished, so the command runs on this line.
            qsizetype next = 0;
            while (next < c.rest.size() && c.rest.at(next) == u' ')
                ++next;
            if (next < c.rest.size() && c.rest.at(next) == u'{') {
                piece.endsBeforeCommand = true;
                if (m.width(piece.line + c.rest.left(next)) <= width)
                    piece.line += c.rest.left(next);
                c.rest.remove(0, next);
            } else {
                c.rest.remove(0, next);
            }
        }
    }
    if (c.hangIndent > 0)
        piece.indent = c.hangIndent;
    // A return behind a command stays in `rest`; the next call turns it into the empty piece that
    // ends the line.
    if (!piece.isCommand && c.rest.startsWith(u'\r')) {
        c.hangIndent = 0;
        c.newParagraph = true;
        c.rest.remove(0, c.rest.size() > 1 && c.rest.at(1) == u'\n' ? 2 : 1);
    }
    return true;
}

}  // namespace vx::printforms
