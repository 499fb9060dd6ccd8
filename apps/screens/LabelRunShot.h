#pragma once

#include <QDir>

namespace vx::screens {

// The address labels printed from the label dialog as the program runs them: the runner's
// window with its bar and caption while they print, the labels written into a PDF file in
// `out`. True when the picture was saved.
bool photographLabelRun(const QDir& out, int settleMs);

}  // namespace vx::screens
