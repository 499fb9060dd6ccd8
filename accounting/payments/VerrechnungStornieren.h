#pragma once

#include <optional>

class TDatenModul;

namespace vx::accounting::payments {

// One allocation: its payment and its target (an item, -1/-2 for a written-off rest, none for a
// pay-out).
struct VerrechnungSchluessel {
    int ZahlungID = 0;
    std::optional<int> OffenePostenID;
};

// Before the undo's transaction: the refusal of an allocation undone already, the two
// confirmations of an exported one, or "Zahlungszuweisung löschen?" and the second question of
// one not exported. True when the undo may go on.
bool VerrechnungStornoFragen(int fiBuExport);

// For an allocation whose payment is gone: only an employee with the right to edit employees
// may remove it; anybody else is told so. True when he may.
bool VerrechnungOhneZahlungErlaubt();

// Before the undo's transaction, for an allocation whose payment is gone: the two confirmations
// that it goes without giving its amount back. True when the undo may go on.
bool VerrechnungOhneZahlungFragen();

// Undoes the allocation in one transaction: the payment gets its amount back as free, the
// allocation is deleted or, when it was exported, kept as reversed, and its item loses the paid
// amounts (its save reopens it). An allocation whose item is missing, a written-off rest
// included, changes nothing and says so. `gefragterExport` is the export state the questions
// were about; a change since refuses. A missing payment refuses unless `ohneZahlung` was
// confirmed and the employee may edit employees. Failures are shown after the rollback; true
// when undone.
bool VerrechnungStornieren(TDatenModul& dm, const VerrechnungSchluessel& v, int gefragterExport,
                           bool ohneZahlung = false);

}  // namespace vx::accounting::payments
