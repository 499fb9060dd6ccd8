#pragma once

#include <QChar>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}
namespace vx::printforms {
class DocumentPrinting;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::batch::reports {

// The program's print engine, whose printer slots the reports print on; nullptr: none yet.
using ReportPrinting = std::function<printforms::DocumentPrinting*()>;

// The report window and the commands of the reference list ("Referenzliste1", address list)
// and the representatives' turnover ("Auendienst1", document list).
void registerReports(ui::Catalogue& catalogue, ReportPrinting printing);

// The open-items list of the receivables ('O') or payables over what `offenePosten` shows.
void ShowOPListe(TDatenModul& dm, db::Table& offenePosten, QChar opModus,
                 const ReportPrinting& printing);

}  // namespace vx::batch::reports
