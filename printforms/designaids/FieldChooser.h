#pragma once

#include <QString>
#include <functional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::printforms {

// A table the field chooser lists: its number, its entry text and its table object.
struct ChooserTable {
    int number = 0;
    QString text;
    db::Table* table = nullptr;
};

// A field the chooser lists for a table.
struct ChooserField {
    QString name;
    QString type;  // "String", "Memo", ...
    int size = 0;
    // Not a stored data field: calculated or looked up, or computed by the value layer.
    bool calculated = false;
};

// The table object of another data module's component; nullptr while that module is absent.
using ModuleTables = std::function<db::Table*(const QString& module, const QString& component)>;

// "   5 - TKostenstellen", "  10 - TAdressen", "110 - TInventar": padded so that sorting the
// texts keeps the numbers in order.
QString ChooserEntryText(int number, const QString& component);

// The tables value references can address, by number, sorted by their entry texts: the central
// data module's main table objects (negative tag) and those `modules` gives.
std::vector<ChooserTable> ChooserTables(const TDatenModul& dm, const ModuleTables& modules = {});

// The fields of `table` (number `number`) followed by the entries the value layer computes for
// it; in the order-processing edition the orders' `Texte` stands as its three parts.
std::vector<ChooserField> ChooserFields(const db::Table& table, int number, bool auftragEdition);

}  // namespace vx::printforms
