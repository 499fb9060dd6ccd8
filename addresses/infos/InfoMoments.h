#pragma once

#include <QString>
#include <array>

namespace vx::addresses {

// The moments and document groups a note is shown for, as stored with it.
struct InfoOptions {
    // Option1 ... Option8: bit k mod 8 of field k div 8 + 1 marks moment k.
    std::array<int, 8> option{};
    // Belege1, Belege2, BelegeAktion: the groups of moments 0, 1 and 2; 0 means every group.
    std::array<int, 3> groups{};
};

// The number of moments the note dialog offers (0 to 8).
constexpr int kInfoMoments = 9;
// The bits of a group set: groups 1 to 9, production orders, the quick letter.
constexpr int kInfoGroupBits = 11;

// The bit of document group `group` in a group set: group - 1 for 1 to 9, 10 for the quick
// letter (10); -1 for any other value.
int infoGroupBit(int group);

// Whether a note with `o` is shown at moment `kind` for a document of `group` (0 without one).
// A group that names no bit matches only notes that chose no group.
bool infoApplies(const InfoOptions& o, int kind, int group);

// The summary beside a moment's chooser: empty when unchecked, " alle Belege" without groups,
// else " nur " and the letters of the chosen groups.
QString docGroupSummary(bool checked, int set);

}  // namespace vx::addresses
