#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::app {

// Alt+D of the document list: the numbers of the current document's address and contact
// person in the dialling dialog.
void registerBelegListeTelefon(ui::Catalogue& c);

}  // namespace vx::app
