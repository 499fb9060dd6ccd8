/*
 * Sets up the UPS parcel table and lets the optional modules build its data module on demand. New
 * parcels start with Status 0, the value by which the booking run selects them.
 */
#include "shipping/ups/TDatenModulUPS.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::shipping::ups {

TDatenModulUPS::TDatenModulUPS(TDatenModul& dm)
    : TDatenModulOptional(dm, core::OptionalModule::UPS),
      TUPSPakete(*table(QStringLiteral("UPSPakete"))) {
    // A new parcel waits for the booking run.
    TUPSPakete.onNewRecord.add(QStringLiteral("UPSPakete"), db::RulePhase::Stamp,
                               [](db::Table& t) { t.fieldByName("Status").setValue(0); });
}

TDatenModulUPS* CheckDMUPS(core::OptionalModules& modules) {
    using core::OptionalModule;
    // Registered before CheckDM, because that call can only build the UPS module through a factory
    // it already knows.
    modules.registerModule(OptionalModule::UPS,
                           [](TDatenModul& dm) { return std::make_unique<TDatenModulUPS>(dm); });
    if (!modules.CheckDM(OptionalModule::UPS, true))
        return nullptr;
    return dynamic_cast<TDatenModulUPS*>(modules.module(OptionalModule::UPS));
}

}  // namespace vx::shipping::ups
