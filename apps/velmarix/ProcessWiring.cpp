#include "apps/velmarix/ProcessWiring.h"

#include "apps/velmarix/TaskWiring.h"
#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/VorgangJobs.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "platform/ui/Catalogue.h"

namespace vx::app {

namespace {

struct ProcessWiring;
ProcessWiring* installedWiring = nullptr;

struct ProcessWiring {
    explicit ProcessWiring(TDatenModul& dm) : dm(dm), modules(dm), rules(installedTaskRules()) {
        if (rules)
            rules->hooks().processDeadline = [this](int id) {
                // Without processes there is no deadline to book.
                calendar::processes::TDatenModulVorgang* m = module();
                return m ? m->FristNachAufgabe(id) : !core::switches().System.Vorgaenge;
            };
        installedWiring = this;
        // Jobs 12 and 121 work on the processes of the client open while they run.
        calendar::processes::registerVorgangJobs(
            batch::ActionRegistry::instance(), [] { return installedProcesses(); },
            [] { return installedTaskRules(); });
    }
    ~ProcessWiring() {
        calendar::processes::removeVorgangJobs(batch::ActionRegistry::instance());
        installedWiring = nullptr;
        if (rules && installedTaskRules() == rules)
            rules->hooks().processDeadline = nullptr;
    }
    ProcessWiring(const ProcessWiring&) = delete;
    ProcessWiring& operator=(const ProcessWiring&) = delete;

    calendar::processes::TDatenModulVorgang* module() {
        if (!core::switches().System.Vorgaenge)
            return nullptr;
        return calendar::processes::CheckDMVorgang(modules, rules);
    }

    TDatenModul& dm;
    core::OptionalModules modules;
    calendar::tasks::TaskRules* rules;
};

}  // namespace

std::shared_ptr<void> installProcessWiring(TDatenModul& dm) {
    return std::make_shared<ProcessWiring>(dm);
}

calendar::processes::TDatenModulVorgang* installedProcesses() {
    return installedWiring ? installedWiring->module() : nullptr;
}

void registerProcessParts(ui::Catalogue& c) {
    // With processes off the check would only note the day: it is left out then.
    c.addCommand(QStringLiteral("MandantGewaehlt"), [](QWidget*) {
        if (installedWiring && core::switches().System.Vorgaenge)
            calendar::processes::FristenCheckBeiMandantWahl(installedWiring->dm, batch::runner());
    });
}

}  // namespace vx::app
