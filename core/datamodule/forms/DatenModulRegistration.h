#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::core {

// The dialog that opens the tables with a progress bar.
void registerDatenModulForms(ui::Catalogue& catalogue);

}  // namespace vx::core
