#pragma once

class TDatenModul;

namespace vx::documents {
struct PositionHooks;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::app {

// With a client's rules: a position's save and deletion take its order and material along, and
// the module reaches the editor's order memo.
void installAuftragPositionHooks(documents::PositionHooks& hooks, TDatenModul& dm);

// Once, at registration: the editor's order page, the order types and the order material
// window on the order module of the run.
void registerAuftragParts(ui::Catalogue& c);

}  // namespace vx::app
