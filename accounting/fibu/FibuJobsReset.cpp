/*
 * Sets export marks back, or moves them on, in the payables, payments and settlements. Two jobs
 * undo a whole export and need the right to edit employees and a booking lock; the third books
 * cancelled payments and settlements as reported and checks write access alone. Records are posted
 * one at a time, so what was saved before a stop or an error stays saved. A failed check or a
 * refused lock clears JobOk, and the loops ask jobOk() before they take the next record.
 */
#include "accounting/fibu/FibuJobsReset.h"

#include "accounting/records/RegelCursor.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <exception>

namespace vx::accounting::exports {

namespace {

constexpr int kSperreVerbindlichkeiten = 31;
// The payment export of job 124 runs under lock 41 too, so this reset and that export shut each
// other out.
constexpr int kSperreZahlungen = 41;

// The box and JobOk are settled here, so a caller that gets false just returns.
bool rsZugriff(batch::JobState& s) {
    if (!core::NurLesen())
        return true;
    ui::showError(QStringLiteral("Kein Zugriff!"));
    s.JobOk = false;
    return false;
}

// Setting a whole export back is for those who may edit employees, whoever started the job.
bool rsRecht(batch::JobState& s) {
    if (core::BenutzerRechte().DarfBenutzerBearbeiten)
        return true;
    ui::showError(
        QStringLiteral("Ihnen fehlen die nötigen Rechte um gesamten Fibu-Export zurückzusetzen!"));
    s.JobOk = false;
    return false;
}

// Every record of `t` whose export mark is above 0 gets 0; the count of records set back.
int zuruecksetzen(batch::JobContext& job, db::Table& t, const QString& headline) {
    job.SetHeadline(headline);
    db::SnapshotWalk walk(t, db::SnapshotWalk::EditEach);
    job.SetMaximum(walk.size());
    // The payment reset calls this twice, and the second step has to start its progress from zero
    // again.
    job.SetPosition(0);
    int anzahl = 0;
    while (job.jobOk() && walk.next()) {
        job.Step();
        db::Field& f = t.fieldByName(QStringLiteral("FiBuExport"));
        // Records without a mark are passed over unsaved. The test is for above 0, so the marks 2
        // and 3 that ZahlungStornoBuchen works with are cleared too: the marks empty, 0, 1 and 3
        // give a count of 2.
        if (f.isNull() || f.asInteger() <= 0)
            continue;
        t.edit();
        f.setValue(0);
        t.post();
        ++anzahl;
    }
    return anzahl;
}

}  // namespace

void FibuResetVerbindlichkeiten(batch::JobContext& job, TDatenModul& dm) {
    batch::JobState& s = job.state();
    if (!rsZugriff(s) || !rsRecht(s))
        return;
    const std::unique_ptr<db::Table> op = records::regelCursor(*dm.TOffenePosten);
    op->setIndexName(QStringLiteral("VerbStatusIdx"));
    op->setRange({QStringLiteral("V"), 3}, {QStringLiteral("V"), 3});
    op->first();
    // Checked before the lock is taken, so a job with nothing to set back does not occupy lock 31.
    if (op->eof()) {
        ui::showError(QStringLiteral("Kein Beleg zum Stornieren vorhanden!"));
        s.JobOk = false;
        return;
    }
    core::BookingLockGuard lock(dm.bookingLock(), kSperreVerbindlichkeiten);
    if (!lock) {
        s.JobOk = false;
        return;
    }
    int letzte = -1;
    try {
        // Each saved record leaves the range; one that stays current would loop for ever.
        while (job.jobOk() && !op->eof()) {
            const int id = op->fieldByName(QStringLiteral("ID")).asInteger();
            if (id == letzte)
                break;
            job.Step();
            letzte = id;
            op->edit();
            op->fieldByName(QStringLiteral("FiBuStatus")).setValue(2);
            op->post();
            // The range shrinks with the post, so the next record to do is its first one again;
            // stepping on from here could skip one.
            op->first();
        }
    } catch (const std::exception& e) {
        if (op->state() != db::State::Browse)
            op->cancel();
        ui::showError(QString::fromUtf8(e.what()) + core::ErrorNumberText(53));
        s.JobOk = false;
    }
}

void FibuResetZahlungen(batch::JobContext& job, TDatenModul& dm) {
    batch::JobState& s = job.state();
    if (!rsZugriff(s) || !rsRecht(s))
        return;
    s.ConfirmAbort = true;
    core::BookingLockGuard lock(dm.bookingLock(), kSperreZahlungen);
    if (!lock) {
        s.JobOk = false;
        return;
    }
    try {
        const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm.TZahlungen);
        s.Counter1 =
            zuruecksetzen(job, *z, QStringLiteral("Schritt 1/2: Fibu-Reset Zahlungseingänge"));
        // After a stop in the first step the settlements stay untouched. A new run passes over the
        // payments already at 0 and goes on from there.
        if (job.jobOk()) {
            const std::unique_ptr<db::Table> b = printforms::ownCursor(*dm.TZahlungBuchungen);
            s.Counter2 =
                zuruecksetzen(job, *b, QStringLiteral("Schritt 2/2: Fibu-Reset Verrechnungen"));
        }
    } catch (const db::Aborted&) {
        // An aborted database action ends the job quietly; other errors are reported under the
        // job's title.
        s.JobOk = false;
    } catch (const std::exception& e) {
        job.ReportJobError(QStringLiteral("Fibu-Reset"), QString::fromUtf8(e.what()));
    }
}

namespace {

// The records of `t`, ranged to those cancelled after their export, booked one by one from the
// last; false when one could not be saved (said with `name`).
bool stornoBuchen(batch::JobContext& job, db::Table& t, const QString& name) {
    db::Bookmark letzte;
    try {
        // Each saved record leaves the range; one that stays would loop for ever.
        for (t.last(); job.jobOk() && !t.isEmpty() && !t.bof(); t.last()) {
            const db::Bookmark hier = t.bookmark();
            if (hier == letzte)
                break;
            letzte = hier;
            job.Step();
            t.edit();
            t.fieldByName(QStringLiteral("FiBuExport")).setValue(3);
            t.post();
        }
    } catch (const std::exception& e) {
        if (t.state() != db::State::Browse)
            t.cancel();
        ui::showError(name + u'\n' + QString::fromUtf8(e.what()));
        job.state().JobOk = false;
    }
    // Also false when the job was stopped between two records, so that the caller does not begin
    // the next table.
    return job.jobOk();
}

}  // namespace

void ZahlungStornoBuchen(batch::JobContext& job, TDatenModul& dm) {
    batch::JobState& s = job.state();
    if (!rsZugriff(s))
        return;
    s.ShowRest = true;
    const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm.TZahlungen);
    const std::unique_ptr<db::Table> b = printforms::ownCursor(*dm.TZahlungBuchungen);
    for (db::Table* t : {z.get(), b.get()}) {
        t->setIndexName(QStringLiteral("FiBuIdx"));
        t->setRange({2}, {2});
    }
    // Both ranges must be set before this count, which spans the two tables: 5 payments and 7
    // settlements give a maximum of 12.
    job.SetMaximum(int(z->recordCount() + b->recordCount()));
    if (stornoBuchen(job, *z, QStringLiteral("Zahlungen")))
        stornoBuchen(job, *b, QStringLiteral("ZahlungBuchungen"));
}

}  // namespace vx::accounting::exports
