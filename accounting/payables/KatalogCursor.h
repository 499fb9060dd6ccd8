#pragma once

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::payables {

// An open cursor of the caller's own on the catalogue table `name` of the active client's
// folders (tables no module of the program opens yet); nullptr while the table does not exist.
std::unique_ptr<db::Table> katalogCursor(TDatenModul& dm, const QString& name);

}  // namespace vx::accounting::payables
