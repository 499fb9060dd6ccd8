#pragma once

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::stock {

// A maintenance run's own cursor on the table `like` shows, opened in its folder, on `index`
// when given: the run walks and writes without moving the cursors the windows stand on.
std::unique_ptr<db::Table> laufCursor(TDatenModul& dm, const db::Table& like,
                                      const QString& index = {});

}  // namespace vx::stock
