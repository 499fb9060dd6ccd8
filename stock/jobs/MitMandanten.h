#pragma once

#include <QString>
#include <utility>
#include <vector>

class TDatenModul;

namespace vx::stock {

// The other clients that book on the active client's articles, each with its own documents:
// number and document folder.
std::vector<std::pair<int, QString>> mitMandanten(TDatenModul& dm);

// Whether a rebuild of the articles' quantities may run for the active client alone; when another
// client books on its articles too, that is reported under `kontext` and false returned: a run
// without that client's documents would lose their share.
bool alleinAufDenArtikeln(TDatenModul& dm, const QString& kontext);

}  // namespace vx::stock
