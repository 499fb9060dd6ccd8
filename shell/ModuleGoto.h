#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::shell {

// A pending jump to a record, set by the quick search, the terminal, the task panel and the
// module windows; the main window's module loop follows it.
struct GotoZiel {
    int DatensatzArt = 0;
    QString Key;  // "-10000": no record to find
    // The address list's sort choice and page to restore with the jump (Tab -1 keeps the
    // page), and whether they are still to be restored.
    int Index = 0;
    int Tab = -1;
    bool Ansicht = false;
    // The contact person the address list selects with a jump to his address.
    int AnsprechpartnerID = 0;
    // The payment the open-items window selects with a jump to its customer's item.
    int ZahlungID = 0;
};

// The module window that shows a record of the target's kind; `aktivesModul` for a kind no
// module window shows. `produktion`: the production window is there to show orders.
int ModuleForGoto(const GotoZiel& ziel, bool objekte, bool produktion, int aktivesModul);

// Moves `aufgaben` from its current task on to the first whose description holds `suchText`
// in any case; at the end of the list it says so ("weitere" after a find) and answers false.
bool QuickSearchNext(db::Table& aufgaben, const QString& suchText, bool weitere);

// A scan another module handles in place of the jump (the order module's alteration wizard),
// with the workstation's wizard option; true when it did. Empty while no module takes scans.
std::function<bool(const GotoZiel& ziel, bool wizards)>& scanUebernahme();

}  // namespace vx::shell
