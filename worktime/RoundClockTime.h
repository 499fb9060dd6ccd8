#pragma once

#include "worktime/SettleData.h"

namespace vx::worktime {

// Rounds a clock time in seconds to whole minutes by the rule's kind and unit. `start`: a clock-in
// (else a clock-out); `workRule`: the day's first clock-in or last clock-out (else a break edge);
// `inside`: within the day's window (work rule only).
int RoundClockTime(const RoundingRule& rule, int seconds, bool start, bool workRule, bool inside);

}  // namespace vx::worktime
