#pragma once

namespace vx::bench {

// The main window's desk: refreshing the employee's view with its row selected again, against
// the plain range query and key seek on the same index.
void registerTaskDeskCases();

}  // namespace vx::bench
