#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

// The document list's two dispatch commands, "BarcodeinFeldAusfhrungscannen1" (the scanner
// dialog) and "VersandnummerinFeldAusfhrungmanuell1" (numbers typed by hand), over the editor's
// context.
void registerVersand(ui::Catalogue& catalogue);

}  // namespace vx::beleg
