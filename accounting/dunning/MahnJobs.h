#pragma once

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
}

namespace vx::accounting::records {
class OPRegeln;
}

namespace vx::accounting::dunning {

// The jobs keeping the receivables' dunning state in line with their addresses' dunning stops,
// and settling all open payables.
inline constexpr int kAktionMahnstatusPruefen = 143;
inline constexpr int kAktionMahnstatusAnpassen = 68;
inline constexpr int kAktionMahnstatusAdresse = 69;  // the address in ParamID
inline constexpr int kAktionVerbindlichkeitenErledigen = 144;

// False when a code was refused (taken already).
bool registerMahnJobs(batch::ActionRegistry& registry, TDatenModul& dm, records::OPRegeln& regeln);
void removeMahnJobs(batch::ActionRegistry& registry);

}  // namespace vx::accounting::dunning
