#pragma once

class TDatenModul;

namespace vx::test {

// A child program's way into the client 1 the test set up in `dm`'s program folder, as the
// program opens it after its login: the data module created, the client's folders as its record
// names them, its tables checked and open, employee 1 logged in with his document rights.
// 0 when it is open, else the probe's exit code for the step that failed (5: the data module or
// the client's record, 6: the client's tables, 8: the employee).
int openProbeClient(TDatenModul& dm);

}  // namespace vx::test
