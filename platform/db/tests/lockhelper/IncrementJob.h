#pragma once

#include <QString>

namespace vx::db {
class Database;
}

namespace vx::db::test {

// Adds 1 to the integer `field` of the record `id` of `table` (in the main folder) `times`
// times, every save inside a transaction: the record edited before it, as the field protocol
// saves, or inside it, turn about. A record or store another process holds is tried again.
// Returns the saves done.
int incrementInTransactions(Database& db, const QString& table, int id, const QString& field,
                            int times);

}  // namespace vx::db::test
