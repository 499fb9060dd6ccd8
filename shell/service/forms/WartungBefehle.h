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

// Registers the repairs of the menu "&Wartung" that are built: the address, phone and article
// index rebuilds, the matchcode, position, assembly and dunning-stop jobs, settling the
// payables, closing the accounting up to a year, the re-summing of the payments' allocations
// and the standard working-time rows. `runner`: nullptr is the program's runner.
void registerWartungBefehle(ui::Catalogue& c, std::function<TDatenModul*()> dm,
                            batch::BatchRunner* runner = nullptr);

}  // namespace vx::shell
