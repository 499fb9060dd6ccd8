#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The sales-price options of the article list in their first mode, over a rounding table of
// two bands, with a typed price in the test box.
void addMassPreisfindung(ui::Catalogue& c);

}  // namespace vx::screens
