#pragma once

class TDatenModul;

namespace vx::core {

// Tables of another subsystem's data module that open and close with the active client's
// tables (lists, web shop, orders, appointments, the print-calculation edition, birthdays). The
// owning subsystem installs its module; a slot without one counts as "module not present".
class ClientModule {
public:
    virtual ~ClientModule() = default;
    // Points the module's tables at the active client's folders (read from `dm`).
    virtual void setDatabaseNames(TDatenModul& dm) = 0;
    // Opens its tables, each through dm.OpenTableMitStatus (openSteps() of them).
    virtual void openTables(TDatenModul& dm) = 0;
    virtual void closeTables() = 0;
    virtual int openSteps() const = 0;
    // The share the time-recording terminal opens (the order module: its order table only).
    virtual void openTerminalTables(TDatenModul& dm) { openTables(dm); }
};

// Arbeitszeit: the working-time module; Arbeitsvorgang: the work processes; Zeit: the document
// tables of the time-recording terminal.
enum class ClientModuleSlot {
    Listen,
    WebShop,
    Auftrag,
    Termin,
    Sorvanta,
    Geburtstag,
    Arbeitszeit,
    Arbeitsvorgang,
    Zeit,
    Count
};

}  // namespace vx::core
