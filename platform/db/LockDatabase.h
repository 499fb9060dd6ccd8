#pragma once

#include <QByteArrayView>
#include <QString>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace vx::db {

// The lock registry's own SQLite connection with prepared statements kept for reuse.
// Failures throw DbError(Sql); opening failures throw DbError(StoreUnavailable).
class LockDatabase {
public:
    explicit LockDatabase(const QString& path);
    ~LockDatabase();
    LockDatabase(const LockDatabase&) = delete;
    LockDatabase& operator=(const LockDatabase&) = delete;

    void exec(const char* sql);

    // One run of a kept statement; resets it when it goes out of scope.
    class Query {
    public:
        Query(LockDatabase& db, const char* sql);
        ~Query();
        Query(const Query&) = delete;
        Query& operator=(const Query&) = delete;

        Query& bind(int index, const QString& value);
        Query& bind(int index, qint64 value);
        bool next();  // true while a row is there
        void run();   // steps a statement that returns no rows
        // Steps a statement that returns no rows; how many rows it changed.
        int changes();
        QString text(int column) const;
        QByteArrayView bytes(int column) const;  // a text's UTF-8, valid until the next step
        qint64 integer(int column) const;

    private:
        LockDatabase& db_;
        sqlite3_stmt* stmt_;
    };

    // BEGIN IMMEDIATE: the write lock is taken at once, so a transaction never fails half-way
    // because another process wrote first. Rolls back unless committed.
    class WriteTransaction {
    public:
        explicit WriteTransaction(LockDatabase& db);
        ~WriteTransaction();
        WriteTransaction(const WriteTransaction&) = delete;
        WriteTransaction& operator=(const WriteTransaction&) = delete;
        void commit();

    private:
        LockDatabase& db_;
        bool open_ = true;
    };

private:
    sqlite3_stmt* statement(const char* sql);
    [[noreturn]] void fail(const QString& what) const;

    QString path_;
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace vx::db
