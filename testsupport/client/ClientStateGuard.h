#pragma once

#include "testsupport/ProcessGuard.h"

namespace vx::test {

// A process guard that also puts back the core's process-wide values: the tool globals (report
// folder, employee, client), the program version, the switches, the logged-in employee's rights, the audit switch,
// the web-shop hook and the quick password hashing of tests.
class ClientStateGuard : public ProcessGuard {
public:
    ClientStateGuard();
};

}  // namespace vx::test
