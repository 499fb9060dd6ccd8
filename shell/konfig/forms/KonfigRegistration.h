#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::shell {

// The configuration dialog, the employee list with its routine MitarbeiterWaehlen, and the
// settings of employees and workstations.
void registerKonfig(ui::Catalogue& catalogue);

}  // namespace vx::shell
