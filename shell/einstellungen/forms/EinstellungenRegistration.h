#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::shell {

// The client settings window and the shared choice dialogs of the documents.
void registerEinstellungen(ui::Catalogue& catalogue);

}  // namespace vx::shell
