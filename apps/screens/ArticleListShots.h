#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The article list with the parts the program builds on it: the "Elemente" page of the sample
// set, the "Lieferanten" page with its buttons, and the print menu dropped down.
void addArticleListShots(ui::Catalogue& c);

}  // namespace vx::screens
