#pragma once

namespace vx::beleg {

// The tool bar and position buttons while a document is browsed or edited.
struct EditButtonsState {
    bool navigatorEnabled = true;
    bool copyEnabled = true;
    bool speichernVisible = false;
    bool abbrechenVisible = false;
    bool neuEnabled = false;          // ButtonRNew
    bool loeschenEnabled = false;     // ButtonRDel
    bool verschiebenEnabled = false;  // ButtonRUp, ButtonRDown
    bool lieferscheineEnabled = false;
    bool leistungenEnabled = true;
    bool sortenEnabled = false;

    bool operator==(const EditButtonsState&) const = default;
};

// Positions may be added up to status 2 (3 in the Sorvanta edition).
EditButtonsState editButtonsState(bool bearbeiten, int status, bool sorvanta);

}  // namespace vx::beleg
