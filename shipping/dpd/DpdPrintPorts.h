#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::shipping::dpd {

// The DPD tables a label or list form reads while it prints: the sender, the parcels, the
// services and the depots, and the number of parcels a list holds.
struct DpdPrintTables {
    db::Table* sender = nullptr;
    db::Table* parcels = nullptr;
    db::Table* services = nullptr;
    db::Table* depots = nullptr;
    std::optional<int> listCount;
};

// What labels and day lists need of the print engine and the runner; the program fills it. An
// empty member: that part is not there (nothing prints, nothing is bound).
struct DpdPrintPorts {
    // Hands the tables to the engine's DPD slots; a default value clears them.
    std::function<void(const DpdPrintTables&)> bind;
    // Whether the runner may be taken now; shows its own message when not. Empty: it may.
    std::function<bool()> mayOpenForm;
    // Prints the form the core's form table stands on, on a printer slot in a mode; slot -1 only
    // resets the output.
    std::function<bool(int slot, int mode)> printCurrentForm;
    // Whether a print job is still open on the printer.
    std::function<bool()> jobOpen;
    // Runs the runner's label job modally with `text` as its caption; whether it went through.
    std::function<bool(const QString& text)> runLabelJob;
    // Prints the form the form table stands on as a list; slot 0 the client's list printer.
    std::function<bool(int slot)> printList;
    // The engine's fax flag (1: send to the fax).
    std::function<void(bool on)> setFax;
};

// The ports every DPD module starts with; the program's assembly fills them.
DpdPrintPorts& dpdPrintPorts();

}  // namespace vx::shipping::dpd
