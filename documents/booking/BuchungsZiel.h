#pragma once

#include <optional>

class TDatenModul;

namespace vx::documents {

struct BelegDaten;

// The open item the open-items window shows for the booking of an invoice (group 4) or a
// credit note (group 5): its `ID`. nullopt after the message why there is none to show.
std::optional<int> buchungsPosten(TDatenModul& dm, const BelegDaten& b);

}  // namespace vx::documents
