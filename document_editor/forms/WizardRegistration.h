#pragma once

class QWidget;
class TFormBeleg;

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

// The shell's "Beleg-Assistent" (F9): a new document of the kind chosen, entered in the wizard
// on the editor's cursors, then printed or finished in the full editor.
void registerBelegWizard(ui::Catalogue& catalogue);

// One run of the wizard for `editor`, which must be free.
void BelegWizardAusfuehren(TFormBeleg& editor, QWidget* origin);

}  // namespace vx::beleg
