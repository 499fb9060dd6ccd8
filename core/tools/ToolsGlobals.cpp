#include "core/tools/ToolsGlobals.h"

#include "platform/os/LoginName.h"

namespace vx::core {

ToolsGlobals& toolsGlobals() {
    static ToolsGlobals globals;
    return globals;
}

QString windowsUserName() {
    const QString name = os::loginName();
    return name.isEmpty() ? QStringLiteral("Temp") : name;
}

}  // namespace vx::core
