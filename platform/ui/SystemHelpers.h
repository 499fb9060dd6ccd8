#pragma once

#include <QString>

namespace vx::ui {

// The login name of the process, at most 253 characters; "Temp" when the system gives none.
QString windowsUserName();

// The table engine keeps no persistent network folder of its own (the lock registry's folder
// is set from the command line and the settings); accepted for its callers, always true.
bool setParadoxNetDir(const QString& folder);

// Lock keys cannot be switched by a program on this desktop; does nothing and returns false.
bool setKeyLockState(int which, bool on);

// Does nothing (the Esc action of some key handlers).
inline void noOperation() {}

}  // namespace vx::ui
