#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::accounting::records {

// What the open-item save asks of the incoming-invoice form. Empty slots: no such form, so
// every payable is saved as a program routine saves it.
struct RechnungEingangPort {
    // The form exists and is visible.
    std::function<bool()> offen;
    // The form itself saves the record being posted through `t` (not another payable a routine
    // writes while the form is open).
    std::function<bool(const db::Table& t)> bearbeitet;
    // The text of the form's date edit; nullopt while that edit cannot take the focus.
    std::function<std::optional<QString>()> datumText;
    // Gives the form's control of that object name the focus.
    std::function<void(const QString& control)> fokus;
};

// The text of the payment dialog's date edit when the dialog is open and saves the payment
// being posted through `zahlung`; nullopt otherwise. Empty: no dialog.
using ZahlungDatumPort = std::function<std::optional<QString>(const db::Table& zahlung)>;

// The windows the open-item rules read, filled by the program.
struct OPPorts {
    RechnungEingangPort rechnungEingang;
    ZahlungDatumPort zahlungDatum;
};

}  // namespace vx::accounting::records
