#pragma once

#include "calendar/links/RecordLinks.h"

namespace vx::app {

// F12: remembers the current record of the main list shown (addresses, articles, documents,
// open items) for the quick search's way back, while the program runs.
void installRememberPort();
void removeRememberPort();

// The sort choice, view option and page of the main list of `kind`, as it is on screen.
calendar::ListState mainListState(int kind);

}  // namespace vx::app
