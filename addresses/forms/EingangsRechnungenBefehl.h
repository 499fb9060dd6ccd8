#pragma once

#include <functional>

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::addresses {

// The window of the incoming invoices of address `adresseId`, opened modally over `parent`.
using EingangsRechnungenFenster = std::function<void(QWidget* parent, int adresseId)>;

// The list's "Eingangs-Rechnungen" (Alt+R): when the client takes incoming invoices, the
// current address is readied as a supplier with a payables account and `fenster` opens its
// invoices. Registered by the subsystem that owns that window; until then the item stays
// disabled.
void registerEingangsRechnungen(ui::Catalogue& catalogue, EingangsRechnungenFenster fenster);

}  // namespace vx::addresses
