#include "addresses/distribution/VerteilerJobs.h"

#include "addresses/distribution/BelegVerteilerUebernahme.h"
#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/records/OwnCursor.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <optional>

namespace vx::addresses {

namespace {

db::Field& verteilerJobsF(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

bool VerteilerJobs::registerJobs(batch::ActionRegistry& registry) {
    bool ok = true;
    const auto add = [&registry, &ok](int code, batch::JobHandler handler) {
        ok = registry.add(code, batch::actionOwner(code), std::move(handler)) ==
                 batch::ActionRegistry::Refusal::None &&
             ok;
    };
    add(kAktionVerteilerVorbereiten, [this](batch::JobContext& job) { Vorbereiten(job); });
    add(kAktionLieferscheinAktuell,
        [this](batch::JobContext& job) { LieferscheineDrucken(job, false); });
    add(kAktionLieferscheineAlle,
        [this](batch::JobContext& job) { LieferscheineDrucken(job, true); });
    add(kAktionStichwortVerteilen, [this](batch::JobContext& job) { StichwortVerteilen(job); });
    return ok;
}

void VerteilerJobs::removeJobs(batch::ActionRegistry& registry) {
    for (int code : {kAktionVerteilerVorbereiten, kAktionLieferscheinAktuell,
                     kAktionLieferscheineAlle, kAktionStichwortVerteilen})
        registry.remove(code);
}

void VerteilerJobs::Vorbereiten(batch::JobContext& job) {
    batch::JobState& s = job.state();
    if (!module_) {
        s.JobOk = false;
        return;
    }
    const TDatenModulBelegVerteiler::Vorbereitung v = module_->VerteilerVorbereiten(&job);
    s.Counter1 = v.positionenGeloescht;
    s.Counter0 = v.mengenGeloescht;
}

void VerteilerJobs::LieferscheineDrucken(batch::JobContext& job, bool alle) {
    batch::JobState& s = job.state();
    s.ConfirmAbort = true;
    if (!module_ || !druck_ || !dm_.TDruckPositionen) {
        s.JobOk = false;
        return;
    }
    std::unique_ptr<db::Table> own;
    db::Table& eintraege = core::ownCursor(own, *dm_.TDruckPositionen);
    eintraege.setIndexName(QStringLiteral("DruckIdx"));
    eintraege.setRange({lieferscheine_.druck}, {lieferscheine_.druck});
    db::Table& v = module_->TBelegVerteiler();
    const int proAdresse = int(eintraege.recordCount());
    job.SetMaximum(alle ? proAdresse * int(v.recordCount()) : proAdresse);
    // The window's row stays where it was.
    std::optional<db::ViewGuard> zurueck;
    if (alle) {
        zurueck.emplace(v);
        v.first();
    }
    while (!v.eof() && job.jobOk()) {
        s.Counter1 = 0;
        for (eintraege.first(); !eintraege.eof() && job.jobOk(); eintraege.next()) {
            job.Step();
            druck_->empfaengerLaden(verteilerJobsF(v, "AdresseID").asInteger(),
                                    verteilerJobsF(v, "AnsprechpartnerID").asInteger());
            const QVariantList name =
                dm_.TAdressenLink
                    ? dm_.TAdressenLink->lookup(QStringLiteral("ID"),
                                                {verteilerJobsF(v, "AdresseID").value()},
                                                QStringLiteral("Name1"))
                    : QVariantList();
            job.SetHeadline(core::DoubleAmpersands(name.value(0).toString()));
            if (druck_->eintragAktiv(eintraege, s.Counter1, lieferscheine_.dialogListe) &&
                !druck_->eintragDrucken(eintraege))
                s.JobOk = false;
            ++s.Counter1;
        }
        if (!alle)
            break;
        v.next();
    }
}

void VerteilerJobs::StichwortVerteilen(batch::JobContext& job) {
    batch::JobState& s = job.state();
    db::Table* beleg = module_ ? module_->beleg() : nullptr;
    if (!beleg || beleg->isEmpty() || s.ParamID == 0) {
        s.JobOk = false;
        return;
    }
    const StichwortZaehler z = StichwortAdressenVerteilen(
        dm_, module_->TBelegVerteiler(), verteilerJobsF(*beleg, "GruppeID").asInteger(),
        verteilerJobsF(*beleg, "ID").asInteger(), s.ParamID, s.JobVariante == 1, &job);
    s.Counter1 = z.hinzugefuegt;
    s.Counter2 = z.vorhanden;
    s.Counter3 = z.nichtGefunden;
}

}  // namespace vx::addresses
