/*
 * Walks the journal cursor and hands each document that is due to belegBuchen, which saves it
 * together with its positions. The positions are not touched here: the AusgangsbuchStatus callback
 * given at registration does that, inside the same transaction. An exception travels from
 * belegBuchen to the one handler around the walk, so the first failure also ends the run.
 */
#include "batch/jobs/AusgangsbuchBuchen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "documents/BelegStatusFelder.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <exception>

namespace vx::batch {

namespace {

constexpr int kStatusGebucht = 15;

db::Field& buchFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// The document, its derived status fields and its positions in one transaction: a failure
// leaves it as it was.
void belegBuchen(TDatenModul& dm, db::Table& b, const AusgangsbuchStatus& status) {
    // The key is read before the edit, because the callback below needs it to find the positions.
    const int gruppe = buchFeld(b, "GruppeID").asInteger();
    const int id = buchFeld(b, "ID").asInteger();
    db::Transaction tx(*dm.database());
    try {
        b.edit();
        buchFeld(b, "Status").setValue(kStatusGebucht);
        // Runs between setting Status and the post, so the fields derived from the status go out
        // in the same write.
        documents::statusGruppeSetzen(b);
        b.post();
        if (status)
            status(gruppe, id, kStatusGebucht);
        tx.commit();
    } catch (...) {
        // A failure up to the post leaves the record in edit state and it is cancelled. If the
        // callback fails, the record is back in Browse, and only the missing commit is left to
        // undo the post.
        if (b.state() != db::State::Browse)
            b.cancel();
        throw;
    }
}

}  // namespace

void AusgangsbuchBuchen(JobContext& job, TDatenModul& dm, const AusgangsbuchStatus& status) {
    JobState& s = job.state();
    // ParamID 20240315 becomes 15 March 2024. Values such as 0 or 20240230 give an invalid date,
    // and the job then fails before it touches a document.
    const QDate bis = QDate::fromString(QString::number(s.ParamID), QStringLiteral("yyyyMMdd"));
    db::Table& link = *dm.TBelegeLink;
    if (!bis.isValid() || !link.isOpen()) {
        s.JobOk = false;
        return;
    }
    s.ShowRest = true;
    // A walk over the records as they were: a booked document leaves the journal's selection,
    // and one a save keeps in it is not visited twice.
    db::SnapshotWalk walk(link, db::SnapshotWalk::EditEach);
    job.SetMaximum(walk.size());
    try {
        while (job.jobOk() && walk.next()) {
            job.Step();
            const db::Field& datum = buchFeld(link, "Belegdatum");
            // The day itself is included: with 31 March as the limit a document of 31 March is
            // booked and one of 1 April stays. Documents without a date are passed over, though
            // they still count as a step.
            if (datum.isNull() || datum.asDate() > bis)
                continue;
            belegBuchen(dm, link, status);
        }
    } catch (const std::exception& e) {
        // Documents committed earlier in the walk remain booked; a later run finds the rest.
        ui::showError(QString::fromUtf8(e.what()) + core::ErrorNumberText(49));
        s.JobOk = false;
    }
}

bool registerAusgangsbuchJob(ActionRegistry& registry, TDatenModul& dm, AusgangsbuchStatus status) {
    // The job keeps its own copy of the callback but only a reference to dm, so dm must outlive
    // the registration.
    return registry.add(kAktionAusgangsbuchBuchen, actionOwner(kAktionAusgangsbuchBuchen),
                        [&dm, status = std::move(status)](JobContext& job) {
                            AusgangsbuchBuchen(job, dm, status);
                        }) == ActionRegistry::Refusal::None;
}

void removeAusgangsbuchJob(ActionRegistry& registry) {
    registry.remove(kAktionAusgangsbuchBuchen);
}

}  // namespace vx::batch
