#include "accounting/fibu/FibuLaufBuchen.h"

#include "accounting/export/ExportRun.h"
#include "core/jobs/JobContext.h"
#include "platform/db/DbError.h"

#include <exception>

namespace vx::accounting::exports {

FibuBuchung FibuLaufBuchen(batch::JobContext& job, ExportRun& run, db::Database& db,
                           const QString& fehlerTitel, const std::function<bool()>& schreiben,
                           const std::function<bool()>& markieren) {
    try {
        if (!schreiben() || !job.jobOk()) {
            job.state().JobOk = false;
            run.discard();
            return FibuBuchung::NichtGeschrieben;
        }
        if (!run.finish(db, markieren).booked) {
            job.state().JobOk = false;
            return FibuBuchung::NichtGebucht;
        }
    } catch (const db::Aborted&) {
        run.discard();
        job.state().JobOk = false;
        return FibuBuchung::Abgebrochen;
    } catch (const std::exception& ex) {
        run.discard();
        job.ReportJobError(fehlerTitel, QString::fromUtf8(ex.what()));
        return FibuBuchung::Abgebrochen;
    }
    return FibuBuchung::Gebucht;
}

}  // namespace vx::accounting::exports
