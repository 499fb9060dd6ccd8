/*
 * Turns a pair of times into a rounded duration, and a duration into display text and an amount.
 */
#include "worktime/entries/ZeitText.h"

#include "core/tools/NumberText.h"

namespace vx::worktime {

QString ZeitText(quint16 stunden, quint16 minuten) {
    return QString::number(stunden) + QLatin1Char(':') +
           QStringLiteral("%1").arg(minuten, 2, 10, QLatin1Char('0'));
}

std::optional<EintragDauer> Dauer(const std::optional<QTime>& von, const std::optional<QTime>& bis,
                                  bool tageszettel) {
    if (!von || !bis || !von->isValid() || !bis->isValid())
        return std::nullopt;
    const int ms = tageszettel ? bis->msecsSinceStartOfDay() : von->msecsTo(*bis);
    // msecsTo is negative when the end is earlier on the clock, so a span over midnight gives
    // nullopt.
    if (ms < 0)
        return std::nullopt;
    const int sekunden = ms / 1000;
    const int h = sekunden / 3600, m = sekunden / 60 % 60, s = sekunden % 60;
    if (s < 30)
        return EintragDauer{h, m};
    // A full hour carries: 7:59:30 becomes 8:00, not 7:60.
    return m == 59 ? EintragDauer{h + 1, 0} : EintragDauer{h, m + 1};
}

// 1:30 at a rate of 40 gives 40 * 1.5 = 60.
double ZeitWert(double satz, const EintragDauer& dauer, int decimals) {
    return core::RundeWert(decimals, satz * (dauer.stunden + dauer.minuten / 60.0));
}

}  // namespace vx::worktime
