#pragma once

#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "addresses/distribution/VerteilerJobs.h"

#include <QString>
#include <optional>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The form and printer slot chosen in the print-form dialog.
struct FormularAuswahl {
    QString name;
    int slot = -1;
};

// The outputs of a document's distribution as the print side provides them: the document for
// one distribution address through the editor's output, the print-form dialog, the delivery
// notes' print dialog and their entries.
class VerteilerDruck : public LieferscheinDruck {
public:
    // The document for the distribution row `zeile` stands on, once and addressed to that row
    // only, on output kind `art` (0 print, 1 fax, 2 PDF); the print dialog first when
    // `druckDialog`. True when it came out.
    virtual bool belegFuerAdresse(int art, db::Table& zeile, bool druckDialog) = 0;
    // The print-form dialog for forms of kind `typ` under `zweck`, with the printer slot kept
    // for lists (`liste`) or under the purpose; nullopt when it was not confirmed for printing.
    virtual std::optional<FormularAuswahl> formularWaehlen(int typ, const QString& zweck,
                                                           bool liste) = 0;
    // Releases the print-form dialog.
    virtual void formularWahlFreigeben() {}
    // The delivery notes' print dialog ("Lieferschein drucken") proposing the form and the
    // print definition, which it leaves on the user's choice; false: cancelled. The entries
    // ticked there are the active ones of the next run.
    virtual bool lieferscheinDialog(QString& formular, QString& druck) = 0;
    // The packing labels of the current position: the label dialog, then `lauf` with its
    // packing settings prints one label per package quantity. True when they printed.
    using EtikettenLauf = std::function<int(const TDatenModulBelegVerteiler::Packung&,
                                            const std::function<bool(double menge)>&)>;
    virtual bool etikettenDrucken(const EtikettenLauf& lauf) {
        Q_UNUSED(lauf);
        return false;
    }
};

// The job that prints the form the data module's form table stands on once.
inline constexpr int kAktionFormularEinmal = 6;

// The total (form kind 15) or single (16) distribution form: the print-form dialog, then the
// chosen form printed once by the runner on the chosen slot. True when it printed; false after
// a cancelled dialog, a missing form ("Formular " + name + " nicht gefunden!") or a failed run.
bool VerteilerFormularDrucken(TDatenModul& dm, batch::BatchRunner& runner, VerteilerDruck& druck,
                              int typ, const QString& zweck, bool liste);

// The delivery notes of the distribution `jobs` works on, for every address (`alle`) or the
// current one: the form (the settings' VerteilerLfrs, else the client's Formular3) and the print
// definition (Druck3) must be set and exist, the print dialog comes first when the employee
// edits print data, then jobs 82 or 81 print. True when the run went through.
bool VerteilerLieferscheineDrucken(TDatenModul& dm, batch::BatchRunner& runner, VerteilerJobs& jobs,
                                   VerteilerDruck& druck, bool alle);

}  // namespace vx::addresses
