/*
 * Marks a month's open cash entries as booked, as a job the runner starts by its number.
 * registerKasseJob puts a callback around kasseBuchen into the registry; it holds the data module
 * by reference, so removeKasseJob has to run before that module goes. kasseBuchen checks right,
 * month and lock, then changes the rows in one transaction. The job and the public count both
 * select through offeneDesMonats, so success is measured on the same set of entries that was
 * worked on.
 */
#include "accounting/records/KasseJob.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <memory>

namespace vx::accounting::records {

namespace {

// The open entries of the month on a cursor of their own, in date order.
std::unique_ptr<db::Table> offeneDesMonats(TDatenModul& dm, int jahr, int monat) {
    std::unique_ptr<db::Table> t = printforms::ownCursor(*dm.TKasse);
    const QDate von(jahr, monat, 1);
    t->setIndexName(QStringLiteral("DatumIdx"));
    // Both ends belong to the range, and the last day comes from the calendar: for February 2024,
    // 1 March less one day gives 29 February.
    t->setRange({von}, {von.addMonths(1).addDays(-1)});
    t->setFilter(QStringLiteral("Gebucht = 0"));
    t->setFiltered(true);
    return t;
}

void kasseBuchen(batch::JobContext& job, TDatenModul& dm) {
    batch::JobState& s = job.state();
    const int jahr = s.JobYear, monat = s.ParamID;
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        s.JobOk = false;
        return;
    }
    if (!dm.TKasse || monat < 1 || monat > 12 || jahr < 1) {
        s.JobOk = false;
        return;
    }
    core::BookingLockGuard sperre(dm.bookingLock(), 42);
    if (!sperre) {
        s.JobOk = false;
        return;
    }
    s.ShowRest = true;
    QString fehler;
    {
        std::unique_ptr<db::Table> t = offeneDesMonats(dm, jahr, monat);
        db::Transaction tx(*dm.database());
        try {
            // Posting Gebucht 1 makes the row fail this cursor's own filter while the loop is
            // still running, so the loop steps by the walk and not by the cursor's next().
            db::SnapshotWalk walk(*t, db::SnapshotWalk::EditEach);
            job.SetMaximum(s.PresetMax > -1 ? s.PresetMax : walk.size());
            while (job.jobOk() && walk.next()) {
                job.Step();
                t->edit();
                t->fieldByName(QStringLiteral("Gebucht")).setValue(1);
                t->post();
                ++s.Counter1;
            }
            // A job stopped midway leaves the loop with jobOk() false and skips the commit, so the
            // rows already posted fall back too.
            if (job.jobOk())
                tx.commit();
        } catch (const db::DbError& e) {
            if (t->state() != db::State::Browse)
                t->cancel();
            fehler = e.message();
        }
    }  // rolled back here unless committed: the month stays open as a whole
    if (!fehler.isEmpty())
        core::ReportError(QStringLiteral("Kassenbuch"), QStringLiteral("Buchen"), fehler);
    // The count runs on a fresh cursor after the transaction has ended, so an entry still open for
    // whatever reason turns the job into a failure.
    s.JobOk = s.JobOk && fehler.isEmpty() && offeneKassenEintraege(dm, jahr, monat) == 0;
    if (dm.TKasse->isOpen())
        dm.TKasse->refresh();
}

}  // namespace

int offeneKassenEintraege(TDatenModul& dm, int jahr, int monat) {
    if (!dm.TKasse || monat < 1 || monat > 12)
        return 0;
    return int(offeneDesMonats(dm, jahr, monat)->recordCount());
}

bool registerKasseJob(batch::ActionRegistry& registry, TDatenModul& dm) {
    return registry.add(kAktionKasseBuchen, batch::actionOwner(kAktionKasseBuchen),
                        [&dm](batch::JobContext& job) { kasseBuchen(job, dm); }) ==
           batch::ActionRegistry::Refusal::None;
}

void removeKasseJob(batch::ActionRegistry& registry) {
    registry.remove(kAktionKasseBuchen);
}

}  // namespace vx::accounting::records
