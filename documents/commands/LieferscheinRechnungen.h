#pragma once

#include "documents/commands/BelegListeBefehle.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>
#include <utility>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::documents {

class DocumentModule;
class FormularDruck;

// A document's key: group and number.
using BelegSchluessel = std::pair<int, int>;

// What invoicing delivery notes asks of the document editor.
class RechnungsEditor {
public:
    virtual ~RechnungsEditor() = default;
    // The take-over of the delivery note TBelege stands on into an invoice, without questions:
    // TBelege then inserts the invoice with the note's header.
    virtual void TakeOverBeleg() = 0;
    // Numbers the invoice TBelege inserts; false when it got none.
    virtual bool AssignBelegNummer() = 0;
    // Carries the note's additional address over to the new invoice.
    virtual void BelegZusatzadresseKopieren(int gruppe, int id) = 0;
    // Fills the position just appended to TBelegPositionen from the current row of
    // TBelegPosSumme, a position of another document.
    virtual void CopyPosition() = 0;
    // The invoice is left open for editing: its save marks these notes as taken over, its
    // cancel leaves them as they are.
    virtual void LieferscheineVormerken(const QList<BelegSchluessel>& noten) = 0;
    // Clears the pending take-over mark, so the editor does not treat the last invoice as new.
    virtual void UebernahmeOffenLoeschen() = 0;
};

// The services of the job; a missing print service prints nothing and says so. The booking
// goes through the document module's booking services.
struct LfrInRechDienste {
    RechnungsEditor* editor = nullptr;
    FormularDruck* druck = nullptr;
    // The print dialog's invoice copy and print options of address `adresseId`, with the
    // country and delivery-term options, and no order-bag print.
    std::function<void(int adresseId)> druckVorbereiten;
    // The options dialog's current choices.
    std::function<LfrInRechWahl()> wahl;
};

// Job 40: turns the open delivery notes of status 5 (single) or 6 (collective invoices) into
// invoices, one per note or one per run of notes of the same customer. The notes are marked as
// taken over (13) together with the saved invoice; a collective invoice refuses a note whose
// accounting zone, prices, VAT exemption or invoice address differ.
void CreateRechnungenFromLieferscheine(batch::JobContext& job, TDatenModul& dm,
                                       DocumentModule& module, const LfrInRechDienste& dienste);

// Marks the delivery notes `noten` as taken over into an invoice (status 13); the caller
// holds the transaction of the invoice's save.
void LieferscheineUebernommen(TDatenModul& dm, DocumentModule& module,
                              const QList<BelegSchluessel>& noten);

// The options dialog's check of its date entry on OK: the date when the dialog may close.
// Nothing read asks for a date; a date 14 days or more away from `heute` is confirmed first.
std::optional<QDate> lfrInRechDatumPruefen(const QString& text, const QDate& heute);

// Registers job 40 with the services `dienste` gives at its run; without an editor the job
// fails.
bool registerInvoicesFromNotesJob(batch::ActionRegistry& registry, TDatenModul& dm,
                                  DocumentModule& module,
                                  std::function<LfrInRechDienste()> dienste);
void removeInvoicesFromNotesJob(batch::ActionRegistry& registry);

}  // namespace vx::documents
