#include "apps/velmarix/Subsystems.h"

#include "addresses/AddressRules.h"
#include "addresses/forms/AddressListRegistration.h"
#include "batch/forms/BatchRegistration.h"
#include "core/datamodule/forms/DatenModulRegistration.h"
#include "shell/forms/ShellRegistration.h"

namespace vx::app {

void registerSubsystems(ui::Catalogue& c) {
    core::registerDatenModulForms(c);
    shell::registerShell(c);
    batch::registerBatch(c);
    addresses::registerAddressList(c);
}

std::shared_ptr<void> installSubsystemRules(TDatenModul& dm) {
    auto addresses = std::make_shared<addresses::AddressRules>(dm);
    addresses->install();
    return addresses;
}

}  // namespace vx::app
