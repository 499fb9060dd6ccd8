#pragma once

namespace vx::ui {
class Catalogue;
}

class TFormAdresse;

namespace vx::addresses {

// The address editor: its window in the catalogue and the list's command "ButtonAdresse" (also
// F3, F2, F8 and the double click there), which shows the one editor of the run on the list's
// current address.
void registerAddressEditor(ui::Catalogue& catalogue);

// The editor of the run, made on first use; nullptr while no data module is open.
TFormAdresse* formAdresse();

}  // namespace vx::addresses
