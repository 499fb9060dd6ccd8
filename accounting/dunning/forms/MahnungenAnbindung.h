#pragma once

#include <QString>
#include <functional>
#include <optional>

class TFormOffenePosten;

namespace vx::accounting::dunning {

class MahnLauf;

// What the postpone dialog gave: the days, all items of the customer or only the current one,
// and the new discount rate when it is to change.
struct ValutaWahl {
    int tage = 0;
    bool alle = false;
    std::optional<double> skonto;
};
// The postpone dialog under `caption`, with the days last entered and the item's rate; nothing
// when cancelled.
using ValutaDialog =
    std::function<std::optional<ValutaWahl>(const QString& caption, int tage, double skonto)>;

// Connects the dunning commands of the open-items list: the dunning run (Ctrl+P, the menus and
// the pop-up), "OP nie anmahnen", aligning items with their payment terms, cancelling letters
// from a date, deleting an item's last letter, and the letters grid's colours. `lauf` gives the
// program's dunning run; with `valuta` due dates are postponed (ButtonValuta, Ctrl+A).
void mahnungenAnbinden(TFormOffenePosten& form, std::function<MahnLauf*()> lauf,
                       ValutaDialog valuta = {});

}  // namespace vx::accounting::dunning
