#pragma once

#include <QDir>

namespace vx::screens {

// Enters a new offer in the document wizard on the sample database: the customer by number,
// a position with production texts, the sums; saves a picture of each step as
// "TFormBelegWizard-1.png" to "-3.png" and drops the entry again.
bool photographWizard(const QDir& out, int settleMs);

}  // namespace vx::screens
