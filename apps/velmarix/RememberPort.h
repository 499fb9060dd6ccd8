#pragma once

namespace vx::app {

// F12: remembers the current record of the main list shown (addresses, articles, documents,
// open items) for the quick search's way back, while the program runs.
void installRememberPort();
void removeRememberPort();

}  // namespace vx::app
