#pragma once

class QFocusEvent;

namespace vx::ui {
class DbLookupComboBox;
}

namespace vx::shell {

// A lookup of the input list of kind `art` offers only that kind's entries while it has the
// focus (the selection source of the input lists, restricted to the kind) and the full list
// again once it loses it. A kind of 0 or less leaves the lookup on the full list.
void EingabeListeBeimFokus(ui::DbLookupComboBox* combo, int art);

// The focus change `event` of `combo` only opens or closes its own drop-down: the box keeps the
// list it shows. On a desktop the open drop-down's list takes the focus by another reason than a
// pop-up's; reading the list anew as it closes would lose the entry chosen there.
bool EigenesListenfeld(const ui::DbLookupComboBox& combo, const QFocusEvent& event);

}  // namespace vx::shell
