#pragma once

#include "printforms/channel/PrinterLocate.h"

namespace vx::db {
class Table;
}

namespace vx::printforms {

// The printer fields of employee `employeeId` (read through `benutzer`'s lookup, so its cursor
// stays) and the slot names of the settings.
SlotSettings readSlotSettings(db::Table& benutzer, int employeeId,
                              const std::array<QString, 8>& slotNames, const QString& altPrinter);

}  // namespace vx::printforms
