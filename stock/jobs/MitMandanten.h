#pragma once

#include <QString>
#include <utility>
#include <vector>

class TDatenModul;

namespace vx::stock {

// The other clients that book on the active client's articles, each with its own documents:
// number and document folder.
std::vector<std::pair<int, QString>> mitMandanten(TDatenModul& dm);

}  // namespace vx::stock
