#pragma once

#include <QString>
#include <span>

namespace vx::printforms {

// What a table number needs besides its data module.
enum class TableNeed { None, Module, MultiLieferant, ProdStufen, AddressWindow };

// Where the value references, the locate and the binding find a table number's table. A
// component of "engine" is one of the run's own slots (69 list table, 85-88 outside tables,
// 96 table loop, 98 sub-list, 99 record table).
struct TableDescriptor {
    int number = 0;
    const char* module = "";
    const char* component = "";
    const char* table = "";
    TableNeed need = TableNeed::None;
    bool bindable = true;
    // The locate's key field; "index" a lookup on the current index; empty: no locate.
    const char* locateKey = "";
};

inline constexpr const char* EngineModule = "engine";

// The descriptor of a table number, nullptr for an unknown number.
const TableDescriptor* tableDescriptor(int number);
bool isEngineSlot(const TableDescriptor& d);
// Every descriptor, by number.
std::span<const TableDescriptor> tableDescriptors();

}  // namespace vx::printforms
