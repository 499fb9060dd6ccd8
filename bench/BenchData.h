#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vx::db {
class Database;
}

namespace vx::bench {

// Table sizes of one run; --quick makes them small, --size=N (or VX_BENCH_SIZE) gives the
// positions N rows and the other tables as many as they have beside 1 M positions, scaled.
struct Sizes {
    int positions = 1'000'000;
    int documents = 100'000;
    int addresses = 200'000;
    int articles = 50'000;
    int keywords = 600'000;
    bool quick = false;
};

void setQuick(bool quick);
// Scales the full sizes to `positions` rows of positions; false for a size out of range.
bool setSize(int positions);
// Rows of a case's own table: `full` beside 1 M positions, scaled to the run's size, `quick` in
// the quick pass and never fewer.
int scaledRows(int full, int quick);
const Sizes& sizes();

// Deterministic numbers (splitmix64), so that every run works on the same records.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // Skewed towards small values: most picks land in the first tenth.
    int skewed(int n);
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};

// A value as the generator writes it; null when `isNull`.
struct Value {
    enum class Kind { Null, Int, Real, Text } kind = Kind::Null;
    std::int64_t i = 0;
    double r = 0;
    std::string t;
    static Value null() { return {}; }
    static Value integer(std::int64_t v) { return {Kind::Int, v, 0, {}}; }
    static Value real(double v) { return {Kind::Real, 0, v, {}}; }
    static Value text(std::string v) { return {Kind::Text, 0, 0, std::move(v)}; }
};

// German-looking texts with umlauts for names, places and article words.
std::string germanName(Random& r);
std::string germanPlace(Random& r);
std::string articleWord(Random& r);
std::string matchCode(int addressId);
std::string articleNumber(int article);
std::string isoDate(int dayOffset);  // days after 2015-01-01

// The layout of a table of the program (with the switches off), by name.
db::TableDef layout(const char* table);

// Fills `def` (already created in store "main") with `rows` records. `special` gives the value
// of a field for a record, or returns false to leave it to the generic filler (by type, with
// blanks now and then).
using FieldValue = std::function<bool(const QString& field, int row, Random& r, Value& out)>;
void fill(sqlite3* db, const db::TableDef& def, int rows, const FieldValue& special,
          std::uint64_t seed, const QString& store = QStringLiteral("main"));

// The first `n` layouts of the program, in the order the schema lists them.
std::vector<db::TableDef> programLayouts(int n);

// Binds one generated value.
void bindValue(sqlite3_stmt* st, int index, const Value& v);

// The bench database: program folder in a temporary directory, every table of the cases
// created through the engine and filled by the generator. Built once per process.
class BenchDb {
public:
    static BenchDb& instance();
    db::Database& db() { return *db_; }
    sqlite3* handle() const;
    QString folder() const;

    db::TableDef positions, documents, addresses, articles, keywords;

    // The first position of every document: (group, document) pairs in key order.
    std::vector<std::pair<int, int>> documentKeys;

private:
    BenchDb();
    struct Dir;
    std::unique_ptr<Dir> dir_;
    std::unique_ptr<db::Database> db_;
};

inline BenchDb& bdb() {
    return BenchDb::instance();
}

}  // namespace vx::bench
