/*
 * Derives the button states from the edit state, the document status and the edition alone, so
 * equal inputs give equal results.
 */
#include "document_editor/EditButtonsState.h"

namespace vx::beleg {

EditButtonsState editButtonsState(bool bearbeiten, int status, bool sorvanta) {
    EditButtonsState s;
    s.navigatorEnabled = !bearbeiten;
    s.copyEnabled = !bearbeiten;
    s.speichernVisible = bearbeiten;
    s.abbrechenVisible = bearbeiten;
    // At status 3 this gives 3 < 4, true, with sorvanta and 3 < 3, false, without; delete,
    // delivery notes and sorts build on it.
    s.neuEnabled = bearbeiten && status < (sorvanta ? 4 : 3);
    s.loeschenEnabled = s.neuEnabled;
    s.verschiebenEnabled = bearbeiten;
    s.lieferscheineEnabled = !sorvanta && s.neuEnabled;
    s.leistungenEnabled = !sorvanta && !bearbeiten;
    s.sortenEnabled = sorvanta && s.neuEnabled;
    return s;
}

}  // namespace vx::beleg
