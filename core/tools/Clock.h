#pragma once

#include <QDate>
#include <QDateTime>

namespace vx::core {

// "Today" and "now" of the program. Every date helper and the error log ask here, so that tests
// can fix the time instead of depending on the day they run.
class Clock {
public:
    static QDateTime now();
    static QDate today();
    // Fixes now() to `moment`; an invalid moment gives the system clock back.
    static void setFixed(const QDateTime& moment);
};

// Test helper: fixes the clock while it lives and restores the previous state afterwards.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment);
    explicit FixedClock(const QDate& day) : FixedClock(QDateTime(day, QTime(12, 0))) {}
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void set(const QDateTime& moment) { Clock::setFixed(moment); }

private:
    QDateTime previous_;
};

}  // namespace vx::core
