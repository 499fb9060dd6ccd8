#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

// The price-finding schemes' list and its picker "PreisfindungWaehlen".
void registerPricingForms(ui::Catalogue& c);

}  // namespace vx::articles
