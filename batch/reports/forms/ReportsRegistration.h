#pragma once

#include <QChar>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}
namespace vx::print {
class PrintDevice;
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

// The device of the client's list printer slot (1 when it names none); nullptr after the
// message why not, or while the engine is busy. The PDF device offers `pdfName`.
print::PrintDevice* ListenDruckerGeraet(TDatenModul& dm, const ReportPrinting& printing,
                                        const QString& pdfName);

// The report window and the commands of the reference list ("Referenzliste1", address list)
// and the representatives' turnover ("Auendienst1", document list).
void registerReports(ui::Catalogue& catalogue, ReportPrinting printing);

// The open-items list of the receivables ('O') or payables over what `offenePosten` shows.
void ShowOPListe(TDatenModul& dm, db::Table& offenePosten, QChar opModus,
                 const ReportPrinting& printing);

}  // namespace vx::batch::reports
