#pragma once

#include <QChar>
#include <functional>

class QWidget;
class TFormOffenePosten;

namespace vx::accounting::payments {

// What the commands reach outside the open items.
struct VerrechnungPorts {
    // Shows credit note `belegId` in the document editor; empty: "Gutschrift anzeigen" stays off.
    std::function<void(int belegId)> gutschriftZeigen;
    // Prints the credits the credits window shows as a list; empty: "Liste drucken" stays off.
    std::function<void()> guthabenListeDrucken;
    // The transfer run of the credits of kind `art` marked in the credits window `neben`;
    // empty: "Erstellen" stays off.
    std::function<void(QWidget& neben, QChar art)> guthabenUeberweisen;
};

// The open-items window's commands of allocating and writing off payments: "Verrechnen"
// with the pending unspecific payment, "Verrechnungen anzeigen", "Betrag auszahlen",
// "Restbetrag ausbuchen" as dunning fees or overpayment, "Gutschrift anzeigen", "Fibu-Kommentar
// anzeigen" and the overview of all credits; the window's own keys reach them.
void verrechnungAnbinden(TFormOffenePosten& form, VerrechnungPorts ports = {});

}  // namespace vx::accounting::payments
