#include "core/tools/ExportCoding.h"

#include "core/tools/TextScan.h"
#include "platform/ui/DialogService.h"

namespace vx::core {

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
    const QString word = preisCodeWort.leftJustified(10, QLatin1Char(' '));
    const qsizetype comma = numberText.indexOf(QLatin1Char(','));
    const QStringView number =
        comma < 0 ? QStringView(numberText) : QStringView(numberText).first(comma);
    QString out;
    for (QChar c : number) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            out += word[c.unicode() - '1'];
        else if (c == QLatin1Char('0'))
            out += word[9];
        else if (c == QLatin1Char('-'))
            out += QLatin1Char('_');
    }
    return out == QString(word[9]) ? QString() : out;
}

}  // namespace vx::core
