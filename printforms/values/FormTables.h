#pragma once

#include "printforms/language/Ports.h"
#include "printforms/values/ValueSources.h"

#include <functional>

namespace vx::printforms {

struct EngineState;
struct RunState;
class SortTable;

// The table of a table number in a run, nullptr when there is none (unknown number, a module
// or switch not there, an empty slot).
db::Table* tableOfNumber(const ValueSources& sources, int number);

// Whether the data module behind a table number exists; false after the stopping report.
bool CheckDataSourceAvailable(EngineState& engine, const ValueSources& sources, int number);

// Binds a table number for the run: its table, with the tables it brings along marked as
// current. nullptr when the number cannot be bound.
db::Table* BindTable(EngineState& engine, RunState& run, const ValueSources& sources, int number);

// Positions the tables related to the current record of `record` (table `tableNumber`) and
// marks each as used or not by whether it was found; a table that is the run's main table
// `mainTable` stays where it is. A mark (19) brings its address (10) and contact person (11);
// the stock places' module is not part of this program.
void LocateUnterlisteSatz(RunState& run, const ValueSources& sources, db::Table& record,
                          int tableNumber, int mainTable);

// The table loops and sub-lists of the interpreter over the run's slots 96 and 98.
class FormTables final : public TableBinder {
public:
    explicit FormTables(ValueRun& run) : v_(run) {}

    bool bind(FormState& state, int slot, int tableNumber) override;
    bool first(int slot) override;
    bool next(int slot) override;
    void last(int slot) override;
    void locateRelated(FormState& state, int slot, int tableNumber) override;
    // The "O" command: the list table, its index and key range.
    void reportDefinition(FormState& state, const QString& definition) override;
    // Sorted prints collect into `table` the records of the table `source` names for the
    // run; without a sort table a sort block is refused.
    void setSortTable(SortTable* table, std::function<db::Table*(FormState&)> source) {
        sort_ = table;
        sortSource_ = std::move(source);
    }
    bool createSortTable(FormState& state) override;
    bool sortFirst() override;
    bool sortNext() override;
    QString sortKey() override;
    bool locateSorted(FormState& state) override;
    void closeSortTable() override;

private:
    ValueRun& v_;
    SortTable* sort_ = nullptr;
    std::function<db::Table*(FormState&)> sortSource_;
};

}  // namespace vx::printforms
