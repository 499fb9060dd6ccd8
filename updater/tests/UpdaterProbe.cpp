// A second program for the atomicity tests: runs the updater over the program folder argv[1]
// to the target at position argv[2], every box answered Yes (or OK) and printed, and dies by
// SIGKILL at the argv[3]-th row written (n > 0) or inside its (-n)-th commit (n < 0); 0 never.
// With a folder argv[4] it is never killed but leaves, at each point where a kill could strike,
// a copy of the program folder as the kill would leave it there: "w<n>" at the n-th row
// written, "c<n>" inside the n-th commit.
// Prints "done <outcome> <writes>" when it got through, "start <code>" when it could not start.
#include "updater/StepDriver.h"
#include "updater/UpdateUi.h"
#include "updater/UpdaterContext.h"

#include "platform/db/Database.h"
#include "testsupport/client/ProbeKill.h"

#include <sqlite3.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

// Declared here: the header declares it only when built with the hook, which the system's
// library is.
extern "C" void* sqlite3_preupdate_hook(sqlite3*,
                                        void (*)(void*, sqlite3*, int, const char*, const char*,
                                                 sqlite3_int64, sqlite3_int64),
                                        void*);

extern char** environ;

namespace {

class QuietUi final : public vx::updater::UpdateUi {
public:
    void showHeadline(const QString&) override {}
    void setProgress(int, int) override {}
    void showVersion(int) override {}
    bool cancelRequested() override { return false; }
};

// The folder's files are what a kill leaves: what the engine has handed to the system so far.
// They are copied by a program of its own, so that no file of this process is opened and
// closed meanwhile (which would drop the engine's locks on it); this process waits for it.
struct Snapshots {
    QByteArray folder, into;
    int writes = 0, commits = 0;

    void take(char kind, int n) const {
        const QByteArray to = into + '/' + kind + QByteArray::number(n);
        char cp[] = "/bin/cp", a[] = "-a";
        char* argv[] = {cp, a, const_cast<char*>(folder.constData()),
                        const_cast<char*>(to.constData()), nullptr};
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, cp, nullptr, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "copy %s failed\n", to.constData());
            std::_Exit(4);
        }
    }
};
Snapshots gSnapshots;

void beforeRowWrite(void*, sqlite3*, int, const char*, const char*, sqlite3_int64, sqlite3_int64) {
    gSnapshots.take('w', ++gSnapshots.writes);
}

int inCommit(void*) {
    gSnapshots.take('c', ++gSnapshots.commits);
    return 0;
}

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
    const bool snapshots = args.size() > 3;
    if (snapshots) {
        gSnapshots.folder = QDir(args[0]).absolutePath().toLocal8Bit();
        gSnapshots.into = QDir(args[3]).absolutePath().toLocal8Bit();
        sqlite3_preupdate_hook(ctx.database()->handle(), &beforeRowWrite, nullptr);
        sqlite3_commit_hook(ctx.database()->handle(), &inCommit, nullptr);
    } else {
        vx::test::killAtAnyWrite(*ctx.database(), args[2].toInt());
    }
    vx::updater::StepDriver driver(ctx, ui);
    const auto outcome = driver.ButtonRunClick(args[1].toInt());
    std::printf("done %d %d\n", int(outcome),
                snapshots ? gSnapshots.writes : vx::test::writesSeen());
    std::fflush(stdout);
    return 0;
}
