/*
 * Tests a note's stored bit sets against a moment and a document group, and turns a group set into
 * letters for display.
 */
#include "addresses/infos/InfoMoments.h"

namespace vx::addresses {

int infoGroupBit(int group) {
    if (group >= 1 && group <= 9)
        return group - 1;
    return group == 10 ? 10 : -1;
}

bool infoApplies(const InfoOptions& o, int kind, int group) {
    if (kind < 0 || kind >= 8 * int(o.option.size()))
        return false;
    // Moment 10 is bit 2 of option[1], since 10 / 8 = 1 and 10 % 8 = 2.
    if (!(o.option[size_t(kind / 8)] & (1 << (kind % 8))))
        return false;
    if (kind > 2)
        return true;
    const int set = o.groups[size_t(kind)];
    if (set <= 0)
        return true;
    // Group 3 gives bit 2, so it matches a set of 5 (bits 0 and 2), which docGroupSummary writes
    // as " nur AL".
    const int bit = infoGroupBit(group);
    return bit >= 0 && (set & (1 << bit));
}

QString docGroupSummary(bool checked, int set) {
    if (!checked)
        return {};
    static const char kLetters[kInfoGroupBits + 1] = "AFLRGPBSEDI";
    QString letters;
    for (int bit = 0; bit < kInfoGroupBits; ++bit)
        if (set > 0 && (set & (1 << bit)))
            letters += QLatin1Char(kLetters[bit]);
    return letters.isEmpty() ? QStringLiteral(" alle Belege") : QStringLiteral(" nur ") + letters;
}

}  // namespace vx::addresses
