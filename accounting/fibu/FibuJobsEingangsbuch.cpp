/*
 * Releases journal payables for accounting up to a given day. ParamID gives the day, an index
 * range picks the payables of status 1, and a walk over them raises the due ones to 2 and copies
 * the supplier's account from the address record. Read-only access, an invalid date or a failed
 * save ends the job with JobOk false.
 */
#include "accounting/fibu/FibuJobsEingangsbuch.h"

#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <exception>

namespace vx::accounting::exports {

void EingangsbuchBuchen(batch::JobContext& job, TDatenModul& dm) {
    batch::JobState& s = job.state();
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        s.JobOk = false;
        return;
    }
    // 20240131 is read as 31 January 2024; 0 or 20240230 gives no valid date, and the job then
    // ends without a box.
    const QDate bis = QDate::fromString(QString::number(s.ParamID), QStringLiteral("yyyyMMdd"));
    if (!bis.isValid()) {
        s.JobOk = false;
        return;
    }
    s.ShowRest = true;
    const std::unique_ptr<db::Table> op = records::regelCursor(*dm.TOffenePosten);
    op->setIndexName(QStringLiteral("VerbStatusIdx"));
    op->setRange({QStringLiteral("V"), 1}, {QStringLiteral("V"), 1});
    const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm.TAdressen);
    db::SnapshotWalk walk(*op, db::SnapshotWalk::EditEach);
    job.SetMaximum(walk.size());
    try {
        while (job.jobOk() && walk.next()) {
            job.Step();
            // A payable dated on the day itself is still booked.
            if (op->fieldByName(QStringLiteral("BelegDatum")).asDate() > bis ||
                op->fieldByName(QStringLiteral("FiBuStatus")).asInteger() != 1)
                continue;
            op->edit();
            op->fieldByName(QStringLiteral("FiBuStatus")).setValue(2);
            // When the address is not found, the payable is released with the account it already
            // has.
            if (adressen->locate(QStringLiteral("ID"),
                                 {op->fieldByName(QStringLiteral("AdresseID")).value()}))
                op->fieldByName(QStringLiteral("DebKredKonto"))
                    .setValue(adressen->fieldByName(QStringLiteral("KreditorenKonto")).value());
            op->post();
        }
    } catch (const std::exception& e) {
        // The record left open by the error is dropped; those posted before it keep status 2, so a
        // new run finds just the remaining ones.
        if (op->state() != db::State::Browse)
            op->cancel();
        ui::showError(QString::fromUtf8(e.what()) + core::ErrorNumberText(52));
        s.JobOk = false;
    }
}

}  // namespace vx::accounting::exports
