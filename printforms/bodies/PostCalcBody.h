#pragma once

#include "printforms/FormBody.h"

#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::printforms {

// The tables the post-calculation walks: the position it prints and the central time records.
struct PostCalcTables {
    db::Table* positionen = nullptr;
    db::Table* zeiterfassung = nullptr;
};

// What the post-calculation takes from the interpreter and the modules; an empty hook is a
// module that is not present.
struct PostCalcHooks {
    std::function<void(BodyContext&, int area)> printArea;
    // A table of a module by its number: the cost-centre process pairs (58), the order material
    // (35) and the screen-printing material (37); nullptr while its module is not there.
    std::function<db::Table*(BodyContext&, int tableNumber)> moduleTable;
    std::function<int()> priceDecimals;
    std::function<int()> clientId;
    // With signing in and out, the breaks inside the current time record come off its minutes:
    // `resetBreaks` before the walk, `breakMinutes` per record (nullopt: not found, after its
    // message, which stops the run); empty while the working-time module is not there.
    std::function<void()> resetBreaks;
    std::function<std::optional<int>()> breakMinutes;
};

// The body of the post-calculation type (7): the working times booked on the current position,
// then its material.
void addPostCalcBody(BodyRegistry& registry, PostCalcTables tables, PostCalcHooks hooks);

}  // namespace vx::printforms
