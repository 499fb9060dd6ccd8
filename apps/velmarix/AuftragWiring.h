#pragma once

class TDatenModul;

namespace vx::documents {
struct PositionHooks;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::worktime {
struct AuftragMaterialDienste;
}

namespace vx::app {

// The order module's steps of the order-material window: a changed quantity books the
// difference while the document is booked, a withdrawn line returns its quantity.
worktime::AuftragMaterialDienste auftragMaterialDienste(TDatenModul& dm);

// With a client's rules: a position's save and deletion take its order and material along, and
// the module reaches the editor's order memo.
void installAuftragPositionHooks(documents::PositionHooks& hooks, TDatenModul& dm);

// Once, at registration: the editor's order page, the order types and the order material
// window on the order module of the run.
void registerAuftragParts(ui::Catalogue& c);

}  // namespace vx::app
