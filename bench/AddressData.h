#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <functional>
#include <memory>

struct sqlite3;

namespace vx::db {
class Database;
}

namespace vx::bench {

// The client of the address cases' phone entries.
inline constexpr int kBenchMandant = 1;

// The address cases' data: the addresses with their word index and phone index, built once per
// process in a temporary program folder (tables through the engine, rows by prepared
// statements in one transaction; the index rows come from the program's own word splitter and
// phone collector, as the saves write them).
class AddressBenchDb {
public:
    static AddressBenchDb& instance();
    db::Database& db() { return *db_; }
    sqlite3* handle() const;

    db::TableDef adressen, words, phones;

private:
    AddressBenchDb();
    void fillIndexes();
    struct Dir;
    std::unique_ptr<Dir> dir_;
    std::unique_ptr<db::Database> db_;
};

inline AddressBenchDb& adb() {
    return AddressBenchDb::instance();
}

// The phone text of an address as the program collects it, from its phone fields by name.
QString benchPhoneText(const std::function<QString(const QString&)>& field);

}  // namespace vx::bench
