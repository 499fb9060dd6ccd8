#pragma once

#include "printforms/engine/EngineState.h"

#include <QString>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::printforms {

class DocumentPrinting;

// The batch jobs that print one form under the runner.
inline constexpr int kAktionFormularEinmal = 6;
inline constexpr int kAktionFormularDrucken = 42;
// The incoming-invoice journal and the protocol of payments cancelled after their export.
inline constexpr int kAktionEingangsbuchDrucken = 46;
inline constexpr int kAktionZahlungStornoDrucken = 126;
inline constexpr int kAktionAuftragsStatus = 61;
inline constexpr int kAktionFormularLauf = 66;
inline constexpr int kAktionObjektStatus = 62;
inline constexpr int kAktionArtikelUmsatz = 139;

// The form key and printer slot the status dialog chose for jobs 61 and 62.
struct StatusDruck {
    QString formName;
    int slot = -1;
    StatusChoices choices;
};

// Jobs 6 and 66 (the report keys' runs) print the form the data module's form table stands on
// once, on the runner's printer slot. Jobs 42, 46 and 126 print the form the data module's form
// table stands on, on the runner's printer slot (8 into a PDF, 9 by fax), the runner's preset count
// as its maximum. Job 139 prints the article turnover form the form table stands on, on the
// runner's printer slot, over the period the caller gave the engine. Jobs 61 and 62 print the
// order-status and object-status form named in `status()` over the documents or positions the
// caller ranged. A job whose print fails ends as failed.
class PrintJobs {
public:
    PrintJobs(TDatenModul& dm, DocumentPrinting& printing);

    bool registerJobs(batch::ActionRegistry& registry);
    void removeJobs(batch::ActionRegistry& registry);

    StatusDruck& status() { return status_; }

    void FormularEinmal(batch::JobContext& job);
    void FormularDrucken(batch::JobContext& job);
    void StatusDrucken(batch::JobContext& job, bool objekte);
    void ArtikelUmsatz(batch::JobContext& job);

private:
    TDatenModul& dm_;
    DocumentPrinting& printing_;
    StatusDruck status_;
};

}  // namespace vx::printforms
