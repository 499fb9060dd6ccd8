#pragma once

#include "platform/os/InstanceGuard.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace vx::core {

// The instance value of the command line: the first parameter when it begins with exactly
// "M=" (upper-case M), without those two characters; empty otherwise. `arguments` as
// QCoreApplication::arguments() gives them (the program first).
QString InstanzParameterFrom(const QStringList& arguments);

// The single-instance check of the program start: one running program per product name and
// instance value. It is created after the application object and before any window.
class RunCheck {
public:
    // `folder` empty: the user's runtime folder.
    explicit RunCheck(const QStringList& arguments, const QString& folder = {});

    const QString InstanzParameter;
    // True when another program with the same instance value already runs.
    bool LaeuftBereits() const { return guard_->alreadyRunning(); }
    // The guard of the first start, to connect its activation request to the main window.
    os::InstanceGuard& guard() { return *guard_; }

    // The later start's handling before it ends: the plain program brings the running main
    // window to the front; when that one does not answer, or an instance value was given,
    // "Das Programm läuft bereits!" is shown.
    void handleSecondStart(int timeoutMs = 3000);

private:
    std::unique_ptr<os::InstanceGuard> guard_;
};

}  // namespace vx::core
