/*
 * Splits one form line into literal text and brace commands and drives the printing of both. A
 * line may first go through a pre-scan that looks only at its values and decides whether it is
 * decoded or merely fed. Both passes share one brace walker and differ in the callbacks they give
 * it. The result for the caller is the shared line feed flag, which says whether the line is to be
 * ended.
 */
#include "printforms/language/LineDecoder.h"

#include "printforms/engine/FormularError.h"
#include "printforms/language/FormInterpreter.h"

namespace vx::printforms {

LineDecoder::LineDecoder(FormInterpreter& in) : in_(in), s_(in.state()) {}

// Called before the depth is lowered for a "}", so a depth of 0 there means nothing was open. At
// the end of the line a depth above 0 means a brace was left open.
bool LineDecoder::reportBraces(int depth, bool atEnd, const QString& line) {
    if (!atEnd && depth < 1) {
        FormularError(s_.engine, QStringLiteral("Ungeöffnete Funktionsklammer \"{}\""), line,
                      true);
        return false;
    }
    if (atEnd && depth > 0) {
        FormularError(s_.engine, QStringLiteral("Nicht geschlossene Funktionsklammer \"{}\""),
                      line, true);
        return false;
    }
    return true;
}

bool LineDecoder::walk(const QString& line, const std::function<void(QChar)>& literal,
                       const std::function<bool(const QString&, qsizetype)>& command) {
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size() && s_.running(); ++i) {
        const QChar c = line.at(i);
        if (c == u'{') {
            // Only an outer "{" starts a command. In "{A{V1}}" the inner braces just change the
            // depth, and the command arrives whole as "A{V1}".
            if (depth++ == 0) {
                literal(c);
                start = i + 1;
            }
        } else if (c == u'}') {
            if (!reportBraces(depth, false, line))
                return false;
            if (--depth == 0 && !command(line.mid(start, i - start), i + 1))
                return true;
        } else if (depth == 0 && c.unicode() >= 32) {
            // Control characters below 32 are dropped from literal text.
            literal(c);
        }
    }
    return s_.running() && reportBraces(depth, true, line);
}

bool LineDecoder::probeLine(const QString& line, QChar prefix) {
    bool decoded = false;
    s_.lineFeed = false;
    s_.out.text.clear();
    const auto value = [&](const QString& command, qsizetype) {
        // When importing, the field's text decides instead of the values: a line counts if it has
        // an "@" or "@U" command and that text is not empty.
        if (s_.engine.ImportMode) {
            if ((command == u"@" || command == u"@U") && !s_.importFieldText.isEmpty())
                decoded = s_.lineFeed = true;
            return true;
        }
        if (command.isEmpty() || (command.at(0) != u'V' && command.at(0) != u'v'))
            return true;
        const QChar second = command.size() > 1 ? command.at(1) : QChar();
        if (second == u'L') {
            FormularError(s_.engine,
                          QStringLiteral("In einer mit {N} beginnenden Zeile darf kein Locate "
                                         "stehen"),
                          command, true);
            return false;
        }
        // "VA" commands and those with "=" say nothing about the line's content, so they do not
        // count as values here.
        if (second == u'A' || command.mid(1).contains(u'='))
            return true;
        // Without a value resolver each value counts as empty.
        const bool empty =
            !s_.ports.values ||
            s_.ports.values->resolve(s_, command.mid(1), command.at(0) == u'v', true).empty;
        // Only N can have the line decoded, when at least one value is filled. E and e just set
        // the feed, E for an empty value and e for a filled one, and the line's text is not
        // printed.
        if (prefix == u'E' && empty)
            s_.lineFeed = true;
        else if (prefix == u'N' && !empty)
            decoded = s_.lineFeed = true;
        else if (prefix == u'e' && !empty)
            s_.lineFeed = true;
        return true;
    };
    // Literal text of the pre-scan is never printed.
    return walk(line, [](QChar) {}, value) && s_.running() && decoded;
}

void LineDecoder::DecodeLine(const QString& line, bool prefixes, bool suppressFinalPrint) {
    // Flowing text of the layer is flushed by the text layer; the flag matters only there.
    Q_UNUSED(suppressFinalPrint);
    // Between the rows of a table loop the flag still tells whether the previous row ended its
    // line; if so, the new row starts left-aligned.
    const bool wasFeed = s_.lineFeed;
    s_.lineFeed = true;
    if (prefixes && line.size() >= 2 && line.at(0) == u'{') {
        const QChar p = line.at(1);
        if ((p == u'E' || p == u'N' || p == u'e') && !probeLine(line, p))
            return;
    }
    if (!s_.running())
        return;
    if (wasFeed)
        s_.out.alignment = Alignment::Left;
    s_.out.text.clear();
    PageFlow& page = in_.page();
    // An opening brace prints the text gathered so far, so it appears with the font and alignment
    // in force before the command changes them.
    const auto literal = [&](QChar c) {
        if (c == u'{')
            page.PrintLine(QStringLiteral("DecodeLine1"));
        else
            s_.out.text += c;
    };
    bool flowing = false;
    const auto command = [&](const QString& c, qsizetype after) {
        // Reset before each command, so a positive width afterwards can only come from this one.
        // The rest of the line then goes to the flow text undecoded, and the final print is
        // skipped.
        s_.flowWidthMm = -1;
        if (!c.isEmpty() && c.at(0) != u' ')
            in_.commands().DecodeCommand(c, false);
        if (s_.flowWidthMm > 0) {
            in_.commands().startFlowText(line.mid(after));
            flowing = true;
            return false;
        }
        // Aligned text is printed at once so that following literals do not join it. With decimal
        // alignment "12,50" is placed by its comma, and " EUR" then follows at the cursor.
        if ((s_.out.alignment == Alignment::Right || s_.out.alignment == Alignment::Decimal) &&
            !s_.out.text.isEmpty())
            page.PrintLine(QStringLiteral("DecodeLine2"));
        return true;
    };
    if (walk(line, literal, command) && !flowing)
        page.PrintLine(QStringLiteral("DecodeLine3"));
}

}  // namespace vx::printforms
