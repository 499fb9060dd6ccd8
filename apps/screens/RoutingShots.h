#pragma once

#include <QDir>

namespace vx::screens {

// A routing delivery of the carrier copied into the DPD folder and taken in through the main
// menu's item: the runner's check log, the question, the import log; then a delivery with a
// broken ROUTES file and the runner's refusal. True when every picture was saved.
bool photographDpdRouting(const QDir& out, int settleMs);

}  // namespace vx::screens
