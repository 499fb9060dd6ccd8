#pragma once

namespace vx::bench {

// The inventory of 50,000 items with five keywords each: the keyword index rebuilt (action 133)
// against prepared inserts in one transaction, and a page of the item list with its calculated
// fields and colours, plain and with the value filter, against plain queries.
void registerInventoryCases();
void prepareInventoryData();

}  // namespace vx::bench
