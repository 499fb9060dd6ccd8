#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::batch {

// The runner dialog and the period dialog.
void registerBatch(ui::Catalogue& catalogue);

}  // namespace vx::batch
