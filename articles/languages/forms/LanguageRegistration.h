#pragma once

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

class LanguageRules;

// The translation list behind the text blocks' language button, the article language dialog
// behind the article list's language page, and both as windows of the catalogue; on the
// language rules the program installed (nullptr: nothing opens).
void registerLanguageWindows(ui::Catalogue& c, std::function<LanguageRules*()> rules);

}  // namespace vx::articles
