#pragma once

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::accounting::views {

class AdressStand;
struct ZahlungsmoralWerte;

// The payment-behaviour dialog over the open-item cursor as the standing prepared it, shown
// modally with its totals.
void ZahlungsmoralDialogZeigen(const ZahlungsmoralWerte& werte);

// The address list's "Zahlungsmoral" and "Kontoauszug drucken", and the document list's
// "Zahlungsmoral" (for the document's address), over the standing `stand` gives (nothing while
// it gives none). "DPD-Pakete anzeigen" stays disabled until shipping brings its parcel list.
void registerAdressStand(ui::Catalogue& catalogue, std::function<AdressStand*()> stand);

}  // namespace vx::accounting::views
