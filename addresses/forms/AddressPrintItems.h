#pragma once

#include "addresses/AddressPrinting.h"

#include <QObject>

class QAction;
class QMenu;
class TFormAdressen;

namespace vx::addresses {

// The address list's print and export items: list, labels and a single form of the addresses
// through the print forms' dialogs, from the "D&ruck" menu, the "Export" menu and the print
// button's pop-up. Lives as a child of the window.
class AddressPrintItems : public QObject {
    Q_OBJECT

public:
    AddressPrintItems(TFormAdressen& form, AddressPrinting printing);
    ~AddressPrintItems() override;

    void DruckListeClick();
    void DruckEtikettenClick();
    void DruckFormularClick();
    void Adressenexportieren1Click();
    // The print button: its pop-up, or the end of a label collection.
    void ButtonListeClick();

    // While the label dialog collects single addresses the grid shows it in its own colour and
    // the print button stays down; the button then ends the collection.
    void beginLabelCollection();
    bool labelCollection() const { return sammeln_; }
    // The label of the current address joins the collection.
    void collectLabel();

    QMenu* PopupMenuPrint = nullptr;

private:
    TFormAdressen& form_;
    AddressPrinting printing_;
    bool sammeln_ = false;
};

// Builds the items on the list once; a later call returns them as they are.
AddressPrintItems* attachPrintItems(TFormAdressen& form, AddressPrinting printing);

}  // namespace vx::addresses
