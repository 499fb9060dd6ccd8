#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The dialogs of the article list's price items: the price columns with a few ticked, and the
// agreement date of the discounts with today's date.
void addPreisListenDialoge(ui::Catalogue& c);

}  // namespace vx::screens
