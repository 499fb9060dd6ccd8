#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::shipping::webshop {

// The main menu's "&Aufträge aus Web-Shop": the import dialog over the client's imported
// orders, or "Es liegen keine unverarbeiteten Aufträge vor." when none is open.
void registerWebShopCommands(ui::Catalogue& c);

}  // namespace vx::shipping::webshop
