#include "apps/velmarix/Subsystems.h"

#include "addresses/AddressRules.h"
#include "batch/forms/BatchRegistration.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/forms/DatenModulRegistration.h"
#include "printforms/FormulareRules.h"
#include "shell/forms/ShellRegistration.h"

namespace vx::app {

void registerSubsystems(ui::Catalogue& c) {
    core::registerDatenModulForms(c);
    shell::registerShell(c);
    batch::registerBatch(c);
}

namespace {

struct SubsystemRules {
    explicit SubsystemRules(TDatenModul& dm) : addresses(dm), formulare(*dm.TFormulare) {}
    addresses::AddressRules addresses;
    printforms::FormulareRules formulare;
};

}  // namespace

std::shared_ptr<void> installSubsystemRules(TDatenModul& dm) {
    auto rules = std::make_shared<SubsystemRules>(dm);
    rules->addresses.install();
    rules->formulare.install();
    return rules;
}

}  // namespace vx::app
