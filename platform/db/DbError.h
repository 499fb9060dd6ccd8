#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace vx::db {

// What went wrong in the table layer. KeyViolation keeps the number the post-error handlers know.
enum class ErrorCode {
    KeyViolation = 9729,
    RequiredMissing,
    RecordLocked,
    RecordDeleted,   // deleted (or changed in its key) by another process meanwhile
    TableInUse,      // exclusive use asked while others have the table open
    TableExclusive,  // another process holds the table exclusively
    TableNotFound,
    IndexNotFound,
    FieldNotFound,
    InvalidValue,
    FilterSyntax,
    NotEditing,
    StoreUnavailable,  // a store file that cannot be opened or created
    Sql,               // anything else the database reported
    TableExists,       // a rename or move would replace another table
    StoreBusy          // another program held the store longer than a statement waits
};

class DbError : public std::runtime_error {
public:
    DbError(ErrorCode code, const QString& message, const QString& table = {},
            const QString& holderUser = {}, const QString& holderHost = {});

    ErrorCode code() const { return code_; }
    QString message() const { return message_; }
    QString table() const { return table_; }
    // Who holds the lock (RecordLocked, TableInUse, TableExclusive).
    QString holderUser() const { return holderUser_; }
    QString holderHost() const { return holderHost_; }
    // What the database itself reported (its statement and text), for the error log only: the
    // message is what the user reads.
    QString detail() const { return detail_; }
    DbError& withDetail(const QString& detail) {
        detail_ = detail;
        return *this;
    }

private:
    ErrorCode code_;
    QString message_;
    QString table_;
    QString holderUser_;
    QString holderHost_;
    QString detail_;
};

// The record a write named is gone, or has another key, since the cursor read it.
DbError recordDeleted(const QString& table);

// Thrown when a rule refused an operation after telling the user why, or when an error handler
// chose ErrorAction::Abort: the caller's operation stops without a message of its own.
class Aborted : public std::exception {
public:
    const char* what() const noexcept override { return "aborted"; }
};

}  // namespace vx::db
