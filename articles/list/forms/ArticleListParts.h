#pragma once

#include "articles/list/ArticlePrinting.h"

class TFormArtikel;

namespace vx::batch {
class BatchRunner;
}

namespace vx::articles {

class ArticleListCommands;
class ArticlePrintItems;
class ElementePage;
class SetElements;
class SetRules;
class SprachenPage;
class SupplierRowButtons;
class SupplierRules;

// The parts of the article list built here; a part whose rules are missing is nullptr.
struct ArticleListParts {
    ElementePage* elemente = nullptr;
    SprachenPage* sprachen = nullptr;
    ArticlePrintItems* druck = nullptr;
    SupplierRowButtons* lieferanten = nullptr;
    ArticleListCommands* befehle = nullptr;
};

// The rules the parts work with.
struct ArticleListRules {
    SetRules* sets = nullptr;
    SetElements* elements = nullptr;
    SupplierRules* suppliers = nullptr;
};

// Builds the element and language pages, the print items, the supplier buttons and the smaller
// commands on the list once; a later call returns what is there.
ArticleListParts attachArticleListParts(TFormArtikel& form, const ArticleListRules& rules,
                                        batch::BatchRunner& runner, ArticlePrinting printing);
// Takes them away before their rules go.
void detachArticleListParts(TFormArtikel& form);

}  // namespace vx::articles
