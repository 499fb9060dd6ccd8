#pragma once

#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vx::bench {

// Registers every case, each as "<case>/engine" and "<case>/raw".
void registerCases();
void registerStoreCases();   // creating, emptying, indexing and moving tables
void registerCursorCases();  // navigation, keys, ranges, filters, editing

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

// "a", "b" -> "\"a\", \"b\"".
QString quotedList(const QStringList& names);

}  // namespace vx::bench
