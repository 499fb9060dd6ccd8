#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The dialogs of the article list's price and stock-taking items: the price columns with a few
// ticked, the agreement date of the discounts and the stock-taking booking, both with today.
void addPreisListenDialoge(ui::Catalogue& c);

}  // namespace vx::screens
