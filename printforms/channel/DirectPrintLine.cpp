/*
 * Turns one line into raw bytes in a single pass over its characters. Plain characters gather in a
 * buffer that is converted to OEM text in one go, while escapes add their byte directly and so
 * bypass that conversion. A bad escape ends the pass with nullopt and drops the bytes built so
 * far.
 */
#include "printforms/channel/DirectPrintLine.h"

#include "core/tools/TextTools.h"

namespace vx::printforms {

std::optional<QByteArray> directPrintBytes(const QString& line, QString* error) {
    QByteArray out;
    QString literal;
    // Must run before an escape byte is added, or the byte would overtake the text in front of it.
    // For "AB\007\C" the output is AB, then byte 7, then C from the final flush.
    const auto flush = [&] {
        out += core::ToOemText(literal);
        literal.clear();
    };
    const QChar euro(0x20AC);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == euro && i + 1 < line.size() && line[i + 1] == euro) {
            flush();
            out += char(27);
            ++i;
            continue;
        }
        // The last character is never the start of a code.
        if (c == u'\\' && i + 1 < line.size()) {
            const QString code = line.mid(i + 1, 3);
            bool ok = code.size() == 3;
            for (QChar d : code)
                ok = ok && d.isDigit();
            // -1 stands for a code that is not three digits, so one range test refuses both that
            // and a number such as 256.
            const int value = ok ? code.toInt() : -1;
            if (value < 0 || value > 255) {
                if (error)
                    *error = QStringLiteral("Fehler in DirectPrint-Zeile\n\"") + code +
                             QStringLiteral("\" ist kein gültiger Zeichencode");
                return std::nullopt;
            }
            flush();
            out += char(value);
            i += 4;  // the three digits and the closing character
            continue;
        }
        literal += c;
    }
    flush();
    return out;
}

}  // namespace vx::printforms
