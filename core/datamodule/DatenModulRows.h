#pragma once

#include "core/datamodule/ClientModule.h"

#include <span>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::core {

// When the data module opens a table object: at its creation (the global tables), with the
// active client's tables, or never itself (its owners open it).
enum class OpenAt : unsigned char { Never, Start, Client };

// The share of the terminal and export modes' table sets (modes 1 to 4) a table belongs to:
// the groups in their order of opening, the address group between B and D, and the tables
// that are only re-pointed and closed with the sets.
enum class TerminalGroup : unsigned char { None, A, B, Addresses, D, E, F, FoldersOnly };

// Whether a group's tables are opened in terminal mode `mode`.
bool terminalGroupInMode(TerminalGroup group, int mode);

// A switch condition; nullptr: always.
using RowCondition = bool (*)();

// One row of the data module's table objects, or one step of another subsystem's module in the
// opening and closing sequences (`object` null, `module` set).
struct DatenModulRow {
    vx::db::Table* TDatenModul::*object = nullptr;
    const char* objectName = "";
    const char* table = "";
    // True: the table lies in the program folder; false: the catalogue places it.
    bool programFolder = false;
    OpenAt openAt = OpenAt::Client;
    RowCondition openWhen = nullptr;
    // The text after the file name in the status line ("(Link)").
    const char* openText = "";
    // Position in the closing of the client's tables (ProgrammBeenden), 0: not closed there.
    int closePosition = 0;
    // Order in the closing at the end (DatenModulDestroy), 0: not closed there.
    int endPosition = 0;
    // The shared post-error handler for a duplicate key.
    bool duplicateKeyMessage = false;
    TerminalGroup terminal = TerminalGroup::None;

    ClientModuleSlot module = ClientModuleSlot::Count;
    // A module that opens without steps of its own counts one step, with this status text.
    const char* moduleStatusText = nullptr;
    // A module only re-pointed (its tables are opened by its owner).
    bool moduleFoldersOnly = false;
    // The closing of a module: under this condition (nullptr: always).
    RowCondition closeWhen = nullptr;

    bool isModule() const { return object == nullptr; }
    bool opens() const { return openWhen == nullptr || openWhen(); }
    bool closes() const { return closeWhen == nullptr || closeWhen(); }
};

// The rows in the order the data module opens them: the global tables first, then the client's
// tables and the other modules' steps in between.
std::span<const DatenModulRow> datenModulRows();

}  // namespace vx::core
