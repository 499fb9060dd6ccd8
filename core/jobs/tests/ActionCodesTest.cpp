/*
 * Checks the table of action codes against lists written out here, and the registry that maps
 * codes to handlers. The first tests walk the range 0 to 165 and its edges and compare kind, owner
 * and employee check with these lists, so a change to the table has to be made here as well. The
 * registry tests then add handlers and look at both the refusal returned and what is registered
 * afterwards.
 */
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace vx::batch;

namespace {

const std::set<int> kNoJobCodes = {0,  13, 15, 17, 18, 19, 25, 26,  27,  35,  36,  37,  38,  39,
                                   54, 63, 64, 72, 73, 74, 76, 77,  78,  79,  83,  84,  86,  87,
                                   88, 89, 92, 93, 97, 98, 99, 103, 104, 105, 106, 107, 108, 109};
const std::set<int> kEndsAtOnceCodes = {45, 57, 58, 116};

// Owners other than the batch subsystem itself.
const std::map<int, std::set<int>> kOwners = {
    {3, {10, 11}},
    {4, {100, 101, 102, 140, 146, 159, 160, 161, 163, 164, 165}},
    {5, {1, 120, 40, 115}},
    {8, {41, 119, 148, 155, 156, 157}},
    {9, {4, 118, 149, 150, 55, 56, 95, 96, 117, 158, 162}},
    {13, {94, 153, 154}},
};

// Codes without a handler belong to nobody (0). The rest is looked up in kOwners, and what is not
// listed there falls to the batch subsystem: 10 gives 3, 2 gives 11.
int expectedOwner(int code) {
    if (kNoJobCodes.count(code) || kEndsAtOnceCodes.count(code))
        return 0;
    for (const auto& [owner, codes] : kOwners)
        if (codes.count(code))
            return owner;
    return 11;
}

}  // namespace

TEST(ActionCodes, EveryCodeHasItsKindAndExactlyOneOwner) {
    int jobs = 0;
    for (int code = 0; code <= 165; ++code) {
        SCOPED_TRACE(code);
        const ActionKind expected = kNoJobCodes.count(code)        ? ActionKind::NoJob
                                    : kEndsAtOnceCodes.count(code) ? ActionKind::EndsAtOnce
                                                                   : ActionKind::Job;
        EXPECT_EQ(actionKind(code), expected);
        EXPECT_EQ(actionOwner(code), expectedOwner(code));
        jobs += expected == ActionKind::Job;
    }
    // 166 codes less 42 without a job and 4 that end at once leave 120 jobs. The sizes are written
    // as numbers because a code entered twice would vanish silently in the set.
    EXPECT_EQ(jobs, 166 - 42 - 4);
}

TEST(ActionCodes, CodesOutsideTheRangeHaveNoJob) {
    for (int code : {-1, -32768, 166, 32767}) {
        EXPECT_EQ(actionKind(code), ActionKind::NoJob) << code;
        EXPECT_EQ(actionOwner(code), 0) << code;
    }
}

TEST(ActionCodes, OnlyTheConversionsSkipTheEmployeeCheck) {
    std::set<int> skipping;
    // Starts one below and ends one above the valid range, so the edges are covered too.
    for (int code = -1; code <= 166; ++code)
        if (skipsEmployeeCheck(code))
            skipping.insert(code);
    EXPECT_EQ(skipping, (std::set<int>{129, 130, 134, 151, 152}));
}

TEST(ActionRegistry, RefusesWhatItMustNotHold) {
    struct Case {
        const char* name;
        int code;
        int owner;
        bool withHandler;
        ActionRegistry::Refusal expected;
    };
    const Case cases[] = {
        {"batch job", 2, 11, true, ActionRegistry::Refusal::None},
        {"other owner's job", 10, 3, true, ActionRegistry::Refusal::None},
        {"wrong owner", 10, 11, true, ActionRegistry::Refusal::WrongOwner},
        {"no-job code", 13, 11, true, ActionRegistry::Refusal::NotAJobCode},
        {"ends at once", 57, 11, true, ActionRegistry::Refusal::NotAJobCode},
        {"above the range", 166, 11, true, ActionRegistry::Refusal::UnknownCode},
        {"below the range", -1, 11, true, ActionRegistry::Refusal::UnknownCode},
        {"empty handler", 3, 11, false, ActionRegistry::Refusal::EmptyHandler},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionRegistry registry;
        // Stays empty unless the case wants a handler; an empty one must be refused even for a
        // valid code.
        JobHandler handler;
        if (c.withHandler)
            handler = [](JobContext&) {};
        EXPECT_EQ(registry.add(c.code, c.owner, handler), c.expected);
        // A refusal must leave nothing behind under the code.
        EXPECT_EQ(registry.isRegistered(c.code), c.expected == ActionRegistry::Refusal::None);
    }
}

TEST(ActionRegistry, ASecondRegistrationOfACodeIsRefusedAndKeepsTheFirst) {
    ActionRegistry registry;
    int ran = 0;
    ASSERT_EQ(registry.add(12, 11, [&](JobContext&) { ran = 1; }), ActionRegistry::Refusal::None);
    EXPECT_EQ(registry.add(12, 11, [&](JobContext&) { ran = 2; }),
              ActionRegistry::Refusal::Duplicate);
    const JobHandler* job = registry.find(12);
    ASSERT_NE(job, nullptr);
    // The handler needs some JobContext to be called with, and the runner is one. Calling it shows
    // which registration was kept: 1 for the first, 2 for the second.
    BatchRunner runner(registry);
    (*job)(runner);
    EXPECT_EQ(ran, 1);
    registry.remove(12);
    EXPECT_FALSE(registry.isRegistered(12));
    EXPECT_EQ(registry.find(12), nullptr);
}
