#pragma once

#include "platform/ui/DbGrid.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QPalette;
class QWidget;
class TFormOffenePosten;

namespace vx::db {
class Table;
}

namespace vx::accounting::payments {

// What the payments page of the open-items list takes from the rest of the program.
struct ZahlungenPorts {
    // The address notes meant for recording a payment; false stops it.
    std::function<bool(int adresseId)> adressInfoPruefen;
};

// Connects the customer's payments page of the open-items list: recording a payment and
// unspecific money, cancelling a payment, the payments' pop-up menu and
// the colours of both payment grids.
void zahlungenAnbinden(TFormOffenePosten& form, ZahlungenPorts ports);

// The text of the payment dialog's date edit of the open-items window `fenster` while the dialog
// shows and saves the payment posted through `zahlung`; nullopt otherwise. The payment's save
// rule takes it into the payment's date.
std::optional<QString> ZahlungDialogDatum(const QWidget* fenster, const db::Table& zahlung);

// How a row of a payment grid looks: a payment or allocation reversed after export in red, its
// selection light red while the grid has no focus; another selection subdued without focus.
ui::CellStyle zahlungZellenStil(const QVariant& fiBuExport, bool selected, bool focused,
                                const QPalette& palette);

}  // namespace vx::accounting::payments
