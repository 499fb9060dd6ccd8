#include "accounting/export/ExportCents.h"

#include "core/tools/NumberText.h"

#include <cmath>

namespace vx::accounting::exports {

qint64 toCents(double amount) {
    // RundeWert takes the value to 15 significant digits first, so 1375.92 stays 137592.
    return qint64(std::llround(core::RundeWert(2, amount) * 100.0));
}

}  // namespace vx::accounting::exports
