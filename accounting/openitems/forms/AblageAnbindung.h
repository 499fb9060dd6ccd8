#pragma once

#include <functional>

class QWidget;
class TFormOffenePosten;

namespace vx::db {
class Table;
}

namespace vx::accounting::openitems {

// The file store, the tasks and the appointment overview of the open-items list, each from the
// subsystem that has it; an absent one leaves its button and items resting.
struct AblagePorts {
    // The file store of the current item, or of the open items as a whole (`allgemein`).
    std::function<void(bool allgemein, QWidget* origin)> ablage;
    // Whether files are linked to the item the cursor stands on.
    std::function<bool(db::Table& posten)> hatDateien;
    // Exports every file linked to the current item.
    std::function<void(QWidget* origin)> exportieren;
    // The tasks linked to the current item.
    std::function<void(QWidget* origin)> aufgaben;
    // The calendar on the item's address and document.
    std::function<void(QWidget* origin)> terminUebersicht;
};

// The archive button (showing whether the current item has files, its pop-up only then), the
// store's items, "Aufgaben anzeigen" and "Termin-Übersicht".
void ablageAnbinden(TFormOffenePosten& f, AblagePorts ports);

}  // namespace vx::accounting::openitems
