#pragma once

#include "updater/TableRebuild.h"

namespace vx::updater {

// An address on its way into the 2.05.26 layout: no documents online yet, the accounting
// contacts taken from the dunning contacts where those are given.
void takeAccountingContacts(CopyRow& r);

}  // namespace vx::updater
