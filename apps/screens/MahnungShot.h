#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The review dialog of the dunning run, for one customer at level 2.
void addMahnungShot(ui::Catalogue& c);

}  // namespace vx::screens
