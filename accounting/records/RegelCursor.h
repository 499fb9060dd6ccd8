#pragma once

#include <memory>

namespace vx::db {
class Table;
}

namespace vx::accounting::records {

// A cursor of the caller's own on the table `like` shows, with `like`'s new-record and save
// rules but none of its window notifications, view or position: what a booking step or job
// writes through derives its fields as a save from the lists does.
std::unique_ptr<db::Table> regelCursor(const db::Table& like);

}  // namespace vx::accounting::records
