#pragma once

#include "core/tools/TextHook.h"

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::batch {

// What the follow-up jobs of the client settings use of modules built above the data module.
// The addresses and open-items modules install their parts at start-up; a part not installed
// behaves as a module that is not present.
struct ClientSettingJobHooks {
    // The duplicate-check key of the current address of a cursor on Adressen. Not installed: the
    // key job cannot run and fails without changing an address.
    vx::core::TextHook<vx::db::Table&> doppeltSchluessel;
    // Switches the automatic restriction of the payments to the current open item on or off.
    std::function<void(bool on)> setZahlungenFilterAktiv;
    // Restricts the payments to the current open item again (when the restriction is on).
    std::function<void()> zahlungenZumOPFiltern;
};

// The hooks of the program's jobs.
ClientSettingJobHooks& clientSettingJobHooks();

}  // namespace vx::batch
