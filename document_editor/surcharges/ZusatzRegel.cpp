/*
 * Decides whether a surcharge rule fits a document's figures and builds the German texts for the
 * rule list and for the run's result. The functions work only on the values passed in, so they
 * need neither table nor window.
 */
#include "document_editor/surcharges/ZusatzRegel.h"

namespace vx::beleg {

namespace {

QString spanne(const QString& von, const QString& bis) {
    if (!von.isEmpty() && !bis.isEmpty())
        return von + QStringLiteral(" - ") + bis;
    if (!von.isEmpty())
        return QStringLiteral("ab ") + von;
    if (!bis.isEmpty())
        return QStringLiteral("bis ") + bis;
    return {};
}

// A missing bound passes by itself, so a rule with no bounds at all fits every value.
bool innerhalb(double wert, const std::optional<double>& von, const std::optional<double>& bis) {
    return (!von || *von <= wert) && (!bis || *bis >= wert);
}

}  // namespace

bool ZusatzRegelPasst(const ZusatzRegel& r, const ZusatzBeleg& b) {
    if (!r.waehrung.isEmpty() && r.waehrung != b.waehrung)
        return false;
    // With net 100 and gross 119, bounds of 50 to 110 fit a net rule but not a gross one.
    return innerhalb(r.brutto ? b.brutto : b.netto, r.betragVon, r.betragBis) &&
           innerhalb(b.gewicht, r.gewichtVon, r.gewichtBis);
}

QString ZusatzGewichtText(const QString& von, const QString& bis) {
    const QString s = spanne(von, bis);
    // Without bounds the unit is left off too, so the list cell stays empty.
    return s.isEmpty() ? s : s + QStringLiteral(" kg");
}

QString ZusatzBetragText(const QString& von, const QString& bis, const QString& waehrung,
                         bool brutto, bool nachRabatt) {
    // With no bounds and no currency the text keeps its leading space: " netto vor Rabatt".
    QString s = spanne(von, bis);
    if (!waehrung.isEmpty())
        s += QLatin1Char(' ') + waehrung;
    s += brutto ? QStringLiteral(" brutto") : QStringLiteral(" netto");
    s += nachRabatt ? QStringLiteral(" nach") : QStringLiteral(" vor");
    return s + QStringLiteral(" Rabatt");
}

std::optional<ZusatzMeldung> ZusatzBericht(int anzahl, bool melden) {
    if (anzahl == 0) {
        if (!melden)
            return std::nullopt;
        return ZusatzMeldung{true, QStringLiteral("Keine Zusatz-Position eingefügt!")};
    }
    if (anzahl == 1)
        return ZusatzMeldung{false, QStringLiteral("Eine Zusatz-Position eingefügt!")};
    return ZusatzMeldung{false,
                         QString::number(anzahl) + QStringLiteral(" Zusatz-Positionen eingefügt!")};
}

}  // namespace vx::beleg
