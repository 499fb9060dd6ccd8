/*
 * Checks what surrounds the jobs: which action codes lead to a job, and whether the runner
 * confirms the logged-in employee before starting one. The tests use the fixture's registry and
 * runner and judge by job state and expected error dialogs.
 */
#include "batch/jobs/ClientSettingJobs.h"
#include "batch/jobs/tests/JobsFixture.h"

namespace vx::batch::test {
namespace {

using ui::MessageKind;

TEST_F(JobsFixture, JobsAreRegisteredOnceAndTheUnsafeConversionsStayWithoutJob) {
    for (int code : {14, 30, 31, 32, 33, 34, 90, 122, 129, 134})
        EXPECT_TRUE(registry.isRegistered(code)) << code;
    for (int code : {130, 151, 152})
        EXPECT_FALSE(registry.isRegistered(code)) << code;
    // The fixture has registered these jobs already, so a second registration has to be refused by
    // returning false.
    EXPECT_FALSE(registerClientSettingJobs(registry, jobHooks));
    EXPECT_FALSE(registerConversionJobs(registry));
    EXPECT_FALSE(registerIndexJobs(registry));

    // Started anyway, a conversion without job reports the code and no success.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Ungültige Aktion 130!\nWenden Sie sich an Ihren "
                                  "Software-Lieferanten."));
    run(130);
    EXPECT_FALSE(state().JobOk);
}

TEST_F(JobsFixture, RunnerConfirmsTheLoggedInEmployeeFromTheEmployeeTable) {
    struct Case {
        int employee;
        int code;
        bool runs;
    };
    const Case cases[] = {
        {1, kAktionRechnungsKopie, true},
        {99, kAktionRechnungsKopie, false},
        // The conversions run without the check.
        {99, kAktionPasswoerter, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.employee << " " << c.code);
        // Each case adds an address with the flag set, since the first run clears its own. Case
        // one therefore counts 1 and the refused case 0.
        insert(*dm->TAdressen, {{"ID", int(&c - cases) + 1}, {"RechnungsKopie", true}});
        core::toolsGlobals().CurrentUserID = c.employee;
        if (!c.runs)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Benutzer Nr. 99 für Aktion 34 nicht gefunden"));
        run(c.code, int(RechnungskopieWahl::HakenEntfernen));
        EXPECT_EQ(state().JobOk, c.runs);
        if (c.code == kAktionRechnungsKopie) {
            EXPECT_EQ(state().Counter1, c.runs ? 1 : 0);
        }
    }
    EXPECT_TRUE(runnerHooks.employeeExists(1));
    // After the data module is released the hook must still be callable and answer false instead
    // of reaching for a table that is gone.
    dm.reset();
    EXPECT_FALSE(runnerHooks.employeeExists(1));
}

}  // namespace
}  // namespace vx::batch::test
