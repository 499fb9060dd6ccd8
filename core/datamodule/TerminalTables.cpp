#include "core/datamodule/TerminalTables.h"

#include "core/datamodule/DatenModulRows.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "platform/db/Table.h"

namespace vx::core {

namespace {

// The rows of the terminal sets' groups between `first` and `last`, group by group, each in
// the order of opening.
void addGroups(const TDatenModul& dm, int mode, TerminalGroup first, TerminalGroup last,
               std::vector<db::Table*>& out) {
    for (int g = int(first); g <= int(last); ++g) {
        for (const DatenModulRow& row : datenModulRows()) {
            if (int(row.terminal) == g && terminalGroupInMode(row.terminal, mode) && row.opens())
                out.push_back(dm.*row.object);
        }
    }
}

}  // namespace

int TerminalTableSet::progressMaximum() const {
    return int(beforeAddresses.size() + afterAddresses.size()) + (addresses ? 2 : 0);
}

TerminalTableSet terminalTableSet(const TDatenModul& dm, int mode) {
    TerminalTableSet set;
    addGroups(dm, mode, TerminalGroup::A, TerminalGroup::B, set.beforeAddresses);
    set.addresses = terminalGroupInMode(TerminalGroup::Addresses, mode);
    addGroups(dm, mode, TerminalGroup::D, TerminalGroup::F, set.afterAddresses);
    return set;
}

void setTerminalFolders(TDatenModul& dm) {
    const schema::TableFolders folders = dm.tableFolders();
    const schema::SwitchSet sw = schemaSwitches();
    for (const DatenModulRow& row : datenModulRows()) {
        if (row.terminal == TerminalGroup::None)
            continue;
        db::Table& t = *(dm.*row.object);
        pointAtFolder(t, catalogueFolder(t.tableName(), sw, folders));
    }
}

void CloseTablesDialog(TDatenModul& dm) {
    for (const DatenModulRow& row : datenModulRows()) {
        if (row.terminal != TerminalGroup::None)
            (dm.*row.object)->close();
    }
}

}  // namespace vx::core
