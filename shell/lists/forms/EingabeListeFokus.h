#pragma once

namespace vx::ui {
class DbLookupComboBox;
}

namespace vx::shell {

// A lookup of the input list of kind `art` offers only that kind's entries while it has the
// focus (the selection source of the input lists, restricted to the kind) and the full list
// again once it loses it. A kind of 0 or less leaves the lookup on the full list.
void EingabeListeBeimFokus(ui::DbLookupComboBox* combo, int art);

}  // namespace vx::shell
