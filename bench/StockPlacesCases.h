#pragma once

namespace vx::bench {

// 48: a page of 20 places of a warehouse of 5,000 places, the assignment rows of each place
// read as the warehouse form's lower grid follows the place (20,000 rows in all); 49: 10 shelves
// x 10 levels x 99 places generated into an empty warehouse, all in one transaction.
void registerStockPlacesCases();
void prepareStockPlacesData();

}  // namespace vx::bench
