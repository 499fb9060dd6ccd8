#pragma once

#include "accounting/fibu/FibuLauf.h"

#include <optional>

class TDatenModul;

namespace vx::core {
struct CsvIni;
struct FibuIni;
}  // namespace vx::core

namespace vx::accounting::fibu {

// The preparation every accounting export runs before it writes: the active client's format,
// the export folder (created when missing), the file extension and the accounting CSV mode of
// the data module. Nothing when the client has no format (the error box only with
// `meldung`) or the folder cannot be made (its box was shown).
std::optional<FibuLauf> PrepareFibuExport(TDatenModul& dm, const core::FibuIni& fibu,
                                          const core::CsvIni& csv, bool meldung);

// The same with the settings the program read.
std::optional<FibuLauf> PrepareFibuExport(TDatenModul& dm, bool meldung);

}  // namespace vx::accounting::fibu
