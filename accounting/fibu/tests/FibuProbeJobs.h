#pragma once

#include "accounting/fibu/FibuErledigung.h"
#include "accounting/records/OPRegeln.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/DocumentModule.h"

#include <memory>

class TDatenModul;

namespace vx::test {

// What a probe of the accounting jobs runs them with, as the program has it: the open items'
// rules installed, then the documents' module, and a runner over a registry of its own.
struct FibuProbeJobs {
    explicit FibuProbeJobs(TDatenModul& dm) : regeln(dm) {
        regeln.install();
        belege = std::make_unique<documents::DocumentModule>(dm);
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<batch::BatchRunner>(registry, hooks);
    }
    // A document's status set through the documents' field checks.
    accounting::fibu::BelegStatusRoutine belegStatus() {
        return [this](int g, int id, int s) { belege->felderPruefung().SetBelegStatus(g, id, s); };
    }

    accounting::records::OPRegeln regeln;
    std::unique_ptr<documents::DocumentModule> belege;
    batch::ActionRegistry registry;
    batch::RunnerHooks hooks;
    std::unique_ptr<batch::BatchRunner> runner;
};

}  // namespace vx::test
