#pragma once

#include "testsupport/TableRecords.h"

class TDatenModul;

namespace vx::test {

// Changes fields of the active client's record past its rules, through a cursor of its own; a
// missing record or field fails the test. Wrap in ASSERT_NO_FATAL_FAILURE to stop there.
void setClientFields(TDatenModul& dm, FieldValues values);

}  // namespace vx::test
