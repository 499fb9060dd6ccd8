/*
 * Ties job codes to job functions by wrapping each function in a handler of the form the registry
 * takes. The wrapped handlers ask jobs::dataModule for the module on each run, not at
 * registration, and when that call throws, the job function is not entered. The runner also gets
 * its check of the employee number here.
 */
#include "batch/jobs/CoreJobs.h"

#include "batch/jobs/AddressReferences.h"
#include "batch/jobs/ClientSettingJobs.h"
#include "batch/jobs/ConversionJobs.h"
#include "batch/jobs/IndexJobs.h"
#include "batch/jobs/JobSupport.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "platform/db/Table.h"

namespace vx::batch {

namespace {

constexpr int kBatchJobs = 11;

// A job over the program's data module, looked up when the job runs.
JobHandler onDataModule(bool clientTables, void (*job)(JobContext&, TDatenModul&)) {
    return
        [clientTables, job](JobContext& context) { job(context, jobs::dataModule(clientTables)); };
}

// Keeps a reference to the hooks, not a copy: they must outlive the registered handlers, and a
// hook set after registration is seen by the next run.
JobHandler withHooks(const ClientSettingJobHooks& hooks,
                     void (*job)(JobContext&, TDatenModul&, const ClientSettingJobHooks&)) {
    return [&hooks, job](JobContext& context) { job(context, jobs::dataModule(true), hooks); };
}

// The call to add stands to the left of `&&`, so a refusal does not keep the later jobs from being
// added. If the second of five is refused, the other four are still offered and the result is
// false.
bool addAll(ActionRegistry& registry, std::initializer_list<std::pair<int, JobHandler>> jobs) {
    bool ok = true;
    for (const auto& [code, handler] : jobs)
        ok = registry.add(code, kBatchJobs, handler) == ActionRegistry::Refusal::None && ok;
    return ok;
}

}  // namespace

bool registerClientSettingJobs(ActionRegistry& registry, const ClientSettingJobHooks& hooks) {
    return addAll(registry, {
                                {kAktionDoppeltIndex, withHooks(hooks, AdressenDoppeltIndex)},
                                {kAktionGutschriften, withHooks(hooks, GutschriftenAnpassen)},
                                {kAktionBankInListe, onDataModule(true, BankdatenInListe)},
                                {kAktionBankInAdresse, onDataModule(true, BankdatenInAdresse)},
                                {kAktionRechnungsKopie, onDataModule(true, RechnungsKopieAnpassen)},
                            });
}

bool registerConversionJobs(ActionRegistry& registry) {
    // The conversions start from the employee and client tables, so they run without the active
    // client's tables being open.
    return addAll(registry, {
                                {kAktionDruckerUmtragen, onDataModule(false, DruckerUmtragen)},
                                {kAktionPasswoerter, onDataModule(false, PasswoerterUmstellen)},
                            });
}

bool registerIndexJobs(ActionRegistry& registry) {
    return addAll(registry,
                  {
                      {kAktionAdressenIndex, onDataModule(true, AdressenSuchindexErstellen)},
                      {kAktionTelefonIndex, onDataModule(true, TelefonIndexErstellen)},
                  });
}

bool registerCoreJobs(ActionRegistry& registry, const ClientSettingJobHooks& hooks) {
    // Each result gets its own variable; calls chained with `&&` would stop at the first refusal.
    const bool settings = registerClientSettingJobs(registry, hooks);
    const bool indexes = registerIndexJobs(registry);
    const bool conversions = registerConversionJobs(registry);
    const bool references = registerAddressReferenceJob(registry);
    return settings && indexes && conversions && references;
}

void installRunnerHooks(TDatenModul& dm, RunnerHooks& hooks) {
    hooks.employeeExists = [&dm](int employeeId) {
        // The module gone or its employee table closed: nobody can be confirmed.
        if (DatenModul() != &dm || !dm.TBenutzerLink || !dm.TBenutzerLink->isOpen())
            return false;
        // The ID is looked up by itself, so an empty result means there is no such employee.
        return !dm.TBenutzerLink->lookup(QStringLiteral("ID"), {employeeId}, QStringLiteral("ID"))
                    .isEmpty();
    };
}

}  // namespace vx::batch
