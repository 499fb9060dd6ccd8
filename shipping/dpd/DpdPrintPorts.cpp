/*
 * Keeps one shared set of ports, created on first call.
 */
#include "shipping/dpd/DpdPrintPorts.h"

namespace vx::shipping::dpd {

DpdPrintPorts& dpdPrintPorts() {
    static DpdPrintPorts ports;
    return ports;
}

}  // namespace vx::shipping::dpd
