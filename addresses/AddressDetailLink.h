#pragma once

#include "platform/db/Table.h"

class TDatenModul;

namespace vx::addresses {

// Makes `detail` (a table keyed by `AdresseID`) follow the current address: index
// "AdresseIdx", master field `ID` of the address data source.
void linkToAddress(TDatenModul& dm, db::Table& detail);

// Shows the rows of one address in `detail` for a scope instead of the current address's;
// the view and master link come back on every way out.
class AddressDetailRange {
public:
    AddressDetailRange(db::Table& detail, int adresseId);
    AddressDetailRange(const AddressDetailRange&) = delete;
    AddressDetailRange& operator=(const AddressDetailRange&) = delete;

private:
    db::ViewGuard view_;
};

}  // namespace vx::addresses
