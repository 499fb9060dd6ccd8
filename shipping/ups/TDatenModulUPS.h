#pragma once

#include "core/datamodule/OptionalModules.h"

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shipping::ups {

// The parcels the UPS carrier returned, one table for all clients in the program's UPS folder.
// Made by the optional modules in place of the plain frame once CheckDMUPS has registered it.
class TDatenModulUPS : public core::TDatenModulOptional {
public:
    explicit TDatenModulUPS(TDatenModul& dm);

    db::Table& TUPSPakete;
};

// Creates the UPS module in `modules` on demand and opens its table; nullptr, after the reported
// error, when it could not be opened.
TDatenModulUPS* CheckDMUPS(core::OptionalModules& modules);

}  // namespace vx::shipping::ups
