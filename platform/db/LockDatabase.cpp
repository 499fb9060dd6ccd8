#include "platform/db/LockDatabase.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>
#include <QDir>

namespace vx::db {

namespace {
constexpr int kBusyTimeoutMs = 5000;
}

LockDatabase::LockDatabase(const QString& path) : path_(path) {
    // Used by one thread, as the stores' connection.
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DbError(ErrorCode::StoreUnavailable,
                      QString("Die Sperrdatei %1 kann nicht geöffnet werden: %2")
                          .arg(QDir::toNativeSeparators(path), reason));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        // One small file shared by the processes of this machine: WAL keeps every change a short
        // append without a sync per commit, and readers never wait for a writer.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        // Entries are taken and given back by the thousand; zeroing each freed one (this
        // SQLite's default) costs a tenth of that work and keeps nothing any reader could see.
        exec("PRAGMA secure_delete=OFF");
    } catch (const DbError& e) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DbError(ErrorCode::StoreUnavailable,
                      QString("Die Sperrdatei %1 ist nicht verwendbar: %2")
                          .arg(QDir::toNativeSeparators(path), e.message()));
    }
}

LockDatabase::~LockDatabase() {
    for (auto& [sql, stmt] : statements_)
        sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

void LockDatabase::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sql));
}

sqlite3_stmt* LockDatabase::statement(const char* sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end())
        return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sql));
    statements_.emplace(sql, stmt);
    return stmt;
}

void LockDatabase::fail(const QString& what) const {
    throw DbError(ErrorCode::Sql, QString("Sperrverwaltung %1: %2 (%3)")
                                      .arg(QDir::toNativeSeparators(path_),
                                           QString::fromUtf8(sqlite3_errmsg(db_)), what));
}

LockDatabase::Query::Query(LockDatabase& db, const char* sql) : db_(db), stmt_(db.statement(sql)) {}

LockDatabase::Query::~Query() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

LockDatabase::Query& LockDatabase::Query::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        db_.fail(QString::fromUtf8(sqlite3_sql(stmt_)));
    return *this;
}

LockDatabase::Query& LockDatabase::Query::bind(int index, qint64 value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
        db_.fail(QString::fromUtf8(sqlite3_sql(stmt_)));
    return *this;
}

bool LockDatabase::Query::next() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        db_.fail(QString::fromUtf8(sqlite3_sql(stmt_)));
    return false;
}

void LockDatabase::Query::run() {
    while (next()) {
    }
}

int LockDatabase::Query::changes() {
    run();
    return sqlite3_changes(sqlite3_db_handle(stmt_));
}

QString LockDatabase::Query::text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                             sqlite3_column_bytes(stmt_, column));
}

QByteArrayView LockDatabase::Query::bytes(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QByteArrayView(text, sqlite3_column_bytes(stmt_, column));
}

qint64 LockDatabase::Query::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

// Every open and close of a table or record runs these: they are kept prepared like the rest.
LockDatabase::WriteTransaction::WriteTransaction(LockDatabase& db) : db_(db) {
    Query(db_, "BEGIN IMMEDIATE").run();
}

LockDatabase::WriteTransaction::~WriteTransaction() {
    if (!open_)
        return;
    try {
        Query(db_, "ROLLBACK").run();
    } catch (const DbError&) {
        // Nothing was committed; a failed rollback leaves the same.
    }
}

void LockDatabase::WriteTransaction::commit() {
    Query(db_, "COMMIT").run();
    open_ = false;
}

}  // namespace vx::db
