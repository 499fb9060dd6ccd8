#pragma once

#include "accounting/records/OPCodes.h"

namespace vx::db {
class Table;
}

namespace vx::accounting::banking {

// The amount still open of the item the cursor stands on, shown as kind `art`, with `stellen`
// decimals; 0 when nothing can be computed.
double NochOffenAmSatz(db::Table& op, records::OPArt art, int stellen);

}  // namespace vx::accounting::banking
