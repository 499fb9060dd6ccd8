#pragma once

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::documents {

class DocumentModule;

// What the contracts job asks of the document editor.
class VertragsEditor {
public:
    virtual ~VertragsEditor() = default;
    // Takes the contract TBelege stands on over into a new document of kind `art`, without
    // questions: TBelege then inserts it with the contract's header.
    virtual void TakeOverBeleg(int art) = 0;
    // Numbers the document TBelege inserts; false when it got none.
    virtual bool AssignBelegNummer() = 0;
    // Fills the position just appended to TBelegPositionen from the current row of
    // TBelegPosSumme, a position of the contract.
    virtual void CopyPosition() = 0;
    // Finishes the saved document TBelege stands on: 1 nothing more, 2 print, 3 book, 4 both.
    virtual void PrintAfterSave(int modus) = 0;
};

// The services of the job; without an editor the job fails.
struct VertragsDienste {
    VertragsEditor* editor = nullptr;
    // Copies the file links of a moved service to its new position (source key, target document
    // and the new position's barcode).
    std::function<void(int gruppe, int id, int pos, int zielGruppe, int zielId, int zielPos)>
        dateiLinksKopieren;
};

// The period after (jahr, monat) at `turnus` months: the month wraps into the next years.
std::pair<int, int> naechstePeriode(int jahr, int monat, int turnus);

// Replaces every `platzhalter` in `text` by `ersatz`; `text` stays as it is when `ersatz`
// itself holds the placeholder. True when something was replaced.
bool PlatzhalterErsetzen(QString& text, const QString& platzhalter, const QString& ersatz);

// Job 115: one document for every due period of the contracts the address-documents cursor
// holds, with the contract's positions, dated and valued as the run's choices say; the
// contract moves on to its next period in the same transaction as the document is saved.
void ExecuteVertraege(batch::JobContext& job, TDatenModul& dm, DocumentModule& module,
                      const VertragsDienste& dienste);

bool registerContractsJob(batch::ActionRegistry& registry, TDatenModul& dm, DocumentModule& module,
                          std::function<VertragsDienste()> dienste);
void removeContractsJob(batch::ActionRegistry& registry);

}  // namespace vx::documents
