#pragma once

#include "addresses/AddressPrinting.h"

#include <QObject>

class QMenu;
class QMenuBar;
class QToolButton;

namespace vx::ui {
class DbGrid;
}

namespace vx::stock {

// The inventory window's print and export items: a list, labels and a single form of the items
// through the print forms' dialogs, and their export, from the "D&ruck" and "&Export" menus and
// the print button's pop-up. While the label dialog collects items picked one by one, the list
// shows it in its own colour and the print button stays down; the button then ends the
// collection. Lives as a child of the window.
class InventarDruckItems : public QObject {
public:
    InventarDruckItems(QWidget& form, QMenuBar& menu, QToolButton& knopf, ui::DbGrid& liste,
                       addresses::AddressPrinting drucken);
    ~InventarDruckItems() override;

    void Liste();
    void Etiketten();
    void Formular();
    void Exportieren();
    // Outside a collection its pop-up; in one, the end of it after the question.
    void KnopfClick();

    bool sammelt() const { return sammeln_; }
    // The label of the current item joins the collection; it ends when the dialog no longer
    // collects.
    void etikettSammeln();
    // Ends a collection without printing, as closing the window does.
    void sammlungAbbrechen();

    QMenu* PopupMenuDruck = nullptr;

private:
    void anzeigen(bool sammeln);

    QToolButton& knopf_;
    ui::DbGrid& liste_;
    addresses::AddressPrinting drucken_;
    bool sammeln_ = false;
};

}  // namespace vx::stock
