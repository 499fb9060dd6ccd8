#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

struct pg_conn;
struct pg_result;

namespace vx::db {

// Where the server is. Empty parts are left to libpq (its environment, service file and
// defaults); the password comes only from the user's password or service file.
struct PgSettings {
    QString host;
    QString port;
    QString database;
    QString user;
};

// One libpq connection. Values are always sent as parameters, never as statement text.
class PgConnection {
public:
    // Throws DbError(StoreUnavailable) with a German text when the server cannot be reached or
    // refuses the login; the server's own words go only to the detail.
    explicit PgConnection(const PgSettings& settings);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    pg_conn* handle() const { return conn_; }

    // A result that is cleared when it goes out of scope.
    class Result {
    public:
        explicit Result(pg_result* r = nullptr) : r_(r) {}
        ~Result();
        Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
        Result& operator=(Result&& o) noexcept;
        Result(const Result&) = delete;
        Result& operator=(const Result&) = delete;
        pg_result* get() const { return r_; }
        int rows() const;
        bool isNull(int row, int column) const;
        QString text(int row, int column) const;
        qint64 integer(int row, int column) const;
        // The stored form of a column (qint64, double, QString, QByteArray or null).
        QVariant stored(int row, int column) const;
        qint64 affected() const;

    private:
        pg_result* r_;
    };

    // The error of a failed result: its SQLSTATE and the server's message.
    struct Failure {
        QByteArray state;
        QString message;
    };

    // Runs a statement with parameters ($1, $2 …) given as stored values. Returns the result
    // or, on failure, an empty result and fills `failure`.
    Result exec(const QByteArray& sql, const QVariantList& params, Failure* failure);
    // The same on a statement prepared under `name`.
    Result execPrepared(const QByteArray& name, const QVariantList& params, Failure* failure);
    bool prepare(const QByteArray& name, const QByteArray& sql, Failure* failure);
    bool isOk() const;

private:
    Result finish(pg_result* r, Failure* failure);

    pg_conn* conn_ = nullptr;
};

// A text that names the server without the password, for messages.
QString describeServer(const PgSettings& settings);

}  // namespace vx::db
