#pragma once

#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::core {

// The share of the per-client tables that the time-recording terminal and the document-export
// modes (1 to 4) open, and the tables of all modes for closing them again.
struct TerminalTableSet {
    // Groups A, B, D, E, F in their order; the address group C is `addresses`, opened between
    // B and D.
    std::vector<db::Table*> beforeAddresses;
    bool addresses = false;
    std::vector<db::Table*> afterAddresses;
    int progressMaximum() const;
};

TerminalTableSet terminalTableSet(const TDatenModul& dm, int mode);

// Points the tables of the terminal sets at the active client's folders.
void setTerminalFolders(TDatenModul& dm);

// Closes the tables of all modes where open.
void CloseTablesDialog(TDatenModul& dm);

}  // namespace vx::core
