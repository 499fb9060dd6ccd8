/*
 * Keeps the four price values of a position consistent, starting from the one that changed, and
 * converts them from and to text.
 */
#include "document_editor/Kalkulation.h"

#include "core/tools/NumberText.h"

namespace vx::beleg {

using core::RundeWert;

void Kalkulation::Berechnen(int aenderung) {
    // Without a percentage there is nothing to project, so the unit price stays and the markup
    // follows.
    if (aenderung == Einkaufspreis && prozent == 0)
        aenderung = Einzelpreis;
    if (aenderung == Einkaufspreis || aenderung == Prozent) {
        // A purchase price of 80 with 25 percent gives 80 * 1.25 = 100 and a markup of 20.
        einzelpreis = RundeWert(nachKomma, einkaufspreis * (prozent / 100 + 1));
        aufschlag = einzelpreis - einkaufspreis;
        return;
    }
    if (aenderung == Aufschlag)
        einzelpreis = einkaufspreis + aufschlag;
    else
        aufschlag = einzelpreis - einkaufspreis;
    // Tested first so that a purchase price of 0 never divides; 80 and 100 give 10000 / 80 - 100 =
    // 25.
    const double p = einkaufspreis == 0 || einzelpreis < einkaufspreis
                         ? 0
                         : einzelpreis * 100 / einkaufspreis - 100;
    prozent = p > 0.09 && p < 999.95 ? RundeWert(nachKomma, p) : 0;
}

double KalkulationsEingabe(const QString& text, int nachKomma) {
    return RundeWert(nachKomma, core::DottedTextToFloat(text.trimmed()));
}

QString KalkulationsAnzeige(double wert, int nachKomma) {
    return core::FormatNumber(wert, nachKomma);
}

QString KalkulationsEingabeText(double wert, int nachKomma) {
    return core::FormatNumber(wert, nachKomma, wert == 0, true).remove(QLatin1Char('.'));
}

}  // namespace vx::beleg
