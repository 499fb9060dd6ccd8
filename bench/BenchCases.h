#pragma once

#include <benchmark/benchmark.h>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vx::bench {

// Registers every case, each as "<case>/engine" and "<case>/raw".
void registerCases();
void registerStoreCases();   // creating, emptying, indexing and moving tables
void registerCursorCases();  // navigation, keys, ranges, filters, editing
void registerViewCases();    // master/detail, record filters, calculated fields, full scan
void registerWriteCases();   // record locks, deleting a document's positions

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
// Rounds of each case at full size.
inline constexpr int kRounds = 3;
// Registers each raw side right after its engine side, so both run on an equally warm cache.
void registerPairs(const std::vector<CaseSide>& engine, const std::vector<CaseSide>& raw);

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

// A value no earlier round of either side has written. SQLite leaves a page alone when a row is
// written back unchanged, and such a commit waits for no disk: the twins must never write
// what the other side wrote just before.
double freshValue();

// "a", "b" -> "\"a\", \"b\"".
QString quotedList(const QStringList& names);

}  // namespace vx::bench
