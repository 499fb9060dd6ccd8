#pragma once

#include <QtGlobal>

namespace vx::accounting::exports {

// Amount x 100 as whole cents, a half going to the even neighbour: the one rounding every bank
// and accounting file and its bookings share.
qint64 toCents(double amount);

}  // namespace vx::accounting::exports
