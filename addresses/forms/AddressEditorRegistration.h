#pragma once

#include "addresses/forms/TFormAdresse.h"

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::addresses {

// The address editor: its window in the catalogue and the list's command "ButtonAdresse" (also
// F3, F2, F8 and the double click there), which shows the one editor of the run on the list's
// current address. The editor gets `services` when it is made.
void registerAddressEditor(ui::Catalogue& catalogue, TFormAdresse::Services services = {});

// Run on the editor when it is made: the pages of other parts of the addresses attach to it.
void addAddressEditorExtension(std::function<void(TFormAdresse&)> extension);

// The editor of the run, made on first use; nullptr while no data module is open.
TFormAdresse* formAdresse();
// The editor when it has been made; nullptr otherwise.
TFormAdresse* existingFormAdresse();

}  // namespace vx::addresses
