#pragma once

#include <functional>
#include <optional>

class TDatenModul;

namespace vx::documents {

// Marks the documents of an address for the online export from a year on, for every group whose
// export is switched on in the settings file. The year is asked through `jahrWaehlen` (cancel:
// none). Returns the counts it showed; nothing when it stopped before the walk.
struct OnlineMarkierung {
    int markiert = 0, bereitsMarkiert = 0, exportiert = 0;
};
std::optional<OnlineMarkierung> BelegeOnlineMarkieren(
    TDatenModul& dm, int adresseId, const std::function<std::optional<int>()>& jahrWaehlen = {});

// The year choice through the dialog service.
std::optional<int> ExportJahrWaehlen();

}  // namespace vx::documents
