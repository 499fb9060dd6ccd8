#pragma once

#include <QString>
#include <optional>

namespace vx::beleg {

// One surcharge rule as far as matching and its list texts go; an empty bound is no bound.
struct ZusatzRegel {
    std::optional<double> gewichtVon, gewichtBis, betragVon, betragBis;
    bool brutto = false;
    bool nachRabatt = true;
    QString waehrung;
};

// The figures of the document a rule is matched against; empty ones count as 0.
struct ZusatzBeleg {
    QString waehrung;
    double netto = 0;
    double brutto = 0;
    double gewicht = 0;
};

// Inclusive bounds; the gross total when the rule says so, else the net total.
bool ZusatzRegelPasst(const ZusatzRegel& r, const ZusatzBeleg& b);

// The list's texts of the bounds ("1 - 5 kg", "ab 1 kg", "bis 5 kg"; the amount with currency,
// net or gross and before or after the document discount). Numbers are the fields' plain texts.
QString ZusatzGewichtText(const QString& von, const QString& bis);
QString ZusatzBetragText(const QString& von, const QString& bis, const QString& waehrung,
                         bool brutto, bool nachRabatt);

// What a run that inserted `anzahl` positions reports: nothing, a warning (only when asked to
// report) or an information.
struct ZusatzMeldung {
    bool warnung = false;
    QString text;
};
std::optional<ZusatzMeldung> ZusatzBericht(int anzahl, bool melden);

}  // namespace vx::beleg
