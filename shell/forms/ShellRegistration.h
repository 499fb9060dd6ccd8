#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::shell {

// The shell's windows, pickers and commands: the main window and its start and login dialogs,
// then those of the lists, the configuration, the client settings and the search.
void registerShell(ui::Catalogue& catalogue);

}  // namespace vx::shell
