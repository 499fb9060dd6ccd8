#pragma once

namespace vx::bench {

// The activation of a 50-position order whose positions carry two material lines each: the
// lines leave stock with the order.
void registerOrderMaterialCases();
void prepareOrderMaterialData();

}  // namespace vx::bench
