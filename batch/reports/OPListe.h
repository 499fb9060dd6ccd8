#pragma once

#include "batch/reports/ReportTable.h"

#include <QChar>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::batch::reports {

// The list of open receivables ('O') or payables: every item `offenePosten` shows, with its
// open amount in the client's currency, the sum, the client's credits not yet settled with
// their sum, and the open sum less the credits. The cursor comes back as it was.
ReportTable BuildOPListe(TDatenModul& dm, db::Table& offenePosten, QChar opModus);

}  // namespace vx::batch::reports
