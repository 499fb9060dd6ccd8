#pragma once

#include "accounting/records/OPCodes.h"

#include <QChar>

namespace vx::db {
class Table;
}

namespace vx::accounting::banking {

// The amount still open of the item the cursor stands on, shown as kind `art`, with `stellen`
// decimals; 0 when nothing can be computed.
double NochOffenAmSatz(db::Table& op, records::OPArt art, int stellen);

// Whether the item the cursor stands on is marked in the debit view of `einzugArt` ('B' bank,
// also transfers; 'K' card): a run takes no mark another view set.
bool ImEinzugMarkiert(db::Table& op, QChar einzugArt);

}  // namespace vx::accounting::banking
