/*
 * Keeps the one shared port set, built on first call.
 */
#include "shipping/ups/UpsVersandPorts.h"

namespace vx::shipping::ups {

UpsVersandPorts& upsVersandPorts() {
    static UpsVersandPorts ports;
    return ports;
}

}  // namespace vx::shipping::ups
