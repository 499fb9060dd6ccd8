#include "shell/lists/ListSettings.h"

namespace vx::shell {

ListenEinstellungen& listenEinstellungen() {
    static ListenEinstellungen settings;
    return settings;
}

}  // namespace vx::shell
