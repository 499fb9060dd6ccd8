#pragma once

#include "core/jobs/BatchRunner.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/HelpCode.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <memory>

namespace vx::batch::test {

// A clock the test moves by hand.
class ManualClock final : public JobClock {
public:
    explicit ManualClock(std::shared_ptr<qint64> now) : now_(std::move(now)) {}
    void restart() override { start_ = *now_; }
    qint64 elapsedMs() const override { return *now_ - start_; }

private:
    std::shared_ptr<qint64> now_;
    qint64 start_ = 0;
};

// A runner with its own registry and hooks, employee 7 logged in and existing, a fresh program
// folder with the error log, and scripted dialogs.
class RunnerFixture : public ::testing::Test {
protected:
    RunnerFixture() : runner(registry, hooks) {
        core::toolsGlobals().CurrentUserID = 7;
        core::toolsGlobals().ReportDir = folder.path();
        hooks.employeeExists = [this](int id) { return existingEmployees.contains(id); };
        runner.setClock(std::make_unique<ManualClock>(now));
    }
    ~RunnerFixture() override {
        core::toolsGlobals().CurrentUserID = 0;
        core::toolsGlobals().ReportDir.clear();
    }

    void addJob(int code, JobHandler handler, int owner = 11) {
        ASSERT_EQ(registry.add(code, owner, std::move(handler)), ActionRegistry::Refusal::None);
    }
    ui::DialogResult run(int code, const QString& headline = QStringLiteral("Test")) {
        EXPECT_TRUE(runner.SetAktion(qint16(code)));
        runner.SetHeadline(headline);
        return runner.Execute();
    }
    void advance(qint64 ms) { *now += ms; }
    // The error log of this month, as written by the reporter.
    QString errorLog() const {
        QDir dir(folder.path());
        QString all;
        for (const QString& name : dir.entryList({QStringLiteral("Errors*.log")})) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(f.readAll());
        }
        return all;
    }

    vx::test::TempProgramFolder folder;
    vx::test::ScriptedDialogs dialogs;
    ActionRegistry registry;
    RunnerHooks hooks;
    QSet<int> existingEmployees{7};
    std::shared_ptr<qint64> now = std::make_shared<qint64>(1'000'000);
    BatchRunner runner;
};

}  // namespace vx::batch::test
