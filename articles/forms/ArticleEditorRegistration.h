#pragma once

#include "articles/forms/TFormArtikelMaske.h"

namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

// The article editor: its window in the catalogue and the list's command "ButtonArtikelMaske"
// (also F3, F2 and the double click there), which shows the one editor of the run on the list's
// current article.
// `numbers`: the number rules of the run, for the room the sub-article parts take.
void registerArticleEditor(ui::Catalogue& catalogue, ArticleRulesSource rules,
                           ArticleNumberRulesSource numbers = {});

// The editor of the run, made on first use; nullptr while no data module is open.
TFormArtikelMaske* formArtikelMaske();
// The editor when it was made, for the article rules; nullptr before.
ArticleEditor* articleEditorOfRun();

}  // namespace vx::articles
