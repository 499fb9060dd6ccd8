/*
 * Snaps a clock time to a grid of whole minutes, taking the rounding kind and the grid width from
 * the rule fields picked by the three flags.
 */
#include "worktime/RoundClockTime.h"

namespace vx::worktime {

int RoundClockTime(const RoundingRule& rule, int seconds, bool start, bool workRule, bool inside) {
    if (seconds <= 0)
        return 0;
    Opt kindField;
    Opt unitField;
    if (workRule) {
        kindField = start ? rule.zeitVonArt : rule.zeitBisArt;
        if (start)
            unitField = inside ? rule.zeitVonWertIG : rule.zeitVonWertAG;
        else
            unitField = inside ? rule.zeitBisWertIG : rule.zeitBisWertAG;
    } else {
        kindField = start ? rule.pauseVonArt : rule.pauseBisArt;
        unitField = start ? rule.pauseVonWert : rule.pauseBisWert;
    }
    // The kind is read by its first digit; an empty kind rounds commercially.
    const QChar kind = kindField ? QString::number(*kindField).at(0) : QLatin1Char('3');
    const int unit = unitField.value_or(0) == 0 ? 1 : *unitField;
    const int m = seconds / 60;
    const int s = seconds % 60;
    const int down = m - (m % unit);
    // Leftover seconds alone are enough to move up.
    const int up = (s > 0 || m > down) ? down + unit : down;
    // With unit 15, 8:07:00 lies 420 s above 480 and 480 s below 495, so it becomes 480; at
    // 8:07:30 both gaps are 450 s and the tie goes up.
    if (kind == QLatin1Char('3'))
        return (seconds - down * 60) < (up * 60 - seconds) ? down : up;
    if (kind == QLatin1Char('2'))
        return down;
    return up;
}

}  // namespace vx::worktime
