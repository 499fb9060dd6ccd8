#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::shell {

// The master-data lists: their windows, their selection routines and their menu commands.
void registerLists(ui::Catalogue& catalogue);

}  // namespace vx::shell
