#pragma once

#include <gtest/gtest.h>
#include <QProcess>
#include <QStringList>
#include <memory>
#include <vector>

namespace vx::test {

// Starts the records probe with an argument list; every process still running is killed at
// the end. No wait has a deadline of its own, so that a busy machine never fails a test: a probe
// that hangs shows as a test that CTest stops at its timeout.
class ProbeProcesses {
public:
    static constexpr int kWaitMs = -1;

    ~ProbeProcesses() {
        for (auto& p : processes_) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(kWaitMs);
            }
        }
    }

    QProcess& start(const QStringList& arguments) {
        processes_.push_back(std::make_unique<QProcess>());
        QProcess& p = *processes_.back();
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QStringLiteral(VX_RECORDS_PROBE), arguments);
        EXPECT_TRUE(p.waitForStarted(kWaitMs));
        return p;
    }

    // The next line the probe prints; empty when it ended without one.
    static QString nextLine(QProcess& p) {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(kWaitMs))
                return {};
        }
        return QString::fromUtf8(p.readLine()).trimmed();
    }

    // All lines the probe printed until it ended.
    static QStringList finish(QProcess& p) {
        EXPECT_TRUE(p.waitForFinished(kWaitMs));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    static void kill(QProcess& p) {
        p.kill();
        EXPECT_TRUE(p.waitForFinished(kWaitMs));
    }

private:
    std::vector<std::unique_ptr<QProcess>> processes_;
};

}  // namespace vx::test
