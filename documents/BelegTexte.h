#pragma once

#include <QString>

namespace vx::documents {

// The plural name of the documents of group `gruppe` (a negative group, a contract, as its
// positive one); with `dativ` the dative form, which appends "n" for orders, delivery notes and
// goods-in notes. Empty outside -10 to 10. Reads no table.
QString BelegArtName(int gruppe, bool dativ);

}  // namespace vx::documents
