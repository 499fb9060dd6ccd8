#include "addresses/RecordRight.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/OwnCursor.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::addresses {

void checkRecordRight(TDatenModul& dm, std::unique_ptr<db::Table>& own) {
    // Also the read-only status of the session, which the login took from the record.
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Sie haben Nur-Lese-Status!"));
        throw db::Aborted();
    }
    if (!core::CheckBenutzerRecht(core::ownCursor(own, *dm.TBenutzer)))
        throw db::Aborted();
}

}  // namespace vx::addresses
