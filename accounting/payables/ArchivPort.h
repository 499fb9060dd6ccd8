#pragma once

#include <QString>
#include <functional>

namespace vx::accounting::payables {

// What the incoming invoices need of the file archive. Empty slots: no archive in the program,
// so its buttons stay hidden.
struct ArchivPort {
    // Files `datei` as a new archive entry named `name` with `beschreibung`, linked to the
    // payable `opId`, moving it: the file is gone only when the entry was stored. False: no
    // entry, the file where it was.
    std::function<bool(const QString& datei, int opId, const QString& name,
                       const QString& beschreibung)>
        dateiAblegen;
    // The number of archive entries linked to the payable `opId`.
    std::function<int(int opId)> eintraege;
    // Opens every archived file linked to the payable `opId`.
    std::function<void(int opId)> dateienOeffnen;
};

}  // namespace vx::accounting::payables
