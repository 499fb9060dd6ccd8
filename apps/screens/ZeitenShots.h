#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The day sheet of employee 1 (its times and its material) and of an order position, in the
// screen-printing edition with order time recording on, and the order material of a position in
// the order edition; each on order 1042 of the sample. With employee sign-in on: the week models,
// the rounding rules and employee 1's year of absences with coloured codes.
void addZeitenShots(ui::Catalogue& c);

}  // namespace vx::screens
