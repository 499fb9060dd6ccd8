#pragma once

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

class ArticleNumberRules;

// The number schemes' list and the selection ArtikelNummerKennungWaehlen, which takes an area
// and then a key of each of its sub-levels in use, each after the area's separator.
void registerArticleNumbers(ui::Catalogue& catalogue, std::function<ArticleNumberRules*()> numbers);

}  // namespace vx::articles
