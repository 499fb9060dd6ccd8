#include "platform/os/InstanceGuard.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

using vx::os::InstanceGuard;

namespace {

// No wait has a deadline of its own, so that a slow or busy machine never fails a test: a broken
// guard shows as a test that CTest stops at its timeout.
constexpr int kWaitMs = -1;

class InstanceGuardTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override {
        for (auto& p : processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(kWaitMs);
            }
        }
    }

    QProcess& start(const QString& name, const char* mode) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& p = *processes.back();
        p.start(VX_INSTANCE_PROBE, {folder.path(), name, mode});
        EXPECT_TRUE(p.waitForStarted(kWaitMs));
        return p;
    }
    static QString nextLine(QProcess& p) {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(kWaitMs))
                return p.canReadLine() ? QString() : QStringLiteral("<no answer>");
        }
        return QString::fromUtf8(p.readLine()).trimmed();
    }
    static QString finish(QProcess& p) {
        EXPECT_TRUE(p.waitForFinished(kWaitMs));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(InstanceGuardTest, SecondProcessIsDetectedAndTheFirstIsAskedToTheFront) {
    QProcess& first = start("Velmarix", "hold");
    ASSERT_EQ(nextLine(first), "first");
    QProcess& second = start("Velmarix", "ask");
    EXPECT_EQ(finish(second), "running\nanswered");
    EXPECT_EQ(finish(first), "activated");
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(InstanceGuardTest, EachInstanceNameHasItsOwnGuard) {
    QProcess& first = start("VelmarixFiliale2", "hold");
    ASSERT_EQ(nextLine(first), "first");
    EXPECT_EQ(finish(start("VelmarixFiliale3", "ask")), "first");
    EXPECT_EQ(finish(start("Velmarix", "ask")), "first");
    EXPECT_EQ(finish(start("VelmarixFiliale2", "hold")), "running");
    EXPECT_EQ(finish(start("VelmarixFiliale2", "ask")), "running\nanswered");
    EXPECT_EQ(finish(first), "activated");
}

TEST_F(InstanceGuardTest, RunningProgramHearsTheRequestOfALaterStart) {
    InstanceGuard guard("Velmarix", folder.path());
    ASSERT_FALSE(guard.alreadyRunning());
    int requests = 0;
    QObject::connect(&guard, &InstanceGuard::activationRequested, [&] { ++requests; });
    QProcess& later = start("Velmarix", "ask");
    // The answer needs this process's event loop: run it until the later start has ended.
    QEventLoop loop;
    QObject::connect(&later, &QProcess::finished, &loop, &QEventLoop::quit);
    if (later.state() != QProcess::NotRunning)
        loop.exec();
    EXPECT_EQ(QString::fromUtf8(later.readAllStandardOutput()).trimmed(), "running\nanswered");
    EXPECT_EQ(requests, 1);
}

TEST_F(InstanceGuardTest, TheGuardIsFreedWhenItsHolderEndsOrDies) {
    {
        InstanceGuard a("Velmarix", folder.path());
        InstanceGuard b("Velmarix", folder.path());
        EXPECT_FALSE(a.alreadyRunning());
        EXPECT_TRUE(b.alreadyRunning());
        EXPECT_FALSE(b.activateRunning(200));  // nobody serves events here: no answer
        EXPECT_FALSE(a.activateRunning());     // the first start asks nobody
    }
    EXPECT_FALSE(InstanceGuard("Velmarix", folder.path()).alreadyRunning());

    QProcess& holder = start("Velmarix", "hold");
    ASSERT_EQ(nextLine(holder), "first");
    EXPECT_TRUE(InstanceGuard("Velmarix", folder.path()).alreadyRunning());
    holder.kill();  // a crash leaves its lock file and socket behind
    ASSERT_TRUE(holder.waitForFinished(kWaitMs));
    InstanceGuard after("Velmarix", folder.path());
    EXPECT_FALSE(after.alreadyRunning());
    EXPECT_EQ(finish(start("Velmarix", "hold")), "running");
}

TEST_F(InstanceGuardTest, UnsafeNamesNeverLeaveTheFolder) {
    EXPECT_EQ(InstanceGuard::keyFor("VelmarixFiliale_2-a"), "VelmarixFiliale_2-a");
    const QString names[] = {"Velmarix../../x", "Velmarix/x", "Velmarix x",
                             "VelmarixÄ",       "",           QString(65, 'a')};
    QSet<QString> keys;
    for (const QString& name : names) {
        const QString key = InstanceGuard::keyFor(name);
        EXPECT_TRUE(key.startsWith("instance-")) << name.toStdString();
        EXPECT_FALSE(key.contains('/'));
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), int(std::size(names)));
    {
        InstanceGuard guard("../../escape", folder.path());
        EXPECT_FALSE(guard.alreadyRunning());
        const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::System);
        EXPECT_TRUE(files.contains(guard.key() + ".lock")) << files.join(' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/../../escape.lock"));
}

}  // namespace
