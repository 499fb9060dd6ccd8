#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The dialog a booked credit note offers to offset its credit in: two open items of the first
// sample customer under a credit of 100.00 with 40.00 left.
void addGutschriftOffenePostenShot(ui::Catalogue& c);

}  // namespace vx::screens
