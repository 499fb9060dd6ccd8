#pragma once

#include <QString>
#include <optional>

namespace vx::core {
struct CsvIni;
}

namespace vx::stock {

class TDatenModulLager;

// The deliveries into the module's current warehouse in `jahr`, per article and month, with
// the article's rows at the warehouse, as a CSV file "<Abladestelle> Gesamt <jahr>.csv" in the
// folder EXPORT of `programmOrdner`. The file appears only when complete. Its path, or nullopt
// after the failure was reported.
std::optional<QString> LieferungenExportieren(TDatenModulLager& m, int jahr,
                                              const QString& programmOrdner,
                                              const core::CsvIni& csv);

}  // namespace vx::stock
