#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace vx::batch {

// Elapsed time of the running job. A monotonic clock, so that a change of the system time or a
// run past midnight does not disturb the display; tests inject their own.
class JobClock {
public:
    virtual ~JobClock() = default;
    virtual void restart() = 0;
    virtual qint64 elapsedMs() const = 0;
};

class SteadyJobClock final : public JobClock {
public:
    void restart() override { timer_.start(); }
    qint64 elapsedMs() const override { return timer_.isValid() ? timer_.elapsed() : 0; }

private:
    QElapsedTimer timer_;
};

}  // namespace vx::batch
