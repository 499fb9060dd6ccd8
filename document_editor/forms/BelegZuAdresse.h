#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

// The address list's "Beleg mit dieser Adresse anlegen": the document list starts a new
// document for the current address when it shows next, and the list gives way to it.
void registerNewDocumentForAddress(ui::Catalogue& catalogue);

}  // namespace vx::beleg
