#pragma once

#include "stock/inventory/TDatenModulInventar.h"

#include <QString>
#include <functional>

class QWidget;
class TDatenModul;

namespace vx::ui {
class Catalogue;
}

namespace vx::stock {

// The inventory window on a module of its own, which lives while the window is shown: the item
// asked for (group and number, when given) or the one of the last closing, shown modally.
void InventarZeigen(TDatenModul& dm, const InventarDienste& dienste, const QString& ida, int id);

// The task view of the shown window follows a task of an item saved or deleted anywhere; nothing
// while no window is shown.
void InventarAufgabenAuffrischen();

// "System" -> "Inventar" opens the window; the opener of the current record and the record links
// of kind 110 show it through the key ports. `dienste` gives the module what higher subsystems
// offer it.
void registerInventar(ui::Catalogue& c, std::function<InventarDienste()> dienste);

}  // namespace vx::stock
