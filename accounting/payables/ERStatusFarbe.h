#pragma once

#include "accounting/openitems/OPStatusStil.h"

#include <QDate>

namespace vx::accounting::payables {

// The colour of the status cell of a payable in the incoming-invoice list on `heute`: only an
// open one is coloured, by the first rule that applies.
openitems::OPStatusFarbe ERStatusFarbe(const openitems::OPStatusDaten& op, const QDate& heute);

}  // namespace vx::accounting::payables
