/*
 * Holds the program's single KeyPorts instance, created empty on the first call.
 */
#include "shell/keys/KeyPorts.h"

namespace vx::shell {

KeyPorts& keyPorts() {
    static KeyPorts ports;
    return ports;
}

}  // namespace vx::shell
