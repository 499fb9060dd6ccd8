#pragma once

#include <QString>
#include <functional>

namespace vx::addresses {

// What the address windows print through the print forms' dialogs. Each call names the purpose
// under which the employee's last form and printer are remembered and the table number the
// forms run over (10 the addresses, 19 the marks); true when something was printed or
// exported. An empty member is not present, and its items stay disabled.
struct AddressPrinting {
    // The list form chosen in the dialog, printed over the table.
    std::function<bool(const QString& purpose, int tableNumber)> liste;
    // The export form chosen in the dialog, run over the table.
    std::function<bool(const QString& purpose, int tableNumber)> exportieren;
    // The label dialog over the table; the labels print from the dialog itself.
    std::function<bool(const QString& purpose, int tableNumber)> etiketten;
    // The single-form dialog over the table; the chosen form prints once.
    std::function<bool(const QString& purpose, int tableNumber)> formular;
    // Whether the label dialog collects the labels of addresses picked one by one, after
    // `etiketten` returned.
    std::function<bool()> sammelt;
    // Adds the label of the current address to the collection.
    std::function<void()> etikettSammeln;
    // Ends a collection of single labels: the label dialog prints what was collected when
    // `drucken`, and is released.
    std::function<void(bool drucken)> sammlungBeenden;
};

}  // namespace vx::addresses
