/*
 * Checks the one-call way to run a job: a JobStart goes in, and a result comes back if the job was
 * started. Before the start come the check for a handler, the question and the preparation, and
 * each can stop it. The tests therefore count how often the job ran and compare that with the
 * value returned.
 */
#include "core/jobs/RunJob.h"
#include "core/jobs/tests/RunnerFixture.h"

using namespace vx::batch;
using vx::batch::test::RunnerFixture;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

const QString kFrage = QStringLiteral("Jetzt durchführen?");

// Registers action 51 as a job that notes what it was given and returns fixed counters.
class RunJobTest : public RunnerFixture {
protected:
    void SetUp() override {
        addJob(51, [this](JobContext& job) {
            // Copied into the test object during the run, so that the checks compare what the job
            // itself saw.
            ++runs;
            year = job.state().JobYear;
            variante = job.state().JobVariante;
            maximum = job.Maximum();
            job.state().Counter1 = 3;
            job.state().Counter2 = 4;
            // From outside this looks like an abort: the handler ends normally, but JobOk is
            // false.
            if (abort)
                job.state().JobOk = false;
        });
    }
    int runs = 0, year = 0, variante = 0, maximum = 0;
    bool abort = false;
};

}  // namespace

TEST_F(RunJobTest, RunsTheJobWithItsParametersAndGivesTheCounters) {
    JobStart s;
    s.aktion = 51;
    s.headline = QStringLiteral("Geburtstagsverweise prüfen ...");
    s.maximum = 12;
    s.variante = 2;
    // Called with the job's state before the handler starts; it carries the values JobStart has no
    // field for.
    s.parameter = [](JobState& st) { st.JobYear = 2009; };
    const auto r = runJob(runner, s);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->vollstaendig);
    EXPECT_EQ(r->counter1, 3);
    EXPECT_EQ(r->counter2, 4);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(year, 2009);
    EXPECT_EQ(variante, 2);
    EXPECT_EQ(maximum, 12);
    // With no question set, nothing is asked before the start.
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}

TEST_F(RunJobTest, AnAbortedJobSaysItDidNotRunToItsEnd) {
    abort = true;
    JobStart s;
    s.aktion = 51;
    s.headline = QStringLiteral("Test");
    const auto r = runJob(runner, s);
    // The job did start, so there is a result, with the counters reached so far. An empty one is
    // kept for jobs that never ran.
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->vollstaendig);
    EXPECT_EQ(r->counter1, 3);
}

// What keeps a job from starting: each case tells the user (or asked him) and runs nothing.
TEST_F(RunJobTest, NothingRunsWhenTheJobCannotOrMustNotStart) {
    struct Case {
        const char* name;
        int aktion;
        QString frage;
        QString nichtVerfuegbar;
        MessageKind kind;
        QString text;
        DialogResult answer;
    };
    // Action 52 has no handler. Without a text of its own the message is built from the headline
    // "Kopf". The last case has a handler and stops at the question.
    const Case cases[] = {
        {"not registered",
         52,
         {},
         {},
         MessageKind::Information,
         QStringLiteral("Die Funktion \"Kopf\" ist in diesem Programm nicht verfügbar!"),
         DialogResult::Ok},
        {"not registered, own text",
         52,
         {},
         QStringLiteral("Fehlt!"),
         MessageKind::Information,
         QStringLiteral("Fehlt!"),
         DialogResult::Ok},
        {"question declined", 51, kFrage, {}, MessageKind::Confirmation, kFrage, DialogResult::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.expect(c.kind, c.text, c.answer);
        JobStart s;
        s.aktion = c.aktion;
        s.headline = QStringLiteral("Kopf");
        s.frage = c.frage;
        s.nichtVerfuegbar = c.nichtVerfuegbar;
        EXPECT_FALSE(runJob(runner, s).has_value());
        dialogs.verifyAllUsed();
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(RunJobTest, AQuestionAnsweredYesRunsTheJob) {
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Yes);
    JobStart s;
    s.aktion = 51;
    s.frage = kFrage;
    EXPECT_TRUE(runJob(runner, s).has_value());
    EXPECT_EQ(runs, 1);
}

TEST_F(RunJobTest, ABusyRunnerRefusesASecondJob) {
    // Neither outcome: -1 left at the end would mean the outer handler never ran, 0 is a refusal
    // and 1 a start.
    int inner = -1;
    addJob(60, [&](JobContext&) {
        dialogs.expect(
            MessageKind::Error,
            QStringLiteral("Gewünschtes Formular an dieser Stelle nicht verfügbar!\nTDlgProgress"));
        JobStart s;
        s.aktion = 51;
        // Called while action 60 is still running on the same runner. The refusal must not disturb
        // that job, whose own result is checked below.
        inner = runJob(runner, s).has_value() ? 1 : 0;
    });
    JobStart outer;
    outer.aktion = 60;
    EXPECT_TRUE(runJob(runner, outer).has_value());
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(runs, 0);
}

// The preparation runs only after a Yes, and a failed one keeps the job from starting.
TEST_F(RunJobTest, APreparationRunsAfterTheQuestionAndCanStopTheJob) {
    // Expected counts per answer: No skips the preparation, a failed preparation skips the job,
    // and Yes with a successful one runs both once.
    const struct {
        DialogResult answer;
        bool prepared;
        int preparations, runs;
    } cases[] = {
        {DialogResult::No, true, 0, 0},
        {DialogResult::Yes, false, 1, 0},
        {DialogResult::Yes, true, 1, 1},
    };
    for (const auto& c : cases) {
        // A member that would go on counting from the previous case.
        runs = 0;
        int preparations = 0;
        dialogs.expect(MessageKind::Confirmation, kFrage, c.answer);
        JobStart s;
        s.aktion = 51;
        s.frage = kFrage;
        s.vorbereitung = [&] {
            ++preparations;
            return c.prepared;
        };
        EXPECT_EQ(runJob(runner, s).has_value(), c.runs == 1);
        EXPECT_EQ(preparations, c.preparations);
        EXPECT_EQ(runs, c.runs);
        dialogs.verifyAllUsed();
    }
}
