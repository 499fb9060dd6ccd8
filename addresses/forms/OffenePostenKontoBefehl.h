#pragma once

#include <functional>

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::addresses {

// The open-items window restricted to the receivables of address `adresseId`, shown modally
// over `parent`; its own filter and state come back afterwards.
using OffenePostenFenster = std::function<void(QWidget* parent, int adresseId)>;

// The list's "Offene Posten-Konto anzeigen" and its pop-up's "Offene Posten-Konto dieser Adresse
// anzeigen" (Ctrl+O): outside global mode, for an address with receivables, the account opens
// in `fenster`; an address without any is told so. Registered by the subsystem that owns the
// window; until then the items stay disabled.
void registerOffenePostenKonto(ui::Catalogue& catalogue, OffenePostenFenster fenster);

}  // namespace vx::addresses
