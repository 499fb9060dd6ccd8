#include "worktime/jobs/ArbeitszeitJobs.h"

#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "worktime/TDatenModulArbeitszeit.h"

namespace vx::worktime {

bool registerArbeitszeitJobs(batch::ActionRegistry& registry,
                             std::function<TDatenModulArbeitszeit*()> module) {
    return registry.add(kAktionArbeitszeitBuchen, batch::actionOwner(kAktionArbeitszeitBuchen),
                        [module = std::move(module)](batch::JobContext& job) {
                            TDatenModulArbeitszeit* az = module ? module() : nullptr;
                            if (!az || !az->TArbeitszeiten.isOpen()) {
                                job.state().JobOk = false;
                                return;
                            }
                            job.SetMaximum(1);
                            job.Step();
                            const QDate ab = az->TArbeitszeiten.fieldByName("Datum").asDate();
                            if (!az->CalcAbrechnung(true, false, ab, az->AbrechnungsDatum))
                                job.state().JobOk = false;
                            ++job.state().Counter1;
                        }) == batch::ActionRegistry::Refusal::None;
}

void removeArbeitszeitJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionArbeitszeitBuchen);
}

}  // namespace vx::worktime
