#include "platform/os/LoginName.h"

#include <pwd.h>
#include <unistd.h>

namespace vx::os {

QString loginName() {
    // The password database, not $USER: an environment variable is whatever the caller set.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return {};
}

}  // namespace vx::os
