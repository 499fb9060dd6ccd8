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

QDate Clock::today() {
    return now().date();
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
