#pragma once

#include "apps/screens/ModalPictures.h"

#include <QDir>

namespace vx::screens {

// The editor's conversions and header choices on the sample database: the delivery of an
// active order by F4 with its result, an invoice turned into the final invoice of its order's
// down payments with its message, the document info window opened from the header, and the
// header with its pickers. True when every picture was saved.
bool photographConversions(const QDir& out, int settleMs, ModalPictures& pictures);

}  // namespace vx::screens
