/*
 * Supplies the batch jobs that check and renew the dunning state of receivables and that settle
 * open payables. Each handler walks a cursor of its own over the open items of one kind and leaves
 * its outcome in the job state: Counter1 as flag or count, JobOk as false when it refuses or
 * fails. The handlers keep references to the data module, and most also to the rules, so these
 * must outlive the registration until removeMahnJobs is called.
 */
#include "accounting/dunning/MahnJobs.h"

#include "accounting/records/OPCodes.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <memory>

namespace vx::accounting::dunning {

namespace {

using db::Table;
using records::code;

const QString kAnpassen = QStringLiteral("Mahnstatus der Offenen Posten anpassen");
// The booking lock's status while the payables are settled, with its own text for a second
// workstation.
constexpr int kVerbindlichkeitenSperre = 144;

QString jFeld(Table& t, const char* name) {
    return t.fieldByName(name).asString();
}

// The jobs that write refuse under the employee's read-only state.
bool schreibenErlaubt(batch::JobContext& job) {
    if (!core::NurLesen())
        return true;
    ui::showError(QStringLiteral("Kein Zugriff!"));
    job.state().JobOk = false;
    return false;
}

// The open items of a kind on a cursor of the job's own, by address; every item it saves is
// its own transaction.
std::unique_ptr<Table> offeneDerArt(TDatenModul& dm, records::OPArt art, const int* adresse) {
    // The range covers kind and status, and the address too when one is given. With `adresse` null
    // the shorter key spans all addresses.
    std::unique_ptr<Table> t = records::regelCursor(*dm.TOPMahn);
    t->setIndexName(QStringLiteral("AdresseIdx"));
    QVariantList von{code(art), code(records::OPStatus::Offen)};
    if (adresse)
        von << *adresse;
    t->setRange(von, von);
    return t;
}

void mahnstatusPruefen(batch::JobContext& job, TDatenModul& dm, records::OPRegeln& regeln) {
    job.SetHeadline(QStringLiteral("Mahnstatus der Offenen Posten prüfen"));
    regeln.CheckMahnstopp(-1);
    std::unique_ptr<Table> t = offeneDerArt(dm, records::OPArt::Forderung, nullptr);
    job.SetMaximum(int(t->recordCount()));
    const QString mahnbar = code(records::MahnStatus::Mahnbar);
    // Counter1 serves as a yes or no here: it becomes 1 at the first item that is still marked as
    // dunnable although its address has a stop, and the walk ends there.
    for (t->first(); job.jobOk() && job.state().Counter1 == 0 && !t->eof(); t->next()) {
        job.Step();
        if (jFeld(*t, "MahnStatus") == mahnbar &&
            regeln.CheckMahnstopp(t->fieldByName("AdresseID").asInteger()))
            job.state().Counter1 = 1;
    }
}

// Saves every open receivable (of one address) again, so that its rules derive the dunning
// state from the address's stop.
void mahnstatusAnpassen(batch::JobContext& job, TDatenModul& dm, records::OPRegeln& regeln,
                        const int* adresse) {
    job.SetHeadline(kAnpassen);
    if (!schreibenErlaubt(job))
        return;
    // Every address is read as it is now, not as a save before remembered it.
    regeln.CheckMahnstopp(-1);
    std::unique_ptr<Table> t = offeneDerArt(dm, records::OPArt::Forderung, adresse);
    job.state().ShowRest = true;
    // The walk, not the live range, decides which items are visited, and its size sets the
    // progress maximum.
    db::SnapshotWalk walk(*t, db::SnapshotWalk::EditEach);
    job.SetMaximum(walk.size());
    while (job.jobOk() && walk.next()) {
        job.Step();
        ++job.state().Counter1;
        t->edit();
        t->post();
    }
}

void verbindlichkeitenErledigen(batch::JobContext& job, TDatenModul& dm) {
    job.SetHeadline(QStringLiteral("Verbindlichkeiten erledigen"));
    if (!schreibenErlaubt(job))
        return;
    // Held until the function returns, so it covers every save below. If the lock is not granted
    // the job fails before any payable is touched.
    core::BookingLockGuard sperre(dm.bookingLock(), kVerbindlichkeitenSperre);
    if (!sperre) {
        job.state().JobOk = false;
        return;
    }
    std::unique_ptr<Table> t = offeneDerArt(dm, records::OPArt::Verbindlichkeit, nullptr);
    job.state().ShowRest = true;
    db::SnapshotWalk walk(*t, db::SnapshotWalk::EditEach);
    job.SetMaximum(walk.size());
    const QString offen = code(records::OPStatus::Offen);
    // A second cursor, because the range of `t` holds only open items and a settled one drops out
    // of it. This one can still find the item by ID and read the status that was saved.
    std::unique_ptr<Table> gespeichert = printforms::ownCursor(*dm.TOPMahn);
    while (job.jobOk() && walk.next()) {
        job.Step();
        const int id = t->fieldByName("ID").asInteger();
        t->edit();
        t->fieldByName("Aktion").setValue(int(records::Aktion::Bar));
        // Only a pending approval is changed to not needed; an empty field or any other value
        // stays as it is.
        db::Field& freigabe = t->fieldByName("Freigabe");
        if (!freigabe.isNull() && freigabe.asInteger() == int(records::Freigabe::Wartend))
            freigabe.setValue(int(records::Freigabe::NichtBenoetigt));
        t->post();
        // Counted before the check below, so a payable that was saved but stayed open is included
        // in the count.
        ++job.state().Counter1;
        // A saved payable leaves the open ones; one that stays open would be met again.
        if (gespeichert->locate(QStringLiteral("ID"), {id}) &&
            jFeld(*gespeichert, "Status") == offen) {
            // Ends the whole job, not just this item: payables settled before it stay settled,
            // later ones are not tried.
            job.state().JobOk = false;
            core::ReportError(QStringLiteral("Progress144"), QStringLiteral("VerbErl"),
                              QStringLiteral("Fehler bei der Erledigung der Verbindlichkeit ") +
                                  QString::number(id));
            break;
        }
    }
}

}  // namespace

bool registerMahnJobs(batch::ActionRegistry& registry, TDatenModul& dm, records::OPRegeln& regeln) {
    // True only if the registry accepted the handler without a refusal.
    const auto add = [&registry](int code, batch::JobHandler h) {
        return registry.add(code, batch::actionOwner(code), std::move(h)) ==
               batch::ActionRegistry::Refusal::None;
    };
    bool ok = add(kAktionMahnstatusPruefen,
                  [&dm, &regeln](batch::JobContext& job) { mahnstatusPruefen(job, dm, regeln); });
    // The call stands before `&& ok`, so each handler is still registered after an earlier one was
    // refused, and the result is false if any was.
    ok = add(kAktionMahnstatusAnpassen,
             [&dm, &regeln](batch::JobContext& job) {
                 mahnstatusAnpassen(job, dm, regeln, nullptr);
             }) &&
         ok;
    ok = add(kAktionMahnstatusAdresse,
             [&dm, &regeln](batch::JobContext& job) {
                 // The address comes from the job state, where SetAdresseMahnstopp puts it. The
                 // local copy lives as long as the call that takes its pointer.
                 const int adresse = job.state().ParamID;
                 mahnstatusAnpassen(job, dm, regeln, &adresse);
             }) &&
         ok;
    ok = add(kAktionVerbindlichkeitenErledigen,
             [&dm](batch::JobContext& job) { verbindlichkeitenErledigen(job, dm); }) &&
         ok;
    return ok;
}

// The list must name the same codes as registerMahnJobs; a code left out would keep a handler with
// references to the data module in the registry.
void removeMahnJobs(batch::ActionRegistry& registry) {
    for (int code : {kAktionMahnstatusPruefen, kAktionMahnstatusAnpassen, kAktionMahnstatusAdresse,
                     kAktionVerbindlichkeitenErledigen})
        registry.remove(code);
}

}  // namespace vx::accounting::dunning
