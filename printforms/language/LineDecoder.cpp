#include "printforms/language/LineDecoder.h"

#include "printforms/engine/FormularError.h"
#include "printforms/language/FormInterpreter.h"

namespace vx::printforms {

LineDecoder::LineDecoder(FormInterpreter& in) : in_(in), s_(in.state()) {}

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

bool LineDecoder::probeLine(const QString& line, QChar prefix) {
    bool decoded = false;
    s_.lineFeed = false;
    s_.out.text.clear();
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size() && s_.running(); ++i) {
        const QChar c = line.at(i);
        if (c == u'{') {
            if (depth == 0)
                start = i + 1;
            ++depth;
            continue;
        }
        if (c != u'}')
            continue;
        if (!reportBraces(depth, false, line))
            return false;
        if (--depth > 0)
            continue;
        const QString command = line.mid(start, i - start);
        if (s_.engine.ImportMode) {
            if ((command == u"@" || command == u"@U") && !s_.importFieldText.isEmpty()) {
                decoded = true;
                s_.lineFeed = true;
            }
            continue;
        }
        if (command.isEmpty() || (command.at(0) != u'V' && command.at(0) != u'v'))
            continue;
        const QChar second = command.size() > 1 ? command.at(1) : QChar();
        if (second == u'L') {
            FormularError(s_.engine,
                          QStringLiteral("In einer mit {N} beginnenden Zeile darf kein Locate "
                                         "stehen"),
                          command, true);
            return false;
        }
        if (second == u'A' || command.mid(1).contains(u'='))
            continue;
        const bool empty =
            s_.ports.values
                ? s_.ports.values->resolve(s_, command.mid(1), command.at(0) == u'v', true).empty
                : true;
        if (prefix == u'E' && empty)
            s_.lineFeed = true;
        else if (prefix == u'N' && !empty)
            decoded = s_.lineFeed = true;
        else if (prefix == u'e' && !empty)
            s_.lineFeed = true;
    }
    if (!reportBraces(depth, true, line))
        return false;
    return decoded;
}

void LineDecoder::DecodeLine(const QString& line, bool prefixes, bool suppressFinalPrint) {
    // Flowing text of the layer is flushed by the text layer; the flag matters only there.
    Q_UNUSED(suppressFinalPrint);
    const bool wasFeed = s_.lineFeed;
    s_.lineFeed = true;
    bool decode = true;
    if (prefixes && line.size() >= 2 && line.at(0) == u'{') {
        const QChar p = line.at(1);
        if (p == u'E' || p == u'N' || p == u'e')
            decode = probeLine(line, p);
    }
    if (!decode || !s_.running())
        return;
    if (wasFeed)
        s_.out.alignment = Alignment::Left;
    s_.out.text.clear();
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size() && s_.running(); ++i) {
        const QChar c = line.at(i);
        if (c == u'{') {
            if (depth == 0) {
                in_.page().PrintLine(QStringLiteral("DecodeLine1"));
                start = i + 1;
            }
            ++depth;
        } else if (c == u'}') {
            if (!reportBraces(depth, false, line))
                return;
            if (--depth > 0)
                continue;
            const QString command = line.mid(start, i - start);
            s_.flowWidthMm = -1;
            if (!command.isEmpty() && command.at(0) != u' ')
                in_.commands().DecodeCommand(command, false);
            if (s_.flowWidthMm > 0) {
                in_.commands().startFlowText(line.mid(i + 1));
                return;
            }
            if ((s_.out.alignment == Alignment::Right ||
                 s_.out.alignment == Alignment::Decimal) &&
                !s_.out.text.isEmpty())
                in_.page().PrintLine(QStringLiteral("DecodeLine2"));
        } else if (depth == 0 && c.unicode() >= 32) {
            s_.out.text += c;
        }
    }
    if (!s_.running() || !reportBraces(depth, true, line))
        return;
    in_.page().PrintLine(QStringLiteral("DecodeLine3"));
}

}  // namespace vx::printforms
