/*
 * Runs the list print job on a print engine whose slot 1 records its output, and checks the result
 * it leaves in the runner's state. The constructor registers the job, puts the form cursor on
 * "STAT" and picks the recording slot; the tests then run the job and compare JobOk and the number
 * of recorded prints. The interpreter binding serves as a hook into the running print, to read the
 * bar's maximum or to start another print from within.
 */
#include "batch/jobs/ListPrintJob.h"
#include "batch/jobs/tests/JobsFixture.h"
#include "printforms/forms/tests/RecordingPrinting.h"

namespace vx::batch::test {
namespace {

// Job 147 on the program's engine, whose slot 1 records what it prints.
class ListPrintJob : public JobsFixture {
protected:
    ListPrintJob() {
        printing = vx::test::recordingPrinting(*dm);
        vx::test::addPrintForm(*dm, "STAT", 8, 0, "Statistik");
        EXPECT_TRUE(registerListPrintJob(registry, [this] { return printing.get(); }));
        EXPECT_TRUE(dm->TFormulare->locate("IDa", {QStringLiteral("STAT")}));
        state().PrinterSlot = 1;
    }
    std::size_t printed() {
        // A slot without a recording device counts as nothing printed.
        const print::RecordingDevice* d = vx::test::recordingDevice(*printing);
        return d ? d->printed().size() : 0;
    }

    std::unique_ptr<printforms::DocumentPrinting> printing;
};

TEST_F(ListPrintJob, PrintsTheCurrentFormWithThePresetCountAsItsMaximum) {
    EXPECT_FALSE(registerListPrintJob(registry, [this] { return printing.get(); }))
        << "the code is taken";
    struct Case {
        int preset;
        int maximum;
    };
    std::size_t jobs = 0;
    int during = 0;
    // The bar's maximum while the print runs.
    printing->setInterpreterBinding(
        [&](printforms::FormInterpreter&) { during = runner->Maximum(); });
    // A preset of -1 leaves the 100 set just before the run, while 250 replaces it.
    for (const Case c : {Case{-1, 100}, Case{250, 250}}) {
        SCOPED_TRACE(c.preset);
        runner->SetMaximum(100);
        state().PresetMax = c.preset;
        state().PrinterSlot = 1;
        run(kAktionListeDrucken);
        EXPECT_TRUE(state().JobOk);
        EXPECT_TRUE(state().ShowRest);
        EXPECT_EQ(during, c.maximum);
        EXPECT_EQ(printed(), ++jobs);
    }
    EXPECT_EQ(vx::test::recordingDevice(*printing)->texts(0, 0), QStringList{"Statistik"});
}

TEST_F(ListPrintJob, FailsWhenThePrintFailsOrNoEngineIsThere) {
    // A slot without a printer: the print reports why and the job ends as failed.
    dialogs.expectMatch(ui::MessageKind::Error, QRegularExpression("kein Treiber hinterlegt!$"));
    state().PrinterSlot = 3;
    run(kAktionListeDrucken);
    EXPECT_FALSE(state().JobOk);
    EXPECT_EQ(printed(), 0u);
    // The fixture's registry already holds this code, so the case without an engine needs a
    // registry and a runner of its own.
    ActionRegistry other;
    EXPECT_TRUE(registerListPrintJob(other, [] { return nullptr; }));
    BatchRunner alone(other, runnerHooks);
    ASSERT_TRUE(alone.SetAktion(kAktionListeDrucken));
    alone.Execute();
    EXPECT_FALSE(alone.state().JobOk);
}

TEST_F(ListPrintJob, RefusesWhileTheEngineIsBusyWithAnotherRun) {
    // Both start as true, so only a refusal inside the binding can turn them false.
    bool inner = true;
    bool jobOk = true;
    printing->setInterpreterBinding([&](printforms::FormInterpreter&) {
        EXPECT_TRUE(printing->busy());
        inner = printing->PrintFormular(*dm->TFormulare, 1);
        run(kAktionListeDrucken);
        jobOk = state().JobOk;
    });
    EXPECT_TRUE(printing->PrintFormular(*dm->TFormulare, 1));
    EXPECT_FALSE(inner);
    EXPECT_FALSE(jobOk);
    EXPECT_FALSE(printing->busy());
    // Only the outer run printed.
    EXPECT_EQ(printed(), 1u);
}

}  // namespace
}  // namespace vx::batch::test
