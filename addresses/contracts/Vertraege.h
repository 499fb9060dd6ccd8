#pragma once

#include <QString>
#include <array>

class TDatenModul;

namespace vx::addresses {

// The filter of the address's contracts for an employee who may read the document groups
// `lesen` (1 to 10): the contracts creating documents of a readable group. Empty when he reads
// all groups or none is set (no restriction).
QString vertragsFilter(const std::array<bool, 11>& lesen);

// Deletes contract `id` of group `gruppe` (negative) of address `adresse` with its positions
// and distribution rows in one transaction, and notes it in the error log without a message.
// Refused with a message when the contract has run once. False when nothing was deleted.
bool VertragLoeschen(TDatenModul& dm, int gruppe, int id, int adresse);

}  // namespace vx::addresses
