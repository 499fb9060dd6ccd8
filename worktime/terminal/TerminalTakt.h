#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace vx::worktime {

// The terminal's 200 ms step and its return countdown to the clock screen. The clock screen
// does its timed work on each step; here each step counts the return down.
class TerminalTakt : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntervall = 200;

    explicit TerminalTakt(QObject* parent = nullptr);

    // Called when the countdown runs out: the clock screen is shown again.
    std::function<void()> returnToClock;
    // Called on every step before the countdown.
    std::function<void()> step;

    // Switches the steps on and returns to the clock after `ticks` steps.
    void start(int ticks);
    void stop() { timer_.stop(); }
    bool running() const { return timer_.isActive(); }
    // One step, as the timer gives it.
    void tick();

    // Steps until the clock screen returns; -1: off.
    int RueckkehrTicks = -1;

private:
    QTimer timer_;
};

}  // namespace vx::worktime
