#pragma once

#include <memory>

namespace vx::db {
class Table;
}

namespace vx::core {

// A cursor of the caller's own on the table that `like` shows, opened in `like`'s folder and
// re-pointed when that folder changes (a client switch), so that a keyed read or a cascade
// never moves a cursor that a list or another rule stands on.
db::Table& ownCursor(std::unique_ptr<db::Table>& own, const db::Table& like);

}  // namespace vx::core
