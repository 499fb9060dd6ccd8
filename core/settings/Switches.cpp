/*
 * Holds the one Switches object, created on first use, that the read and write access share.
 */
#include "core/settings/Switches.h"

namespace vx::core {

namespace {

Switches& storage() {
    static Switches values;
    return values;
}

}  // namespace

const Switches& switches() {
    return storage();
}

void InitSettingDefaults() {
    storage() = Switches();
}

Switches& SwitchesAccess::writable() {
    return storage();
}

}  // namespace vx::core
