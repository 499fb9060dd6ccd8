/*
 * Prints job bags, labels, lists, settlements and calendars as batch jobs. The three bag jobs
 * share AuftragsTaschen, which walks the entries of the current print definition, moves the form
 * cursor to the form needed and prints on the entry's slot. The other jobs print the form that is
 * current already, once, through einmal. The result of each print goes into JobOk, which also ends
 * the loops. Cursors moved on the way are put back afterwards, because they belong to the shared
 * data module.
 */
#include "batch/jobs/PrintingJobs.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "documents/commands/DruckLaeufe.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::batch {

namespace {

constexpr int kPrintJobsOwner = 11;
// removePrintingJobs works from this list, so a code added in registerPrintingJobs belongs here
// too.
constexpr int kPrintingJobCodes[] = {
    kAktionGesamtTasche,  kAktionEinzelTaschen,     kAktionAlleTaschen,  kAktionEtikett,
    kAktionListenDrucker, kAktionServiceAbrechnung, kAktionKalenderDruck};

// Reads one field of the active client's record as text; empty when the client table is missing or
// closed.
QString mandantText(TDatenModul& dm, const char* name) {
    if (!dm.TMandanten || !dm.TMandanten->isOpen())
        return {};
    return dm.TMandanten->lookup(QStringLiteral("ID"), {dm.Mandant.ID}, QString::fromLatin1(name))
        .value(0)
        .toString();
}

// The client's list printer slot, 1 when it names none.
int listenDrucker(TDatenModul& dm) {
    // Empty or non-numeric text converts to 0 and so ends up as slot 1, like a negative number.
    const int slot = mandantText(dm, "ListenDrucker").toInt();
    return slot < 1 ? 1 : slot;
}

// Puts the form cursor on the bag form `ida`; reports a missing one.
bool taschenFormular(TDatenModul& dm, const QString& ida, const char* welche) {
    if (dm.TFormulare->locate(QStringLiteral("IDa"), {ida}))
        return true;
    ui::showError(QStringLiteral("Formular \"") + ida + QStringLiteral("\" für ") +
                  QString::fromUtf8(welche) + QStringLiteral(" nicht gefunden!"));
    return false;
}

// The single bags: one per position of the document that has no parent position.
bool einzelTaschen(JobContext& job, TDatenModul& dm, documents::FormularDruck& druck, int slot) {
    db::Table& positionen = *dm.TBelegPositionen;
    const db::Bookmark stand = positionen.bookmark();
    for (positionen.first(); job.jobOk() && !positionen.eof(); positionen.next()) {
        // A position with a parent gets no bag of its own. Of positions with ID2 0, 0 and 3, two
        // bags are printed.
        if (positionen.fieldByName(QStringLiteral("ID2")).asInteger() != 0)
            continue;
        job.state().JobOk = druck.PrintCurrentForm(slot, 0);
    }
    positionen.gotoBookmark(stand);
    return job.jobOk();
}

// One print of the current form on `slot`, counted; a print that did not come out fails the
// run.
void einmal(JobContext& job, documents::FormularDruck* druck, int slot, int modus) {
    // Without an engine nothing is printed and the job fails, but the step and the counter still
    // go up. The print runs before the old JobOk is looked at, and an earlier failure is kept.
    job.SetMaximum(1);
    job.Step();
    const bool ok = druck && druck->PrintCurrentForm(slot, modus);
    job.state().JobOk = ok && job.state().JobOk;
    ++job.state().Counter1;
}

}  // namespace

// Job 7 prints the total bag, 8 the single bags and 9 both, for each entry that applies. The
// definition, its entries, the forms and the positions must exist, or the job fails before it
// moves a cursor.
void AuftragsTaschen(JobContext& job, TDatenModul& dm, documents::FormularDruck& druck) {
    JobState& s = job.state();
    s.ConfirmAbort = false;
    const int code = job.GetAktion();
    if (!dm.TDruck || !dm.TDruckPositionen || !dm.TFormulare || !dm.TBelegPositionen) {
        s.JobOk = false;
        return;
    }
    // The entries of the definition TDruck stands on, whatever the entry cursor shows.
    db::Table& eintraege = *dm.TDruckPositionen;
    // The guard has to be there before the entries are narrowed, since it puts back the view it
    // found.
    const db::ViewGuard view(eintraege);
    documents::ShowDefinitionEntries(eintraege, *dm.TDruck);
    // The form cursor is the designer's too: it goes back where it stood.
    const db::Bookmark formStand = dm.TFormulare->bookmark();
    const QString gesamt = mandantText(dm, "FormularAT");
    const QString einzeln = mandantText(dm, "FormularATE");
    // Counted after the narrowing, so the maximum fits the entries the loop steps through.
    job.SetMaximum(int(eintraege.recordCount()));
    for (eintraege.first(); job.jobOk() && !eintraege.eof(); eintraege.next()) {
        job.Step();
        // Counter1 is the entry's place in the check list. It therefore goes up below for entries
        // that do not print as well; otherwise the second entry would read the tick of the first.
        const bool druckt = s.UseCheckList ? druck.EintragAngehakt(s.Counter1)
                                           : druck.IsDruckPositionActive(eintraege);
        if (druckt) {
            const int slot = eintraege.fieldByName(QStringLiteral("Drucker")).asInteger();
            if (code != kAktionEinzelTaschen) {
                // A missing form skips the print and clears JobOk, which ends the loop, so its
                // message does not come again for the next entry.
                s.JobOk =
                    taschenFormular(dm, gesamt, "Gesamttasche") && druck.PrintCurrentForm(slot, 0);
            }
            if (s.JobOk && code != kAktionGesamtTasche)
                s.JobOk = taschenFormular(dm, einzeln, "Einzeltasche") &&
                          einzelTaschen(job, dm, druck, slot);
        }
        ++s.Counter1;
    }
    dm.TFormulare->gotoBookmark(formStand);
}

bool registerPrintingJobs(ActionRegistry& registry, TDatenModul& dm, PrintingJobPorts ports) {
    // The handlers outlive this call and share one copy of the ports. The data module is captured
    // by reference and must outlive the registration.
    auto p = std::make_shared<PrintingJobPorts>(std::move(ports));
    const auto engine = [p]() -> documents::FormularDruck* {
        return p->druck ? p->druck() : nullptr;
    };
    bool ok = true;
    const auto add = [&registry, &ok](int code, JobHandler handler) {
        // The registration stands before the && ok, so the remaining codes are still registered
        // after one was refused.
        ok = registry.add(code, kPrintJobsOwner, std::move(handler)) ==
                 ActionRegistry::Refusal::None &&
             ok;
    };
    const auto taschen = [&dm, p](JobContext& job) {
        documents::FormularDruck* d = p->taschenDruck ? p->taschenDruck() : nullptr;
        if (!d) {
            job.state().JobOk = false;
            return;
        }
        AuftragsTaschen(job, dm, *d);
    };
    add(kAktionGesamtTasche, taschen);
    add(kAktionEinzelTaschen, taschen);
    add(kAktionAlleTaschen, taschen);
    add(kAktionEtikett, [engine](JobContext& job) { einmal(job, engine(), 0, 1); });
    add(kAktionListenDrucker,
        [&dm, engine](JobContext& job) { einmal(job, engine(), listenDrucker(dm), 0); });
    add(kAktionServiceAbrechnung,
        [engine](JobContext& job) { einmal(job, engine(), job.state().PrinterSlot, 0); });
    add(kAktionKalenderDruck,
        [engine](JobContext& job) { einmal(job, engine(), job.state().PrinterSlot, 0); });
    return ok;
}

void removePrintingJobs(ActionRegistry& registry) {
    for (int code : kPrintingJobCodes)
        registry.remove(code);
}

}  // namespace vx::batch
