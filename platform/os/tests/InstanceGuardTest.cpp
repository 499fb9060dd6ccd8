/*
 * Checks who wins a name, who answers a request and what remains after a normal end or a crash,
 * with guards in this process and in probe processes that share one temporary folder. start()
 * launches a probe, and nextLine() and finish() read the words it prints. A test waits for "first"
 * before it goes on, because the probe prints that only once it holds the lock.
 */
#include "platform/os/InstanceGuard.h"

#include "testsupport/ChildProcess.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <memory>

using vx::os::InstanceGuard;

namespace {

// No wait has a deadline of its own, so that a slow or busy machine never fails a test: a broken
// guard shows as a test that CTest stops at its timeout.
using vx::test::ChildProcess;

class InstanceGuardTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    ChildProcess& start(const QString& name, const char* mode) {
        return processes.start(QStringLiteral(VX_INSTANCE_PROBE), {folder.path(), name, mode});
    }
    static QString nextLine(ChildProcess& p) { return p.nextLine(); }
    static QString finish(ChildProcess& p) { return p.finish(); }

    QTemporaryDir folder;
    // Declared after the folder and so destroyed before it, while the folder still exists.
    vx::test::ChildProcesses processes;
};


TEST_F(InstanceGuardTest, SecondProcessIsDetectedAndTheFirstIsAskedToTheFront) {
    ChildProcess& first = start("Velmarix", "hold");
    ASSERT_EQ(nextLine(first), "first");
    ChildProcess& second = start("Velmarix", "ask");
    EXPECT_EQ(finish(second), "running\nanswered");
    EXPECT_EQ(finish(first), "activated");
    // The probe leaves with 0 after being activated and with 3 when its own timer ends it, so the
    // code tells the two apart.
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(InstanceGuardTest, EachInstanceNameHasItsOwnGuard) {
    ChildProcess& first = start("VelmarixFiliale2", "hold");
    ASSERT_EQ(nextLine(first), "first");
    // On a free name the "ask" probe prints "first" and ends at once, which frees the name again.
    EXPECT_EQ(finish(start("VelmarixFiliale3", "ask")), "first");
    EXPECT_EQ(finish(start("Velmarix", "ask")), "first");
    // A "hold" probe that finds the name taken leaves without asking, so the first one is still
    // there for the request that follows.
    EXPECT_EQ(finish(start("VelmarixFiliale2", "hold")), "running");
    EXPECT_EQ(finish(start("VelmarixFiliale2", "ask")), "running\nanswered");
    EXPECT_EQ(finish(first), "activated");
}

TEST_F(InstanceGuardTest, RunningProgramHearsTheRequestOfALaterStart) {
    InstanceGuard guard("Velmarix", folder.path());
    ASSERT_FALSE(guard.alreadyRunning());
    int requests = 0;
    QObject::connect(&guard, &InstanceGuard::activationRequested, [&] { ++requests; });
    ChildProcess& later = start("Velmarix", "ask");
    // The answer needs this process's event loop: run it until the later start has ended.
    QEventLoop loop;
    QObject::connect(&later.process(), &QProcess::finished, &loop, &QEventLoop::quit);
    // A process that has already ended sends no further finished(), and the loop would never quit.
    if (later.running())
        loop.exec();
    EXPECT_EQ(QString::fromUtf8(later.process().readAllStandardOutput()).trimmed(), "running\nanswered");
    EXPECT_EQ(requests, 1);
}

TEST_F(InstanceGuardTest, TheGuardIsFreedWhenItsHolderEndsOrDies) {
    {
        InstanceGuard a("Velmarix", folder.path());
        InstanceGuard b("Velmarix", folder.path());
        EXPECT_FALSE(a.alreadyRunning());
        EXPECT_TRUE(b.alreadyRunning());
        EXPECT_FALSE(b.activateRunning(200));  // nobody serves events here: no answer
        // Returns at once despite the default of 3000 ms, since a holder does not try to connect.
        EXPECT_FALSE(a.activateRunning());     // the first start asks nobody
    }
    // The temporary guard dies at the end of the statement, so the probe started next finds the
    // name free.
    EXPECT_FALSE(InstanceGuard("Velmarix", folder.path()).alreadyRunning());

    ChildProcess& holder = start("Velmarix", "hold");
    ASSERT_EQ(nextLine(holder), "first");
    EXPECT_TRUE(InstanceGuard("Velmarix", folder.path()).alreadyRunning());
    ASSERT_TRUE(holder.kill());  // a crash leaves its lock file and socket behind
    InstanceGuard after("Velmarix", folder.path());
    EXPECT_FALSE(after.alreadyRunning());
    // The guard that took over from the dead holder must itself keep others out, not just report
    // success.
    EXPECT_EQ(finish(start("Velmarix", "hold")), "running");
}

TEST_F(InstanceGuardTest, AnotherProgramsGuardIsSeenWithoutTakingIt) {
    EXPECT_FALSE(InstanceGuard::held("VelmarixReminder", folder.path()));
    // Looking leaves the name free.
    EXPECT_FALSE(InstanceGuard("VelmarixReminder", folder.path()).alreadyRunning());
    {
        InstanceGuard guard("VelmarixReminder", folder.path());
        EXPECT_TRUE(InstanceGuard::held("VelmarixReminder", folder.path()));
        EXPECT_FALSE(InstanceGuard::held("Velmarix", folder.path()));
    }
    EXPECT_FALSE(InstanceGuard::held("VelmarixReminder", folder.path()));
    ChildProcess& holder = start("VelmarixReminder", "hold");
    ASSERT_EQ(nextLine(holder), "first");
    EXPECT_TRUE(InstanceGuard::held("VelmarixReminder", folder.path()));
    ASSERT_TRUE(holder.kill());
    // The killed holder could not unlock; held() must see that its process is gone and ignore the
    // leftover lock.
    EXPECT_FALSE(InstanceGuard::held("VelmarixReminder", folder.path()));
}

TEST_F(InstanceGuardTest, UnsafeNamesNeverLeaveTheFolder) {
    EXPECT_EQ(InstanceGuard::keyFor("VelmarixFiliale_2-a"), "VelmarixFiliale_2-a");
    // Each name breaks the pattern in its own way: dots and slashes, a slash alone, a space, a
    // letter outside ASCII, no character at all, and 65 letters where 64 are allowed.
    const QString names[] = {"Velmarix../../x", "Velmarix/x", "Velmarix x",
                             "VelmarixÄ",       "",           QString(65, 'a')};
    QSet<QString> keys;
    for (const QString& name : names) {
        const QString key = InstanceGuard::keyFor(name);
        EXPECT_TRUE(key.startsWith("instance-")) << name.toStdString();
        EXPECT_FALSE(key.contains('/'));
        keys.insert(key);
    }
    // As many keys as names means that no two of them share a guard.
    EXPECT_EQ(keys.size(), int(std::size(names)));
    {
        InstanceGuard guard("../../escape", folder.path());
        EXPECT_FALSE(guard.alreadyRunning());
        // QDir::System adds sockets to the listing, which QDir::Files alone leaves out.
        const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::System);
        EXPECT_TRUE(files.contains(guard.key() + ".lock")) << files.join(' ').toStdString();
    }
    // This is where the lock would lie if the name were used unchanged.
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/../../escape.lock"));
}

}  // namespace
