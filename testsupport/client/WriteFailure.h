#pragma once

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::test {

// Makes every `op` ("INSERT", "UPDATE", "DELETE") on the table `like` shows fail, as a full disk
// would; `on` false drops it again. One such failure at a time.
void failWrites(TDatenModul& dm, const db::Table& like, const char* op, bool on);

}  // namespace vx::test
