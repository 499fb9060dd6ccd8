#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

class ModalPictures;

// The article list on its page "Beleg-Positionen" with positions of every status colour, and the
// turnover question of its article over the list (a picture of its own, TFormArtikel_Umsatz-Frage).
void addArticlePositionsShot(ui::Catalogue& c, ModalPictures& pictures);

}  // namespace vx::screens
