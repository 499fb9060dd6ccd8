#pragma once

namespace vx::bench {

class BenchClient;

// The suite's client: one program folder serves every case of the shell's suite.
BenchClient& shellClient();

// The main window's desk: refreshing the employee's view with its row selected again, against
// the plain range query and key seek on the same index.
void registerTaskDeskCases();

}  // namespace vx::bench
