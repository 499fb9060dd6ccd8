// A second program for the atomicity tests: runs the updater over the program folder argv[1]
// to the target at position argv[2], every box answered Yes (or OK) and printed, and dies by
// SIGKILL at the argv[3]-th row written (n > 0) or inside its (-n)-th commit (n < 0); 0 never.
// Prints "done <outcome> <writes>" when it got through, "start <code>" when it could not start.
#include "updater/StepDriver.h"
#include "updater/UpdateUi.h"
#include "updater/UpdaterContext.h"

#include "testsupport/client/ProbeKill.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

class QuietUi final : public vx::updater::UpdateUi {
public:
    void showHeadline(const QString&) override {}
    void setProgress(int, int) override {}
    void showVersion(int) override {}
    bool cancelRequested() override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return 2;
    vx::test::ProbeDialogs dialogs;
    vx::ui::installDialogService(&dialogs);
    vx::updater::UpdaterContext ctx(args[0]);
    ctx.ReadUpdaterIni();
    QuietUi ui;
    if (!ctx.OpenUpdaterTables() || !ctx.ReadDatabaseVersion()) {
        if (ctx.startError() == 4)
            vx::updater::StepDriver(ctx, ui).showNoticesLeftBehind();
        std::printf("start %d\n", ctx.startError());
        std::fflush(stdout);
        return 3;
    }
    vx::test::killAtAnyWrite(*ctx.database(), args[2].toInt());
    vx::updater::StepDriver driver(ctx, ui);
    const auto outcome = driver.ButtonRunClick(args[1].toInt());
    std::printf("done %d %d\n", int(outcome), vx::test::writesSeen());
    std::fflush(stdout);
    return 0;
}
