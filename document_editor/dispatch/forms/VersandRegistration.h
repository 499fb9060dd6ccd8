#pragma once

#include "document_editor/dispatch/Versand.h"

class QWidget;
class TFormBeleg;

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

// The neighbours a dispatch run from `origin` (the document list, or nothing) reaches through
// the editor.
VersandHooks versandHooks(TFormBeleg& editor, QWidget* origin);

// The document list's two dispatch commands, "BarcodeinFeldAusfhrungscannen1" (the scanner
// dialog) and "VersandnummerinFeldAusfhrungmanuell1" (numbers typed by hand), over the editor's
// context.
void registerVersand(ui::Catalogue& catalogue);

}  // namespace vx::beleg
