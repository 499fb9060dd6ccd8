#pragma once

#include "batch/reports/ReportTable.h"

namespace vx::db {
class Table;
}

namespace vx::batch::reports {

// Name, street, place, telephone and fax of every address `adressen` shows. The cursor comes
// back as it was.
ReportTable BuildReferenzliste(db::Table& adressen);

}  // namespace vx::batch::reports
