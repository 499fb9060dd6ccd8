#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::stock {

// The selection routine "ArtikelLagerplatzWaehlen": the places of the article "ida" (only
// those holding stock with "nurBelegt") in TFormArtikelLager under "caption", in take mode when
// asked so; the key is the ID of the place taken.
void registerArtikelLager(ui::Catalogue& c);

}  // namespace vx::stock
