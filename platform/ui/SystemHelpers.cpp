/*
 * Supplies the login name in a form that is never empty, and constant answers for two requests
 * that have no effect here.
 */
#include "platform/ui/SystemHelpers.h"

#include "platform/os/LoginName.h"

namespace vx::ui {

QString windowsUserName() {
    const QString name = vx::os::loginName().left(253);
    return name.isEmpty() ? QStringLiteral("Temp") : name;
}

bool setParadoxNetDir(const QString&) {
    return true;
}

bool setKeyLockState(int, bool) {
    return false;
}

}  // namespace vx::ui
