/*
 * Prints labels and the forms of a print definition under the job runner. RunDruckDefinition does
 * the work both for the registered job and for calls from a job already running: it sends one form
 * to an output channel or walks the entries and prints the active ones. JobOk carries the result
 * throughout, and a failure ends the printing. The function returned on registration passes its
 * entries and engine to the job through a shared order that is filled for one run.
 */
#include "documents/commands/DruckLaeufe.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/JobContext.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <memory>

namespace vx::documents {

void PrintEtikettenKopien(batch::JobContext& job, FormularDruck& druck, int anzahl,
                          double bedarfEinheiten) {
    // In this variant the need sets the labels per copy: 2.3 units give 3, so two copies print 6.
    // Taking off 1e-9 keeps a rounding error just above 3 from adding a fourth, and a need of zero
    // or less prints none.
    const bool einlagern = job.state().JobVariante == kEinlagerEtiketten;
    // Units come as a float; a part unit still needs its label.
    const int jeKopie = einlagern ? std::max(0, int(std::ceil(bedarfEinheiten - 1e-9))) : 1;
    for (int k = 0; k < anzahl; ++k)
        for (int i = 0; i < jeKopie && job.jobOk(); ++i)
            job.state().JobOk = druck.PrintCurrentForm(0, 1);
}

// Drops the master link and the filter so that the range alone decides which entries show; the
// index comes first because the range applies to its key. The cursor stays changed, so the caller
// has to keep its view.
void ShowDefinitionEntries(db::Table& eintraege, db::Table& druck) {
    const QString definition = druck.fieldByName(QStringLiteral("IDa")).asString();
    eintraege.setMasterSource(nullptr);
    eintraege.setFiltered(false);
    eintraege.setIndexName(QStringLiteral("DruckIdx"));
    eintraege.setRange({definition}, {definition});
}

// With `alsJob` false, the headline, progress and Counter1 are left to the job that is already
// running.
void RunDruckDefinition(batch::JobContext& job, bool alsJob, db::Table& eintraege,
                        FormularDruck& druck, const QString& titel) {
    const int kanal = druck.AusgabeKanal();
    if (kanal > 0) {
        if (alsJob) {
            static const char* const kNamen[] = {" - Faxen ...", " - PDF-Mail ...",
                                                 " - Kuvertix ..."};
            // Channels 1 to 3 pick their own name, and higher ones share the last.
            job.SetHeadline(titel + QString::fromLatin1(kNamen[std::min(kanal, 3) - 1]));
            job.SetMaximum(1);
            job.Step();
        }
        // A channel gets a single form and the entries are not walked; channel 1 passes 9 as the
        // first argument.
        job.state().JobOk = druck.PrintCurrentForm(10 - kanal, 0);
        if (alsJob)
            ++job.state().Counter1;
        return;
    }
    if (alsJob) {
        job.SetHeadline(titel + QStringLiteral(" - Drucken ..."));
        job.SetMaximum(int(eintraege.recordCount()));
    }
    for (eintraege.first(); job.jobOk() && !eintraege.eof(); eintraege.next()) {
        if (alsJob)
            job.Step();
        const bool druckt = job.state().UseCheckList ? druck.EintragAngehakt(job.state().Counter1)
                                                     : druck.IsDruckPositionActive(eintraege);
        if (druckt)
            job.state().JobOk = druck.GetAlternativFormular(
                eintraege.fieldByName(QStringLiteral("FormularIDa")).asString(),
                eintraege.fieldByName(QStringLiteral("Drucker")).asInteger());
        // Skipped entries count too, because EintragAngehakt is asked with this number.
        if (alsJob)
            ++job.state().Counter1;
    }
}

namespace {

// The entries and the engine a print routine hands job 1 for one run.
struct DruckAuftrag {
    // Neither pointer is owned; both must outlive the run.
    db::Table* eintraege = nullptr;
    FormularDruck* druck = nullptr;
};

}  // namespace

DruckDefinitionLauf registerPrintDefinitionJob(batch::ActionRegistry& registry, TDatenModul& dm,
                                               std::function<FormularDruck*()> druck,
                                               batch::BatchRunner* runner) {
    // Shared by the job body and the returned function, so it lives as long as either of them.
    // `dm` is only referenced and must outlive the registered job.
    auto auftrag = std::make_shared<DruckAuftrag>();
    const auto body = [&dm, druck = std::move(druck), auftrag](batch::JobContext& job) {
        const QString titel = QCoreApplication::applicationName();
        // A filled order means the returned function started the run; otherwise the job finds the
        // engine and entries itself.
        if (auftrag->druck) {
            RunDruckDefinition(job, true, *auftrag->eintraege, *auftrag->druck, titel);
            return;
        }
        FormularDruck* d = druck ? druck() : nullptr;
        if (!d || !dm.TDruck || !dm.TDruckPositionen) {
            job.state().JobOk = false;
            return;
        }
        // The entries of the definition TDruck stands on, whatever the entry cursor shows
        // meanwhile.
        db::Table& eintraege = *dm.TDruckPositionen;
        const db::ViewGuard view(eintraege);
        ShowDefinitionEntries(eintraege, *dm.TDruck);
        RunDruckDefinition(job, true, eintraege, *d, titel);
    };
    // A refused registration returns an empty function, which the caller must test before calling.
    if (registry.add(kDruckDefinitionJob, 5, body) != batch::ActionRegistry::Refusal::None)
        return {};
    return [auftrag, runner](db::Table& eintraege, FormularDruck& druck) {
        batch::BatchRunner& r = runner ? *runner : batch::runner();
        // Called from a running job: no second runner.
        if (r.isRunning()) {
            RunDruckDefinition(r, false, eintraege, druck, QCoreApplication::applicationName());
            return r.state().JobOk;
        }
        if (!r.SetAktion(kDruckDefinitionJob))
            return false;
        *auftrag = {&eintraege, &druck};
        // Empties the order even if Execute throws, so a later start cannot pick up pointers from
        // this run.
        const auto fertig = qScopeGuard([&auftrag] { *auftrag = {}; });
        r.Execute();
        return r.state().JobOk;
    };
}

void removePrintDefinitionJob(batch::ActionRegistry& registry) {
    registry.remove(kDruckDefinitionJob);
}

}  // namespace vx::documents
