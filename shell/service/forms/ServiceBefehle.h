#pragma once

#include <functional>

class TDatenModul;

namespace vx::ui {
class Catalogue;
}
namespace vx::batch {
class BatchRunner;
}

namespace vx::shell {

// Registers the commands of the menu "Servi&ce" on the data module `dm` gives. The checks that
// walk a table close the main window afterwards (their caller's window), which ends the
// program, as the data modules' cached data is then no longer valid. `runner`: nullptr is the
// program's runner.
void registerServiceBefehle(ui::Catalogue& c, std::function<TDatenModul*()> dm,
                            batch::BatchRunner* runner = nullptr);

}  // namespace vx::shell
