/*
 * Compares a balance in minutes with limits in whole hours and words the warning with the distance
 * to the limit crossed.
 */
#include "worktime/FlexitimeLimits.h"

#include <cstdlib>

namespace vx::worktime {

QString FlexitimeLimitWarning(int g, const Limits& limits) {
    // A limit that is not set counts as 0 hours.
    const int unten = limits.grenzeUnten.value_or(0);
    const int oben = limits.grenzeOben.value_or(0);
    const auto text = [](const char* side, int hours, int minutes, const char* verb) -> QString {
        return QStringLiteral("Sie haben die ") + QLatin1String(side) +
               QStringLiteral("ere Gleitzeitgrenze von ") + QString::number(hours) +
               QStringLiteral(" Stunden\rum ") + QString::number(minutes) +
               QStringLiteral(" Minuten ") + QString::fromUtf8(verb) +
               QStringLiteral("erschritten!");
    };
    // Reaching a limit exactly is allowed: with an upper limit of 10, 600 gives no warning and 630
    // reports 30 minutes.
    if (g < unten * 60)
        return text("unt", unten, std::abs(g - unten * 60), "unt");
    if (g > oben * 60)
        return text("ob", oben, std::abs(g - oben * 60), "üb");
    return {};
}

}  // namespace vx::worktime
