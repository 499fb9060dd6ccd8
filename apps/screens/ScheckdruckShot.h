#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The cheque run's review of one supplier as the run fills it: minimum, supplier and the sum
// with its discount, over the data module's look-up cursor of payables.
void addScheckdruckShot(ui::Catalogue& c);

}  // namespace vx::screens
