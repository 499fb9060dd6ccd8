#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The article satellites that open only from their commands (the set, supplier and language
// dialogs and the two stock-taking grids), each opened as its command opens it, on the rules
// the program installed.
void addArticleSatellites(ui::Catalogue& c);

}  // namespace vx::screens
