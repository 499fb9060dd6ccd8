#pragma once

namespace vx::bench {

// Events that are no keys (mouse moves, paint requests) through the application's event
// filters, with the global keys' hook installed and without it.
void registerShellCases();

}  // namespace vx::bench
