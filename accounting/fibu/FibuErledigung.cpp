/*
 * Marks the invoices, credit notes and payables up to the end of a year as handled by the
 * bookkeeping, and registers this job together with the one that prepares the invoice journal.
 * Documents are settled one by one, each in its own transaction, so those finished before an error
 * stay settled. The steps run in sequence and stop as soon as the job is no longer ok.
 */
#include "accounting/fibu/FibuErledigung.h"

#include "accounting/fibu/AusgangsbuchVorbereitung.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "printforms/OwnCursor.h"

#include <exception>
#include <memory>

namespace vx::accounting::fibu {

namespace {

using db::Table;

constexpr int kStatusFibu = 17;
constexpr int kStatusGruppeFibu = 9;
// Up to this status a document counts as still open and is passed over unless the job variant
// includes open ones.
constexpr int kStatusGebuchtLager = 7;
constexpr int kFiBuStatusExportiert = 3;

db::Field& erlFeld(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Null reads as 0, so a document without a status counts as open.
int erlZahl(Table& t, const char* name) {
    const db::Field& f = erlFeld(t, name);
    return f.isNull() ? 0 : f.asInteger();
}

// Status 17 and its positions in one transaction; a failure leaves the document as it was.
void belegErledigen(TDatenModul& dm, Table& b, const BelegStatusRoutine& belegStatus) {
    const int gruppe = erlZahl(b, "GruppeID");
    const int id = erlZahl(b, "ID");
    db::Transaction tx(*dm.database());
    try {
        b.edit();
        erlFeld(b, "Status").setValue(kStatusFibu);
        erlFeld(b, "StatusGruppe").setValue(kStatusGruppeFibu);
        b.post();
        // Called before the commit, so the positions are saved or dropped together with the
        // document. Without a routine just the document itself is changed.
        if (belegStatus)
            belegStatus(gruppe, id, kStatusFibu);
        tx.commit();
    } catch (...) {
        // Needed when edit, a field or post failed. After a successful post there is nothing to
        // cancel, and the uncommitted transaction takes the change back.
        if (b.state() == db::State::Edit)
            b.cancel();
        throw;
    }
}

void belegeErledigen(batch::JobContext& job, TDatenModul& dm, const BelegStatusRoutine& status,
                     int gruppe, const QDate& bisDatum, bool auchOffene) {
    const std::unique_ptr<Table> b = printforms::ownCursor(*dm.TBelege);
    b->setIndexName(QStringLiteral("DatumIdx"));
    b->setRange({gruppe}, {gruppe});
    // Group 4 becomes step 1 and group 5 step 2; the payables follow as step 3.
    job.SetStepHeadline(
        gruppe - 3, 5,
        (gruppe == 4 ? QStringLiteral("Rechnungen") : QStringLiteral("Gutschriften")) +
            QStringLiteral(" erledigen"));
    db::SnapshotWalk walk(*b, db::SnapshotWalk::EditEach);
    job.SetMaximum(walk.size());
    while (job.jobOk() && walk.next()) {
        job.Step();
        const db::Field& datum = erlFeld(*b, "Belegdatum");
        // The limit is the first day after the year: for 2024 it is 01.01.2025, so 31.12.2024 is
        // still settled. Documents without a date are left alone.
        if (datum.isNull() || datum.asDate() >= bisDatum)
            continue;
        const int s = erlZahl(*b, "Status");
        if (!auchOffene && s <= kStatusGebuchtLager)
            continue;
        // Both values must have been reached: a document with status 17 but a lower status group
        // is settled again. This lets a rerun pass over what is already done.
        if (s >= kStatusFibu && erlZahl(*b, "StatusGruppe") >= kStatusGruppeFibu)
            continue;
        belegErledigen(dm, *b, status);
    }
}

void verbindlichkeitenErledigen(batch::JobContext& job, TDatenModul& dm, int jahr) {
    const std::unique_ptr<Table> op = records::regelCursor(*dm.TOffenePosten);
    op->setIndexName(QStringLiteral("VerbindlichkeitenIdx"));
    // The second key part runs from 1 to the job's year, so entries with 0 there are not touched.
    op->setRange({QStringLiteral("V"), 1}, {QStringLiteral("V"), jahr});
    job.SetStepHeadline(3, 5, QStringLiteral("Verbindlichkeiten erledigen"));
    db::SnapshotWalk walk(*op, db::SnapshotWalk::EditEach);
    job.SetMaximum(walk.size());
    while (job.jobOk() && walk.next()) {
        job.Step();
        // Posted singly without a transaction around the loop; entries that already have this
        // status are simply written again.
        op->edit();
        erlFeld(*op, "FiBuStatus").setValue(kFiBuStatusExportiert);
        op->post();
    }
}

}  // namespace

void SetFibuErledigtBisJahr(batch::JobContext& job, TDatenModul& dm,
                            const BelegStatusRoutine& belegStatus) {
    const int jahr = job.state().JobYear;
    const QDate bisDatum(jahr + 1, 1, 1);
    const bool auchOffene = job.state().JobVariante == 1;
    try {
        for (int gruppe : {4, 5})
            if (job.jobOk())
                belegeErledigen(job, dm, belegStatus, gruppe, bisDatum, auchOffene);
        if (job.jobOk())
            verbindlichkeitenErledigen(job, dm, jahr);
    } catch (const db::Aborted&) {
        // An abort just ends the job as failed, without an error report; other exceptions are
        // reported with their text.
        job.state().JobOk = false;
    } catch (const std::exception& e) {
        job.ReportJobError(QStringLiteral("Fibu-Erledigung"), QString::fromUtf8(e.what()));
    }
    // The changes were made through a separate cursor, so the shared table is read again, after a
    // failure too, since earlier documents may be committed.
    if (dm.TBelege && dm.TBelege->isOpen())
        dm.TBelege->refresh();
}

// Both jobs are offered even if the first is refused, and true means both were accepted. After
// false one of them may still be registered. The functions keep a reference to dm, which must
// therefore outlive the registration.
bool registerFibuJobs(batch::ActionRegistry& registry, TDatenModul& dm,
                      BelegStatusRoutine belegStatus) {
    const bool erledigt =
        registry.add(kAktionFibuErledigtBisJahr, batch::actionOwner(kAktionFibuErledigtBisJahr),
                     [&dm, status = std::move(belegStatus)](batch::JobContext& job) {
                         SetFibuErledigtBisJahr(job, dm, status);
                     }) == batch::ActionRegistry::Refusal::None;
    const bool vorbereitung = registry.add(kAktionAusgangsbuchVorbereiten,
                                           batch::actionOwner(kAktionAusgangsbuchVorbereiten),
                                           [&dm](batch::JobContext& job) {
                                               PrepareRechnungsAusgangsbuch(job, dm);
                                           }) == batch::ActionRegistry::Refusal::None;
    return erledigt && vorbereitung;
}

// Has to run before dm is destroyed, because of the references held by the registered functions.
void removeFibuJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionFibuErledigtBisJahr);
    registry.remove(kAktionAusgangsbuchVorbereiten);
}

}  // namespace vx::accounting::fibu
