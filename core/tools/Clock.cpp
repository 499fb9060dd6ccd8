#include "core/tools/Clock.h"

namespace vx::core {

namespace {
QDateTime& fixedMoment() {
    static QDateTime moment;
    return moment;
}
}  // namespace

QDateTime Clock::now() {
    const QDateTime& fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

// The local day from the UTC clock and the zone's offset, which is asked of the system once a
// quarter hour: every local conversion rereads the zone file, a file-system call per stamped
// record. Zones change their offset on quarter hours of UTC only.
QDate Clock::today() {
    const QDateTime& fixed = fixedMoment();
    if (fixed.isValid())
        return fixed.date();
    struct Offset {
        qint64 quarter = -1;
        int seconds = 0;
    };
    thread_local Offset offset;
    const qint64 utc = QDateTime::currentSecsSinceEpoch();
    const qint64 quarter = utc / 900;
    if (quarter != offset.quarter) {
        offset.seconds = QDateTime::fromSecsSinceEpoch(utc).offsetFromUtc();
        offset.quarter = quarter;
    }
    const qint64 local = utc + offset.seconds;
    const qint64 day = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    return QDate(1970, 1, 1).addDays(day);
}

void Clock::setFixed(const QDateTime& moment) {
    fixedMoment() = moment;
}

FixedClock::FixedClock(const QDateTime& moment) : previous_(fixedMoment()) {
    Clock::setFixed(moment);
}

FixedClock::~FixedClock() {
    Clock::setFixed(previous_);
}

}  // namespace vx::core
