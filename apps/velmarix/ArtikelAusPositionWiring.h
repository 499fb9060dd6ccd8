#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::app {

// The document list's "Als Artikel anlegen": a new article from the list's current position,
// saved or discarded in the article editor.
void registerArtikelAusPosition(ui::Catalogue& c);

}  // namespace vx::app
