#pragma once

#include <QString>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::views {

// What the assignment dialog starts with for the current payable.
struct MaterialVorschlag {
    QString bezeichnung;  // the supplier text
    QString belegText;    // year "-" number, blank, the supplier's document number
    QString betrag;       // the amount, in the screen-printing edition net of line 1's VAT
};

// Readies charging the current payable of `op` to a document: in the screen-printing edition
// every material record already charged from it is named and asked about (No ends) and the
// amount proposed is net of its first line's VAT. nullopt: the dialog is not to open.
std::optional<MaterialVorschlag> EingangsRechnungMaterial(TDatenModul& dm, db::Table& op);

}  // namespace vx::accounting::views
