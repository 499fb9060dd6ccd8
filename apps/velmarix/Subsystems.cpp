#include "apps/velmarix/Subsystems.h"

#include "addresses/AddressRules.h"
#include "addresses/forms/AddressListRegistration.h"
#include "batch/forms/BatchRegistration.h"
#include "calendar/forms/CalendarRegistration.h"
#include "core/datamodule/forms/DatenModulRegistration.h"
#include "documents/DocumentModule.h"
#include "shell/forms/ShellRegistration.h"

namespace vx::app {

void registerSubsystems(ui::Catalogue& c) {
    core::registerDatenModulForms(c);
    shell::registerShell(c);
    batch::registerBatch(c);
    calendar::registerCalendar(c);
    addresses::registerAddressList(c);
}

namespace {

struct SubsystemRules {
    explicit SubsystemRules(TDatenModul& dm) : addresses(dm), documents(dm) {
        addresses.install();
        documents.install();
    }
    addresses::AddressRules addresses;
    documents::DocumentModule documents;
};

}  // namespace

std::shared_ptr<void> installSubsystemRules(TDatenModul& dm) {
    return std::make_shared<SubsystemRules>(dm);
}

}  // namespace vx::app
