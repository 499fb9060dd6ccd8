#pragma once

#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::worktime {

// A cursor of its own on the material booked to the order position `position` (group, number,
// barcode); nullptr when the client keeps no order material.
std::unique_ptr<db::Table> AuftragMaterialZeilen(TDatenModul& dm, db::Table& position);

// Whether the document of the current material line books stock at once (status 3 to 19);
// nullopt after "Zugehörigen Beleg nicht gefunden!".
std::optional<bool> MaterialBelegGebucht(TDatenModul& dm, db::Table& material);

// Withdraws the current material line: from a booked document through `zurueckbuchen` (which
// returns the quantity to stock and removes the line), else the line is deleted. A missing
// document leaves the line after its message. False when nothing was withdrawn.
bool MaterialEntziehen(TDatenModul& dm, db::Table& material,
                       const std::function<void(db::Table& material, double menge)>& zurueckbuchen);

}  // namespace vx::worktime
