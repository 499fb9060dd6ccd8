#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::shipping::ups {

// The main menu's "UPS-Pakete": the active client's parcels, newest first.
void registerUpsFenster(ui::Catalogue& c);

}  // namespace vx::shipping::ups
