#pragma once

#include "core/datamodule/DatenModulRows.h"

#include <QString>
#include <functional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::core {

// A table object another subsystem adds to the central data module. The module makes it,
// points it at its folder, opens it after its own client tables (under `openWhen`), closes it
// with them, lets the table check create its table when missing and installs its rules with
// its own; the owner finds it through TDatenModul::table(objectName).
struct SubsystemTable {
    QString objectName;  // "TLagerOrte"
    QString table;       // the catalogue's name
    std::function<bool()> openWhen;  // empty: always
    QString openText;
    bool duplicateKeyMessage = false;
    // Its rules, the shared ones (TableRules) and its own, installed by rule name.
    std::function<void(TDatenModul&, db::Table&)> rules;
};

// What the subsystems add, filled by one registration function per subsystem before the data
// module starts.
class SubsystemTables {
public:
    void add(SubsystemTable table) { tables_.push_back(std::move(table)); }
    const std::vector<SubsystemTable>& tables() const { return tables_; }

private:
    std::vector<SubsystemTable> tables_;
};

}  // namespace vx::core
