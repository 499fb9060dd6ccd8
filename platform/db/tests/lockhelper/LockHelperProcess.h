#pragma once

#include "testsupport/ChildProcess.h"

namespace vx::db::test {

// The lock registry of another process (the lock helper), one tab-separated command a line.
class LockHelperProcess : public vx::test::ChildProcess {
public:
    LockHelperProcess(const QString& folder, const QString& user)
        : ChildProcess(QStringLiteral(VX_LOCKHELPER), {folder, user}, Errors::Forwarded) {
        setQuitLine("quit\n");
        greeting_ = nextLine();
    }
    bool ready() const { return greeting_.startsWith(QLatin1String("ready\t")); }
    QString greeting() const { return greeting_; }

private:
    QString greeting_;
};

}  // namespace vx::db::test
