/*
 * Checks dialog input without opening a window: the question and error functions return the text
 * to show, empty when there is nothing to say, the others a value or button states. Typed numbers
 * go through ZahlAusText, so blanks around them and unreadable text are treated alike.
 */
#include "accounting/payments/EingabePruefungen.h"

#include "core/tools/NumberText.h"

namespace vx::accounting::payments {

QString ZahlungDatumFrage(const QDate& datum, const QDate& heute) {
    // 180 days back already asks, 179 does not; a future date gives a negative count and passes.
    if (!datum.isValid() || datum.daysTo(heute) < 180)
        return {};
    return QStringLiteral("Sind Sie sicher, dass das Datum ") +
           datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" korrekt ist?");
}

bool ZahlungBetragZuKlein(double betrag) {
    return betrag < 0.01;
}

std::optional<double> ZahlAusText(const QString& text) {
    bool ok = false;
    const double v = core::DottedTextToFloat(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

ValutaKnoepfe ValutaKnoepfePruefen(bool skontoAendern, const QString& skonto) {
    ValutaKnoepfe k;
    const std::optional<double> satz = ZahlAusText(skonto);
    // Unreadable text leaves satz empty and disables the button, as "100" does; "99,5" enables it.
    k.NurAktuell = skonto.trimmed().isEmpty() || (satz && *satz < 100);
    // A changed rate applies to one item only.
    k.Alle = !skontoAendern;
    return k;
}

int GebuehrenModus(const QString& zahlungsArt) {
    if (zahlungsArt == u"BEZ")
        return 1;
    if (zahlungsArt == u"KK")
        return 2;
    return 0;
}

bool GebuehrenOkErlaubt(const QString& gebuehren) {
    if (gebuehren.trimmed().isEmpty())
        return true;
    const std::optional<double> g = ZahlAusText(gebuehren);
    return g && *g > 0;
}

QString StornoDatumFrage(const QDate& datum, const QDate& heute) {
    // Here the limit itself passes: 90 days ask nothing, 91 do.
    if (!datum.isValid() || datum.daysTo(heute) <= 90)
        return {};
    return QStringLiteral("Sind Sie sicher, dass das Datum \"") +
           datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("\" stimmt?");
}

std::optional<double> TeilzahlungSkonto(const QString& betrag, double skontoProzent, int stellen) {
    const std::optional<double> b = ZahlAusText(betrag);
    if (!b)
        return std::nullopt;
    // A rate of 100 would divide by zero, and a higher one would turn the discount negative.
    if (100 - skontoProzent <= 0)
        return std::nullopt;
    // 98 at 2 percent gives 98 / 98 * 2 = 2.
    return core::RundeWert(stellen, *b / (100 - skontoProzent) * skontoProzent);
}

QString TeilzahlungFehler(double abbuchen, double skonto, double nochOffen) {
    if (abbuchen < 0.01)
        return QStringLiteral("Betrag zu klein!");
    // The margin only absorbs the binary noise of amounts in cents.
    if (nochOffen - abbuchen - skonto < -1e-7)
        return QStringLiteral(
            "Abbuchungsbetrag zzgl. Skontobetrag größer als Noch Offener "
            "Betrag!");
    return {};
}

}  // namespace vx::accounting::payments
