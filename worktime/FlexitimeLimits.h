#pragma once

#include "worktime/SettleData.h"

#include <QString>

namespace vx::worktime {

// The warning for a flexitime balance outside the limits; empty when it lies within them.
QString FlexitimeLimitWarning(int gleitZeit, const Limits& limits);

}  // namespace vx::worktime
