#pragma once

#include "core/clientsettings/ClientSettingsContext.h"

class TDatenModul;

namespace vx::core {

// The tables of the central data module the client settings load reads and formats. Table
// objects of other modules (orders, the print-calculation edition) are found through `more`.
ClientSettingsTables clientSettingsTables(TDatenModul& dm, TableByObject more = {});

}  // namespace vx::core
