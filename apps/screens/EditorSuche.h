#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

class ModalPictures;

// The document editor searching the invoices by Ctrl+F for a position text: the filled search
// dialog is TDlgGeneralSuche-Beleg, the editor with the result over it
// TFormBeleg_Suche-Fundstelle. Registered with the screens tool's windows.
void addEditorSuche(ui::Catalogue& windows, ModalPictures& pictures);

}  // namespace vx::screens
