#pragma once

#include <memory>

namespace vx::db {
class Table;
}

namespace vx::printforms {

// An open cursor of its own on the table `like` shows, without its rules, view or position.
std::unique_ptr<db::Table> ownCursor(const db::Table& like);

}  // namespace vx::printforms
