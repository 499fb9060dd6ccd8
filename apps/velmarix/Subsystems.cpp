#include "apps/velmarix/Subsystems.h"

#include "batch/forms/BatchRegistration.h"
#include "core/datamodule/forms/DatenModulRegistration.h"
#include "shell/forms/ShellRegistration.h"

namespace vx::app {

void registerSubsystems(ui::Catalogue& c) {
    core::registerDatenModulForms(c);
    shell::registerShell(c);
    batch::registerBatch(c);
}

}  // namespace vx::app
