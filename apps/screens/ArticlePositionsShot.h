#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The article list on its page "Beleg-Positionen" with positions of every status colour.
void addArticlePositionsShot(ui::Catalogue& c);

}  // namespace vx::screens
