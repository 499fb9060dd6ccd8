#pragma once

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

class SupplierRules;

// The supplier dialog as a window of the catalogue, on a new row of the current article.
void registerSupplierWindows(ui::Catalogue& c, std::function<SupplierRules*()> rules);

}  // namespace vx::articles
