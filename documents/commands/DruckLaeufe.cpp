#include "documents/commands/DruckLaeufe.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vx::documents {

void PrintEtikettenKopien(batch::JobContext& job, FormularDruck& druck, int anzahl,
                          double bedarfEinheiten) {
    const bool einlagern = job.state().JobVariante == kEinlagerEtiketten;
    // Units come as a float; a part unit still needs its label.
    const int jeKopie = einlagern ? std::max(0, int(std::ceil(bedarfEinheiten - 1e-9))) : 1;
    for (int k = 0; k < anzahl; ++k)
        for (int i = 0; i < jeKopie && job.jobOk(); ++i)
            job.state().JobOk = druck.PrintCurrentForm(0, 1);
}

void RunDruckDefinition(batch::JobContext& job, bool alsJob, db::Table& eintraege,
                        FormularDruck& druck, const QString& titel) {
    const int kanal = druck.AusgabeKanal();
    if (kanal > 0) {
        if (alsJob) {
            static const char* const kNamen[] = {" - Faxen ...", " - PDF-Mail ...",
                                                 " - Kuvertix ..."};
            job.SetHeadline(titel + QString::fromLatin1(kNamen[std::min(kanal, 3) - 1]));
            job.SetMaximum(1);
            job.Step();
        }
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
        if (alsJob)
            ++job.state().Counter1;
    }
}

bool registerPrintDefinitionJob(batch::ActionRegistry& registry, TDatenModul& dm,
                                std::function<FormularDruck*()> druck) {
    return registry.add(kDruckDefinitionJob, 5,
                        [&dm, druck = std::move(druck)](batch::JobContext& job) {
                            FormularDruck* d = druck ? druck() : nullptr;
                            if (!d || !dm.TDruck || !dm.TDruckPositionen) {
                                job.state().JobOk = false;
                                return;
                            }
                            // The entries of the definition TDruck stands on, whatever the
                            // entry cursor shows meanwhile.
                            db::Table& eintraege = *dm.TDruckPositionen;
                            const db::ViewGuard view(eintraege);
                            const QString definition =
                                dm.TDruck->fieldByName(QStringLiteral("IDa")).asString();
                            eintraege.setMasterSource(nullptr);
                            eintraege.setFiltered(false);
                            eintraege.setIndexName(QStringLiteral("DruckIdx"));
                            eintraege.setRange({definition}, {definition});
                            RunDruckDefinition(job, true, eintraege, *d,
                                               QCoreApplication::applicationName());
                        }) == batch::ActionRegistry::Refusal::None;
}

void removePrintDefinitionJob(batch::ActionRegistry& registry) {
    registry.remove(kDruckDefinitionJob);
}

}  // namespace vx::documents
