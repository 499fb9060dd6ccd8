#pragma once

#include "articles/forms/TFormArtikel.h"

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

// The article list: its window in the catalogue, its creation at the start, the articles module
// of the main window, the routine `ArtikelWaehlen` and its release at the end. The word-index
// search is the index search dialog's, which the program hands in; without it its item stays
// disabled.
void registerArticleList(ui::Catalogue& catalogue, TFormArtikel::IndexSuche indexSuche = {});

// Run on the list right after the start created it: the parts other folders build on it.
void addArticleListExtension(std::function<void(TFormArtikel&)> extension);

// The single list of the run; nullptr before the start created it.
TFormArtikel* formArtikel();

// The list opened from anywhere by the global article key: take button shown but disabled,
// functions that would switch to another window refused.
void artikelGlobal(QWidget* control);

}  // namespace vx::articles
