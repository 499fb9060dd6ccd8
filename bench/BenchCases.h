#pragma once

#include <benchmark/benchmark.h>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vx::db {
class Table;
struct TableDef;
}  // namespace vx::db

namespace vx::bench {

// What one benchmark program runs; every program defines benchSuite() once.
struct Suite {
    // Registers every case, each as "<case>/engine" and "<case>/raw" (the sizes are set).
    std::function<void()> registerCases;
    // Builds the data before any case runs: its build belongs to no case's time or memory.
    std::function<void()> prepare;
    // A run that is not a benchmark (a child process of a case): its exit code, else nullopt.
    std::function<std::optional<int>(int argc, char** argv)> command;
    // Whether the program makes a GUI application (fonts) rather than a core one.
    bool gui = false;
};
const Suite& benchSuite();

// The table layer's cases, each as "<case>/engine" and "<case>/raw".
void registerCases();
void registerStoreCases();   // creating, emptying, indexing and moving tables
void registerCursorCases();  // navigation, keys, ranges, filters, editing
void registerViewCases();    // master/detail, record filters, calculated fields, full scan
void registerWriteCases();   // record locks, deleting a document's positions
void registerWorkCases();    // grid scroll, client open, posting, report walk, cold start
// The child process of the cold start: opens the store in `folder` as `side` ("engine" or
// "raw") and prints the digest of the first 40 positions. Returns the exit code.
int runColdStart(const QString& side, const QString& folder);

// Time of single operations; reported as the counters p50_us and p99_us.
class Latency {
public:
    class Scope {
    public:
        explicit Scope(Latency& l) : l_(l), t0_(std::chrono::steady_clock::now()) {}
        ~Scope() {
            l_.samples_.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0_)
                    .count());
        }

    private:
        Latency& l_;
        std::chrono::steady_clock::time_point t0_;
    };
    void report(benchmark::State& state);

private:
    std::vector<double> samples_;
};

// One side of a case; iterations 0 lets the library choose.
struct CaseSide {
    std::string name;
    std::function<void(benchmark::State&)> run;
    benchmark::TimeUnit unit = benchmark::kMicrosecond;
    int iterations = 0;
};
// Rounds of each case at full size: a side's best of five is seldom a lucky one the other side
// had no chance to match.
inline constexpr int kRounds = 5;
// Registers both sides of each case in rounds that take turns at going first, so that both run
// on an equally warm cache and neither gains from the machine's drift.
void registerPairs(const std::vector<CaseSide>& engine, const std::vector<CaseSide>& raw);

// What one side of a case produced: an order-sensitive digest of the row ids and values it
// consumed (typed values as stored, so that both sides' forms agree). Sampled iterations
// only, so that hashing weighs nothing in the times; each sample must equal the first.
// On destruction the digest is recorded for the running side, and the run ends by comparing
// each case's two sides.
class Result {
public:
    // `repeatable`: every iteration must give the same result; otherwise the first is kept.
    explicit Result(benchmark::State& state, bool repeatable = true);
    ~Result();
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    bool on() const { return on_; }
    void add(const QVariant& v) {
        if (on_)
            mix(v);
    }
    void add(const std::vector<QVariant>& row) {
        if (on_)
            for (const QVariant& v : row)
                mix(v);
    }
    // Ends an iteration's sample; a repeatable result that changed fails the side.
    void endIteration();
    // Sets the result outright (a write case's table contents, taken after its loop).
    void set(quint64 digest);

private:
    void mix(const QVariant& v);
    benchmark::State& state_;
    bool repeatable_;
    bool on_ = true;
    long iteration_ = 0;
    quint64 hash_;
    std::optional<quint64> first_;
};

class Result;

// Sets a write case's result to `digest()`, taken with the clock paused (inside the loop).
void setResultUntimed(benchmark::State& state, const std::function<quint64()>& digest);

// Every field of the current record after its row id, as the raw twins read every column;
// added to the result.
void readAll(db::Table& t, std::vector<QVariant>& row, Result& res);
void readAll(db::Table& t, std::vector<QVariant>& row);  // the fields only

// The digest of what a statement returns, every row and column in order.
quint64 digestOf(sqlite3* db, const QString& sql);
// The digest of rows as a Result takes them.
quint64 digestRows(const std::vector<std::vector<QVariant>>& rows);
// Compares the recorded results of each case's sides; prints each difference and returns how
// many cases differ or lack a side's result.
int compareResults();

// How far the resident memory grows while a case runs: the peak is reset when made and read
// by report(), as the counter rss_growth_mb.
class ResidentGrowth {
public:
    ResidentGrowth();
    void report(benchmark::State& state) const;

private:
    long startKb_ = 0;
};

// A prepared statement of the raw twins, finalised on scope exit.
class Stmt {
public:
    Stmt(sqlite3* db, const QString& sql);
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return st_; }
    Stmt& bind(int index, const QVariant& v);
    bool step();  // true while a row is there
    void reset();
    // The current row's columns as QVariants (integers, doubles, texts, null), into `row`.
    void read(std::vector<QVariant>& row) const;

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

void exec(sqlite3* db, const QString& sql);
// Customers 1 to `count` in `table`, each named "KUNDE<n>", every seventh with a dunning stop,
// in one transaction.
void addCustomersWithStops(sqlite3* db, const QString& table, int count);

// Steps `s` through all its rows, each read whole into `row` and added to the result, and
// resets it.
void readRows(Stmt& s, std::vector<QVariant>& row, Result& res);

// A second connection to the bench store plays another workstation. Its saves are not timed.
class OtherWriter {
public:
    OtherWriter();
    ~OtherWriter();
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;
    void save(double stock);  // the stock of the first article
    // Saves a field of the first article no view of the cases shows: every cache of the store
    // is stale then, and readers must read anew and find the same.
    void touch();

private:
    sqlite3* db_ = nullptr;
    std::unique_ptr<Stmt> update_, touch_;
};

// Reads `n` rows from `first` on, then page by page from `next`, bound to the `keys` columns of
// the last row read; every row goes into `row` and the result.
void walkPages(Stmt& first, Stmt& next, const std::vector<size_t>& keys, int n,
               std::vector<QVariant>& row, Result& res);

// The raw twins' lock store: Sperren.sqlite in `folder` (made when missing), in the journal
// and sync mode the lock registry uses (WAL, NORMAL: locks are gone with their process anyway).
// The caller closes it.
sqlite3* openRawLockStore(const QString& folder);

// The raw twins' record locks: an entry per record in a lock table of its own store
// (openRawLockStore), taken before the record changes and held until given back, as a
// hand-written program on a store other workstations write to must.
class RawLocks {
public:
    explicit RawLocks(const QString& folder);
    ~RawLocks();
    RawLocks(const RawLocks&) = delete;
    RawLocks& operator=(const RawLocks&) = delete;
    // Alone, each statement is its own transaction of the lock store; a group of them runs in
    // one, made visible to others at its end.
    void begin();
    void commit();
    void take(const QString& table, const QString& key);
    void giveBack();      // every lock taken since the last give-back
    qint64 left() const;  // entries in the lock table, of any program

private:
    sqlite3* db_;
    std::unique_ptr<Stmt> take_, give_;
    std::vector<std::pair<QString, QString>> held_;
};

// A value no earlier round of either side has written. SQLite leaves a page alone when a row is
// written back unchanged, and such a commit waits for no disk: the twins must never write
// what the other side wrote just before.
double freshValue();

// The row id and every field of a table, quoted and prefixed with `alias` when given: what the
// raw twins read of a record.
QString selectColumns(const db::TableDef& def, const QString& alias = {});

// "a", "b" -> "\"a\", \"b\"".
QString quotedList(const QStringList& names);

}  // namespace vx::bench
