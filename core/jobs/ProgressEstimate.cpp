#include "core/jobs/ProgressEstimate.h"

#include <limits>

namespace vx::batch {

QString FormatSeconds(qint64 seconds) {
    const qint64 t = qMax<qint64>(0, seconds);
    const qint64 hours = t / 3600;
    const QString secs = QStringLiteral("%1").arg(t % 60, 2, 10, QLatin1Char('0'));
    const qint64 minutes = (t / 60) % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(secs);
    return QString::number(minutes) + QLatin1Char(':') + secs;
}

qint64 remainingMs(qint64 elapsedMs, qint64 position, qint64 maximum) {
    if (position <= 0 || maximum <= position || elapsedMs <= 0)
        return 0;
    // elapsed x (maximum - position) / position, split so that no product leaves 64 bits:
    // the remainder part stays below position x left, both below 2^31.
    const qint64 left = maximum - position;
    const qint64 whole = elapsedMs / position;
    const qint64 rest = elapsedMs % position;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    if (whole > 0 && left > kMax / whole)
        return kMax;
    return whole * left + rest * left / position;
}

ProgressLabels ProgressEstimate::update(qint64 elapsedMs, int position, int maximum, bool cycling,
                                        bool showRest) {
    ProgressLabels out;
    const qint64 s = qMax<qint64>(0, elapsedMs) / 1000;
    // Once a second, also where no estimate is shown (which is what lastSeconds_ follows).
    if (s != shownSeconds_) {
        shownSeconds_ = s;
        out.dauer = FormatSeconds(s);
    }
    if (cycling)
        return out;
    if (position >= maximum) {
        out.prozent = QStringLiteral("100 %");
        if (showRest)
            out.rest = QStringLiteral("0:00");
        return out;
    }
    // The same text for every record of a percent: made once, shared after.
    const qint64 percent = qint64(position) * 100 / maximum;
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        percentText_ = QString::number(percent) + QStringLiteral(" %");
    }
    out.prozent = percentText_;
    if (showRest && s != lastSeconds_) {
        lastSeconds_ = s;
        if (s >= 10 && position > 0)
            out.rest = FormatSeconds(remainingMs(elapsedMs, position, maximum) / 1000);
        else
            out.rest = QStringLiteral("...");
    }
    return out;
}

}  // namespace vx::batch
