#pragma once

#include "shipping/webshop/ImportDocument.h"

namespace vx::ui {
class Catalogue;
}

namespace vx::shipping::webshop {

// The main menu's "&Aufträge aus Web-Shop": the import dialog over the client's imported
// orders, or "Es liegen keine unverarbeiteten Aufträge vor." when none is open. `mail` hears of
// each order taken over; absent, nothing is mailed.
void registerWebShopCommands(ui::Catalogue& c, WebShopMail mail = {});

}  // namespace vx::shipping::webshop
