/*
 * Supplies the batch jobs for booking a settlement, printing its time sheet and printing the
 * monthly overview, and registers them with the action registry. The handlers share one constant
 * set of ports, and a port that is empty makes a job fail or leave out that part. Booking and
 * printing both start in settlementStart() and end in CalcAbrechnung() with different flags.
 * MonatsUebersichtDrucken() asks for the month, writes it to `wahl` and runs the overview job;
 * that job reads the month from `ports.monatsWahl`, so the caller has to pass the object this
 * pointer holds.
 */
#include "worktime/jobs/ArbeitszeitJobs.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PeriodChoice.h"
#include "worktime/TDatenModulArbeitszeit.h"

#include <QScopeGuard>

namespace vx::worktime {

namespace {

// The module of a settlement job with its one step taken; nullptr (the job failed) without it.
TDatenModulArbeitszeit* settlementStart(const ArbeitszeitJobPorts& ports, batch::JobContext& job) {
    // Calling an empty std::function throws, so the port is tested before the call.
    TDatenModulArbeitszeit* az = ports.module ? ports.module() : nullptr;
    if (!az || !az->TArbeitszeiten.isOpen()) {
        job.state().JobOk = false;
        return nullptr;
    }
    job.SetMaximum(1);
    job.Step();
    return az;
}

// A failed settlement is reported through JobOk alone; Counter1 goes up either way.
void buchen(const ArbeitszeitJobPorts& ports, batch::JobContext& job) {
    TDatenModulArbeitszeit* az = settlementStart(ports, job);
    if (!az)
        return;
    const QDate ab = az->TArbeitszeiten.fieldByName("Datum").asDate();
    if (!az->CalcAbrechnung(true, false, ab, az->AbrechnungsDatum))
        job.state().JobOk = false;
    ++job.state().Counter1;
}

// A cancelled form choice and a form that is not found leave JobOk as it was: the job then ends
// without a print but does not count as failed.
void drucken(const ArbeitszeitJobPorts& ports, batch::JobContext& job) {
    TDatenModulArbeitszeit* az = settlementStart(ports, job);
    if (!az)
        return;
    const std::optional<FormularWahl> wahl =
        ports.formularWaehlen ? ports.formularWaehlen() : std::nullopt;
    if (wahl) {
        if (!ports.formularDa || !ports.formularDa(wahl->formular)) {
            ui::showError(QStringLiteral("Formular ") + wahl->formular +
                          QStringLiteral(" nicht gefunden!"));
        } else if (ports.stueckweise) {
            const QDate ab = az->TArbeitszeiten.fieldByName("Datum").asDate();
            const QDate abr = az->AbrechnungsDatum;
            // Each line of the sheet is a piece of the open print; its result stops the sheet.
            ports.stueckweise(wahl->formular, wahl->slot, [&](const std::function<bool()>& line) {
                // The assignment is also the return value: a false from `line` is stored in JobOk
                // and handed to the calculation in one step.
                az->druckZeile = [&] { return job.state().JobOk = line(); };
                // `druckZeile` holds references to `line` and to the job, which are gone after
                // this print. The guard empties it on every way out, also on an exception.
                const auto done = qScopeGuard([az] { az->druckZeile = {}; });
                az->CalcAbrechnung(false, true, ab, abr);
            });
        }
    }
    ++job.state().Counter1;
}

void monatsUebersicht(const ArbeitszeitJobPorts& ports, batch::JobContext& job) {
    TDatenModul* dm = ports.datenModul ? ports.datenModul() : nullptr;
    if (!dm || !dm->TBenutzer || !dm->TZeiterfassung || !dm->TBenutzer->isOpen() ||
        !dm->TZeiterfassung->isOpen()) {
        job.state().JobOk = false;
        return;
    }
    job.state().ConfirmAbort = true;
    db::Table& benutzer = *dm->TBenutzer;
    db::Table& zeiten = *dm->TZeiterfassung;
    const MonatsWahl wahl = ports.monatsWahl ? *ports.monatsWahl : MonatsWahl{};
    // A month that was never set is year 0, month 0, which gives no valid date, so the job fails
    // instead of printing some month.
    const QDate von(wahl.jahr, wahl.monat, 1);
    if (!von.isValid()) {
        job.state().JobOk = false;
        return;
    }
    // Going one month on and one day back gives the last day for any month length: 01.02.2024
    // leads to 01.03.2024 and then to 29.02.2024.
    const QDate bis = von.addMonths(1).addDays(-1);
    // The entries' view and the employee the windows show come back however the job ends.
    const db::Table::View ansicht = zeiten.saveView();
    const auto zurueck = qScopeGuard([&] {
        zeiten.restoreView(ansicht);
        benutzer.locate(QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID});
    });
    // The range below picks the entries by employee and date itself, so the table must not follow
    // a master record meanwhile.
    zeiten.setMasterSource(nullptr);
    zeiten.setIndexName(QString());
    // jobOk() is asked before each employee, so a failure or stop recorded there ends the loop.
    for (benutzer.first(); !benutzer.eof() && job.jobOk(); benutzer.next()) {
        // The step comes before the test for active employees, so a skipped employee counts in the
        // progress too.
        job.Step();
        if (!benutzer.fieldByName("Aktiv").asBoolean())
            continue;
        const int id = benutzer.fieldByName("ID").asInteger();
        zeiten.setRange({id, von}, {id, bis});
        if ((!zeiten.isEmpty() || wahl.auchOhneEintraege) && ports.monatsListe)
            ports.monatsListe();
    }
}

// The returned handler owns a share of the ports, so they live as long as a handler that uses
// them.
template <typename F>
batch::JobHandler handler(std::shared_ptr<const ArbeitszeitJobPorts> ports, F f) {
    return [ports = std::move(ports), f](batch::JobContext& job) { f(*ports, job); };
}

}  // namespace

bool registerArbeitszeitJobs(batch::ActionRegistry& registry, ArbeitszeitJobPorts ports) {
    const auto shared = std::make_shared<const ArbeitszeitJobPorts>(std::move(ports));
    bool ok = true;
    // add() stands left of `&& ok`, so the remaining jobs are still registered after a refusal;
    // the result is true only if none was refused.
    for (const auto& [code, job] : {std::pair{kAktionMonatsUebersicht, &monatsUebersicht},
                                    std::pair{kAktionArbeitszeitBuchen, &buchen},
                                    std::pair{kAktionArbeitszeitDrucken, &drucken}})
        ok = registry.add(code, batch::actionOwner(code), handler(shared, job)) ==
                 batch::ActionRegistry::Refusal::None &&
             ok;
    return ok;
}

bool registerArbeitszeitJobs(batch::ActionRegistry& registry,
                             std::function<TDatenModulArbeitszeit*()> module) {
    ArbeitszeitJobPorts ports;
    ports.module = std::move(module);
    return registerArbeitszeitJobs(registry, std::move(ports));
}

void MonatsUebersichtDrucken(TDatenModul& dm, MonatsWahl& wahl, batch::BatchRunner& runner) {
    const std::optional<ui::Period> monat = ui::mitarbeiterZeitenWaehlen();
    // While the runner is busy, neither the employee filter nor the chosen month is touched.
    if (!monat || !dm.TFormulare || !dm.TBenutzer || runner.isBusy())
        return;
    if (!dm.TFormulare->locate(QStringLiteral("IDa"), {QStringLiteral("ArbZeit")})) {
        ui::showError(QStringLiteral("Formular \"ArbZeit\" nicht gefunden!"));
        return;
    }
    db::Table& benutzer = *dm.TBenutzer;
    const QString filter = benutzer.filter();
    const bool filtered = benutzer.filtered();
    // The filter is switched off before its old text is put back, and only then gets its old
    // switch. The guard also covers the returns without an active employee or with a refused
    // action.
    const auto zurueck = qScopeGuard([&] {
        benutzer.setFiltered(false);
        benutzer.setFilter(filter);
        benutzer.setFiltered(filtered);
        benutzer.locate(QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID});
    });
    benutzer.setFilter(QStringLiteral("Aktiv=1"));
    benutzer.setFiltered(true);
    const int aktive = benutzer.recordCount();
    if (aktive == 0) {
        ui::showInformation(QStringLiteral("Kein aktiver Benutzer vorhanden!"));
        return;
    }
    wahl = MonatsWahl{monat->year, monat->monthFrom, monat->checked};
    if (!runner.SetAktion(kAktionMonatsUebersicht))
        return;
    // The job takes one step per employee it visits, so the filtered count is the maximum: three
    // active employees make three steps.
    runner.state().PresetMax = aktive;
    runner.SetHeadline(QStringLiteral("Monatsübersicht drucken"));
    runner.Execute();
}

void removeArbeitszeitJobs(batch::ActionRegistry& registry) {
    for (int code : {kAktionMonatsUebersicht, kAktionArbeitszeitBuchen, kAktionArbeitszeitDrucken})
        registry.remove(code);
}

}  // namespace vx::worktime
