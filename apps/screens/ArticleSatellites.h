#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

class ModalPictures;

// The article satellites that open only from their commands (the set, supplier and language
// dialogs and the two stock-taking grids), each opened as its command opens it, on the rules
// the program installed. A language list that a button opens modally goes into `pictures`.
void addArticleSatellites(ui::Catalogue& c, ModalPictures& pictures);

}  // namespace vx::screens
