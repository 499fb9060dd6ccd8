/*
 * Registers handlers for eight action codes and prints one form for each job. Three of the four
 * handlers print the form the data module's form table stands on; the status handler looks its
 * form up by the name left in status_, which the caller must fill before starting the job. All go
 * through the one DocumentPrinting, so an output mode or status choice set on its engine for a job
 * is reset after the print. The outcome is reported in the job state's JobOk.
 */
#include "printforms/printing/PrintJobs.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"
#include "printforms/printing/DocumentPrinting.h"

namespace vx::printforms {

PrintJobs::PrintJobs(TDatenModul& dm, DocumentPrinting& printing) : dm_(dm), printing_(printing) {}

// The handlers capture this, so removeJobs() has to take them out before this object goes away.
// True only when the registry accepted every code.
bool PrintJobs::registerJobs(batch::ActionRegistry& registry) {
    bool ok = true;
    const auto add = [&registry, &ok](int code, batch::JobHandler handler) {
        // The call to registry.add() stands left of && so that one refused code does not keep the
        // following ones from being registered.
        ok = registry.add(code, batch::actionOwner(code), std::move(handler)) ==
                 batch::ActionRegistry::Refusal::None &&
             ok;
    };
    add(kAktionFormularEinmal, [this](batch::JobContext& job) { FormularEinmal(job); });
    add(kAktionFormularLauf, [this](batch::JobContext& job) { FormularEinmal(job); });
    for (int code :
         {kAktionFormularDrucken, kAktionEingangsbuchDrucken, kAktionZahlungStornoDrucken})
        add(code, [this](batch::JobContext& job) { FormularDrucken(job); });
    add(kAktionAuftragsStatus, [this](batch::JobContext& job) { StatusDrucken(job, false); });
    add(kAktionObjektStatus, [this](batch::JobContext& job) { StatusDrucken(job, true); });
    add(kAktionArtikelUmsatz, [this](batch::JobContext& job) { ArtikelUmsatz(job); });
    return ok;
}

void PrintJobs::removeJobs(batch::ActionRegistry& registry) {
    for (int code : {kAktionFormularEinmal, kAktionFormularLauf, kAktionFormularDrucken,
                     kAktionEingangsbuchDrucken, kAktionZahlungStornoDrucken, kAktionAuftragsStatus,
                     kAktionObjektStatus, kAktionArtikelUmsatz})
        registry.remove(code);
}

void PrintJobs::FormularEinmal(batch::JobContext& job) {
    batch::JobState& s = job.state();
    db::Table& form = *dm_.TFormulare;
    if (!form.isOpen() || form.isEmpty()) {
        s.JobOk = false;
        return;
    }
    job.SetMaximum(1);
    job.Step();
    // PrintFormular() stands left of &&, so the form is printed even if JobOk was already false,
    // and a failure noted earlier is kept.
    s.JobOk = printing_.PrintFormular(form, s.PrinterSlot) && s.JobOk;
    ++s.Counter1;
}

void PrintJobs::FormularDrucken(batch::JobContext& job) {
    batch::JobState& s = job.state();
    // A negative preset means none was given and leaves the job's maximum as it is.
    if (s.PresetMax >= 0)
        job.SetMaximum(s.PresetMax);
    db::Table& form = *dm_.TFormulare;
    if (!form.isOpen() || form.isEmpty()) {
        s.JobOk = false;
        return;
    }
    // Slot 8 prints into a PDF file by itself; the fax slot sends what it prints.
    if (s.PrinterSlot == 9)
        printing_.engine().Ausgabe = AusgabeModus::Fax;
    const bool printed = printing_.PrintFormular(form, s.PrinterSlot);
    // Set back whether or not the print succeeded: the engine is shared, and the next job would
    // otherwise inherit the fax output.
    printing_.engine().Ausgabe = AusgabeModus::Drucker;
    s.JobOk = printed && s.JobOk;
}

void PrintJobs::ArtikelUmsatz(batch::JobContext& job) {
    batch::JobState& s = job.state();
    // The run sets the number of articles as its maximum when it starts.
    job.SetMaximum(20);
    db::Table& form = *dm_.TFormulare;
    if (!form.isOpen() || form.isEmpty()) {
        s.JobOk = false;
        return;
    }
    s.JobOk = printing_.PrintFormular(form, s.PrinterSlot) && s.JobOk;
}

void PrintJobs::StatusDrucken(batch::JobContext& job, bool objekte) {
    batch::JobState& s = job.state();
    // A cursor of its own: the designer's form cursor stays where it is.
    std::unique_ptr<db::Table> form = ownCursor(*dm_.TFormulare);
    if (!form->locate(QStringLiteral("IDa"), {status_.formName})) {
        ui::showError(QStringLiteral("Formular  \"") + status_.formName +
                      QStringLiteral("\" nicht gefunden!"));
        // Nothing was printed, which the caller must not take for a report.
        s.JobOk = false;
        return;
    }
    s.JobOk = true;
    db::Table* records = objekte ? dm_.TBelegPositionen : dm_.TBelege;
    // A null or closed table gives a maximum of 0; the print goes ahead all the same.
    job.SetMaximum(records && records->isOpen() ? int(records->recordCount()) : 0);
    printing_.engine().Status = status_.choices;
    s.JobOk = printing_.PrintFormular(*form, status_.slot);
    // Emptied after the print so that these choices do not carry over into a later form.
    printing_.engine().Status = {};
    ++s.Counter1;
}

}  // namespace vx::printforms
