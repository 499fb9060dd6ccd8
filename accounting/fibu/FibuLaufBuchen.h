#pragma once

#include <QString>
#include <functional>

namespace vx::batch {
class JobContext;
}
namespace vx::db {
class Database;
}

namespace vx::accounting::exports {

class ExportRun;

// How an accounting run ended.
enum class FibuBuchung { Gebucht, NichtGeschrieben, NichtGebucht, Abgebrochen };

// Writes the run's files through `schreiben`, then books them with `markieren` in one
// transaction. Anything short of booked leaves no file and clears the job's ok state; an
// unexpected error is reported under `fehlerTitel`.
FibuBuchung FibuLaufBuchen(batch::JobContext& job, ExportRun& run, db::Database& db,
                           const QString& fehlerTitel, const std::function<bool()>& schreiben,
                           const std::function<bool()>& markieren);

}  // namespace vx::accounting::exports
