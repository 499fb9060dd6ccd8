#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vx::test {

// A helper program a test runs beside itself (a second workstation, a lock holder). No wait has a
// deadline of its own, so that a busy machine never fails a test: a child that hangs shows as a
// test that CTest stops at its timeout. A child still running at the end is told to quit (when a
// quit line is set), else killed.
class ChildProcess {
public:
    static constexpr int kWaitMs = -1;
    enum class Errors { Separate, Forwarded };

    ChildProcess(const QString& program, const QStringList& arguments,
                 Errors errors = Errors::Separate);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Written to the child when it is still running at the end, before it is killed.
    void setQuitLine(const QByteArray& line) { quitLine_ = line; }

    bool started() const { return started_; }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    int exitCode() const { return process_.exitCode(); }
    QProcess& process() { return process_; }

    // The next line the child prints, without its line end; "<no answer>" when it ended without.
    QString nextLine();
    // Sends one command as a tab-separated line and returns the answer line; "<not running>"
    // once the child has ended.
    QString send(const QStringList& command);
    // Waits for the end and returns the rest of the output, trimmed.
    QString finish();
    // The same as lines; a child that fails (exit code not 0) fails the test, with its errors.
    QStringList finishLines();
    // SIGKILL: no clean-up in the child; true once it is gone.
    bool kill();

private:
    QProcess process_;
    QByteArray quitLine_;
    bool started_ = false;
};

// Children started during a test, each living until the end of the owner.
class ChildProcesses {
public:
    ChildProcess& start(const QString& program, const QStringList& arguments,
                        ChildProcess::Errors errors = ChildProcess::Errors::Separate) {
        children_.push_back(std::make_unique<ChildProcess>(program, arguments, errors));
        return *children_.back();
    }

private:
    std::vector<std::unique_ptr<ChildProcess>> children_;
};

}  // namespace vx::test
