// The report keys: the form choice under the window's key, the form lookup and the job.
#include "shell/keys/ReportKey.h"

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "platform/db/Table.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/tests/KeyTestSupport.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The question has three answers in these tests: Yes leads to dialog mode 0, No to mode 2, and
// Cancel ends the call.
const QString kQuestion = QStringLiteral("Welche Art von Report möchten Sie ausführen?");

// The print dialog and the jobs are replaced with recorders that share one list, so a test can
// check the order of dialog, job and release.
class ReportKeyTest : public vx::test::ClientFixture {
protected:
    ReportKeyTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "Modus=1") {
        vx::shell::KeyPorts& p = vx::shell::keyPorts();
        p.etikettenDrucken = [this](int typ, int mode, const QString& key,
                                    vx::shell::PrintFormChoice& c) {
            calls << QStringLiteral("dialog:%1:%2:%3").arg(typ).arg(mode).arg(key);
            // The preset choice stands for what the user picked in the dialog. Left at its default
            // it starts no job, which the window code tests rely on.
            c = choice;
            return true;
        };
        p.freeDlgEtiketten = [this] { calls << QStringLiteral("free"); };
        // The runner runs a job only for an employee it knows.
        hooks.employeeExists = [](int) { return true; };
        // Both jobs get the same recorder, so the entry tells which one ran. The headline is read
        // while the job runs, because it must be set by then.
        for (int job : {6, 66})
            registry.add(job, 11, [this, job](vx::batch::JobContext&) {
                calls << QStringLiteral("job:%1:%2").arg(job).arg(runner.headline());
            });
    }

    vx::test::RecordingPorts ports;
    vx::shell::PrintFormChoice choice;
    QStringList calls;
    // The registry and the hooks must stay declared before the runner: members are built in this
    // order, and the runner's initialiser uses both.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner{registry, hooks};
};

struct KeyCase {
    int windowCode;
    bool report;
    const char* key;
};

class ReportKeyNameTest : public ReportKeyTest, public ::testing::WithParamInterface<KeyCase> {};

}  // namespace

TEST_P(ReportKeyNameTest, TheWindowCodeNamesTheFormMemory) {
    const KeyCase& c = GetParam();
    // Plain printing asks nothing, so the question is expected for reports alone.
    if (c.report)
        dialogs.expect(MessageKind::Confirmation, kQuestion, DialogResult::Yes);
    vx::shell::ReportKey(*dm, runner, c.report, c.windowCode);
    EXPECT_EQ(
        calls,
        (QStringList{
            QStringLiteral("dialog:%1:0:%2").arg(c.report ? 20 : 8).arg(QString::fromLatin1(c.key)),
            "free"}));
}

// The key is a prefix followed by the window code divided by ten: 310 gives "Ausdruck31" and 0
// gives "Ausdruck0". Reports use dialog type 20, plain printing type 8.
INSTANTIATE_TEST_SUITE_P(
    Windows, ReportKeyNameTest,
    ::testing::Values(KeyCase{100, true, "Report10"}, KeyCase{200, false, "Ausdruck20"},
                      KeyCase{300, true, "Report30"}, KeyCase{310, false, "Ausdruck31"},
                      KeyCase{400, true, "Report40"}, KeyCase{410, false, "Ausdruck41"},
                      KeyCase{0, true, "Report0"}, KeyCase{0, false, "Ausdruck0"}));

// Export asks the dialog in mode 2; cancelling the question opens no dialog at all.
TEST_F(ReportKeyTest, ExportIsMode2AndCancelOpensNothing) {
    dialogs.expect(MessageKind::Confirmation, kQuestion, DialogResult::No);
    vx::shell::ReportKey(*dm, runner, true, 200);
    dialogs.expect(MessageKind::Confirmation, kQuestion, DialogResult::Cancel);
    vx::shell::ReportKey(*dm, runner, true, 200);
    // The list covers both calls; the cancelled one adds neither a dialog nor a release.
    EXPECT_EQ(calls, (QStringList{"dialog:20:2:Report20", "free"}));
}

// The chosen form must exist; its name with "&" doubled heads the runner, which runs the job.
TEST_F(ReportKeyTest, TheChosenFormRunsTheJobOrIsReportedMissing) {
    // The form's type 8 is the dialog type of plain printing, which the three calls below use.
    add(*dm->TFormulare, {{"IDa", "UMS"}, {"TypID", 8}, {"Bezeichnung", "Umsatz & Ertrag"}});
    choice = {true, QStringLiteral("FEHLT")};
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular FEHLT nicht gefunden!"));
    vx::shell::ReportKey(*dm, runner, false, 100);
    choice = {true, QStringLiteral("UMS")};
    vx::shell::ReportKey(*dm, runner, false, 100);
    // Not confirmed (the dialog only set up the printer): no job.
    choice = {false, QStringLiteral("UMS")};
    vx::shell::ReportKey(*dm, runner, false, 100);
    // The release is recorded in each run, also for the missing form, and comes after the job
    // where there is one. The ampersand is doubled because a single one in a label marks a
    // shortcut key.
    EXPECT_EQ(calls,
              (QStringList{"dialog:8:0:Ausdruck10", "free", "dialog:8:0:Ausdruck10",
                           "job:6:Umsatz && Ertrag", "free", "dialog:8:0:Ausdruck10", "free"}));
}
