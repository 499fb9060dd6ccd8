#pragma once

#include "stock/warehouse/LagerplatzWahl.h"

#include <QString>

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::stock {

class TDatenModulLager;

// The warehouse list next to `control`: for maintenance, or in choose mode answering the code
// taken (empty when closed without taking).
QString ShowLagerOrte(TDatenModulLager& m, QWidget* control, bool choose);
// The places of the module's current warehouse (`mitBestand`: it keeps stock); true when closed
// with a place taken.
bool ShowLager(TDatenModulLager& m, QWidget* control, bool choose, bool mitBestand);
// The place choice's windows next to `control`.
LagerFenster lagerFenster(TDatenModulLager& m, QWidget* control);

// The main menu's "Lagerorte", the place choice "ChooseLagerPlatz" and the assignment
// "LagerplatzZuweisen" of the article "ida"; both answer the place (warehouse, shelf, level and
// place as stored, separated by tabs).
void registerLager(ui::Catalogue& c);

}  // namespace vx::stock
