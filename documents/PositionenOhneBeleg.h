#pragma once

class TDatenModul;

namespace vx::documents {

// Removes the positions stored without a document number (an earlier version wrote them when a
// new document's save failed); each removal is logged. Returns how many went. Positions of a
// numbered document whose head is still being entered elsewhere are left alone.
int PositionenOhneBelegEntfernen(TDatenModul& dm);

}  // namespace vx::documents
