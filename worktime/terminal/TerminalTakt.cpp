/*
 * Drives a repeating timer whose steps call a callback and count down to the return.
 */
#include "worktime/terminal/TerminalTakt.h"

namespace vx::worktime {

TerminalTakt::TerminalTakt(QObject* parent) : QObject(parent) {
    timer_.setInterval(kIntervall);
    connect(&timer_, &QTimer::timeout, this, &TerminalTakt::tick);
}

void TerminalTakt::start(int ticks) {
    RueckkehrTicks = ticks;
    timer_.start();
}

void TerminalTakt::tick() {
    if (step)
        step();
    if (RueckkehrTicks < 0)
        return;
    if (RueckkehrTicks > 0)
        --RueckkehrTicks;
    if (RueckkehrTicks == 0) {
        // Switched off before the callback, so that a start() made inside it keeps its new
        // countdown.
        RueckkehrTicks = -1;
        if (returnToClock)
            returnToClock();
    }
}

}  // namespace vx::worktime
