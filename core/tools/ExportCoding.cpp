/*
 * Prepares values for exported text: Windows-1252 bytes, CSV separators with their quotes, and
 * prices written as letters. CsvMasking keeps the texts of the modes set so far: modes 1 and 3
 * share CsvMaske and CsvTrenner and overwrite each other, while mode 2 has its own pair and leaves
 * theirs alone.
 */
#include "core/tools/ExportCoding.h"

#include "core/tools/TextScan.h"
#include "platform/ui/DialogService.h"

#include <QStringEncoder>

namespace vx::core {

QByteArray ToAnsiText(const QString& text, bool* lossless) {
    if (lossless)
        *lossless = true;
    QStringEncoder whole("windows-1252");
    QByteArray bytes = whole.encode(text);
    // The encoder writes 0x1a for what it cannot hold without always flagging it.
    if (!whole.hasError() && !(bytes.contains('\x1a') && !text.contains(QChar(0x1a))))
        return bytes;
    // Again character by character: an encoder stays failed after its first error.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is encoded as one unit, so an emoji gives one "?" and not two.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringEncoder one("windows-1252");
        const QByteArray b = one.encode(QStringView(text).mid(i, n));
        const bool fits =
            !one.hasError() && !b.isEmpty() && (b != "\x1a" || text[i] == QChar(0x1a));
        bytes += fits ? b : QByteArray("?");
        if (!fits && lossless)
            *lossless = false;
        i += n - 1;
    }
    return bytes;
}

namespace {

QString maskOf(const QString& quote) {
    return trimBlanks(quote).isEmpty() ? QString() : quote;
}

}  // namespace

void CsvMasking::CSVMaskieren(int mode, const CsvSettings& settings) {
    if (mode == CsvModus)
        return;
    switch (mode) {
        case 1:
        case 3: {
            CsvMaske = maskOf(mode == 1 ? settings.Maske : settings.MaskeVersand);
            // The separator carries the closing quote of one field and the opening quote of the
            // next: quote " and separator ; give ";".
            CsvTrenner =
                CsvMaske + (mode == 1 ? settings.Trenner : settings.TrennerVersand) + CsvMaske;
            break;
        }
        case 2:
            FibuMaske = maskOf(settings.MaskeFibu);
            FibuTrenner = FibuMaske + settings.TrennerFibu + FibuMaske;
            break;
        default:
            ui::showError(QStringLiteral("Ungültiger Wert für CSV-Maskierung!"));
            break;
    }
    CsvModus = mode;
}

QString ZeichenEntfernen(const QString& text, const QString& chars) {
    if (chars.isEmpty())
        return text;
    QString out = text;
    out.remove(chars.at(0));
    return out;
}

QString ZiffernCodieren(const QString& numberText, const QString& preisCodeWort) {
    // Padding to ten places keeps word[0] to word[9] valid for a short or empty code word.
    const QString word = preisCodeWort.leftJustified(10, QLatin1Char(' '));
    const qsizetype comma = numberText.indexOf(QLatin1Char(','));
    const QStringView number =
        comma < 0 ? QStringView(numberText) : QStringView(numberText).first(comma);
    QString out;
    for (QChar c : number) {
        // With the word ABCDEFGHIJ, "120,50" becomes "ABJ" and "-5" becomes "_E".
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            out += word[c.unicode() - '1'];
        else if (c == QLatin1Char('0'))
            out += word[9];
        else if (c == QLatin1Char('-'))
            out += QLatin1Char('_');
    }
    // Compares with a single letter, so "0" and "0,99" give an empty text, while "00" keeps both
    // letters.
    return out == QString(word[9]) ? QString() : out;
}

}  // namespace vx::core
