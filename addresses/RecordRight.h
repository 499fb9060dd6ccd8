#pragma once

#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The right check of every save and deletion of an address and its details: refused in the
// read-only state and without the logged-in employee's right (the user has been told); the
// employee is read through `own`, a cursor of the caller's own.
void checkRecordRight(TDatenModul& dm, std::unique_ptr<db::Table>& own);

}  // namespace vx::addresses
