/*
 * Classifies action codes by fixed tables. actionKind separates jobs from codes without one, and
 * actionOwner builds on it to name the registering subsystem. A code in range that no table lists
 * is a job of owner 11, so a new code needs an entry only where it differs from that.
 */
#include "core/jobs/ActionCodes.h"

#include <algorithm>
#include <span>

namespace vx::batch {

namespace {

bool inRange(int code) {
    return code >= kFirstActionCode && code <= kLastActionCode;
}

bool contains(std::span<const int> codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// 0 is in range but listed here, so the value BatchRunner falls back to after a run is not a job.
constexpr int kNoJob[] = {0,  13, 15, 17, 18, 19, 25, 26,  27,  35,  36,  37,  38,  39,
                          54, 63, 64, 72, 73, 74, 76, 77,  78,  79,  83,  84,  86,  87,
                          88, 89, 92, 93, 97, 98, 99, 103, 104, 105, 106, 107, 108, 109};
constexpr int kEndsAtOnce[] = {45, 57, 58, 116};
constexpr int kConversions[] = {129, 130, 134, 151, 152};

// Codes registered by a subsystem other than the batch jobs themselves.
constexpr int kAddresses[] = {10, 11};
constexpr int kArticles[] = {100, 101, 102, 140, 146, 159, 160, 161, 163, 164, 165};
constexpr int kDocuments[] = {1, 40, 115, 120};
constexpr int kAccounting[] = {41, 119, 148, 155, 156, 157};
constexpr int kStock[] = {4, 55, 56, 95, 96, 117, 118, 149, 150, 158, 162};
constexpr int kShipping[] = {94, 153, 154};

struct Owned {
    int owner;
    std::span<const int> codes;
};
// The first table containing a code decides its owner, so a code belongs in one table only.
constexpr Owned kOtherOwners[] = {{3, kAddresses},  {4, kArticles}, {5, kDocuments},
                                  {8, kAccounting}, {9, kStock},    {13, kShipping}};

}  // namespace

ActionKind actionKind(int code) {
    if (!inRange(code) || contains(kNoJob, code))
        return ActionKind::NoJob;
    if (contains(kEndsAtOnce, code))
        return ActionKind::EndsAtOnce;
    return ActionKind::Job;
}

bool skipsEmployeeCheck(int code) {
    return contains(kConversions, code);
}

// For example 10 gives 3, 129 is in no owner table and gives 11, and 45 ends at once and gives 0.
int actionOwner(int code) {
    if (actionKind(code) != ActionKind::Job)
        return 0;
    for (const Owned& o : kOtherOwners)
        if (contains(o.codes, code))
            return o.owner;
    return 11;
}

}  // namespace vx::batch
