#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::shipping::ups {

// The main menu's "UPS-Pakete": the active client's parcels, newest first.
void registerUpsFenster(ui::Catalogue& c);

// The shipment dialog for the capture's port: the exchange file of the export folder (made when
// missing), the active client as the sender, the shipping settings of the CSV files.
void installUpsVersandDialog();

}  // namespace vx::shipping::ups
