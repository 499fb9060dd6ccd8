#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::accounting::views {

// The payment assistant as the main window's item "Zahlungseingangs-Assistent": shown modally
// over the active client, it opens the open-items list for the customer it finds.
void registerZahlungAssistent(ui::Catalogue& catalogue);

}  // namespace vx::accounting::views
