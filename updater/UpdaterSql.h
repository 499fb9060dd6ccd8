#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace vx::updater {

// Plain statements on the program's connection, for the conversion's own row work: no record
// rules, no audit stamps, no change protocol. Failures throw DbError with the engine's message.
class UpdaterSql {
public:
    explicit UpdaterSql(sqlite3* handle) : h_(handle) {}

    // An identifier in double quotes.
    static QString quoted(const QString& name);
    // "store"."table"
    static QString qualified(const QString& store, const QString& table);

    // Runs the statement to its end; answers the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {}) const;
    // All rows of a query; integers as qlonglong, floats as double, texts as QString.
    std::vector<std::vector<QVariant>> rows(const QString& sql,
                                            const QVariantList& params = {}) const;
    // The first column of the first row; an invalid QVariant when there is none.
    QVariant value(const QString& sql, const QVariantList& params = {}) const;

    // Hands each row to `row` as it is read.
    void each(const QString& sql, const QVariantList& params,
              const std::function<void(const std::vector<QVariant>&)>& row) const;

    // One statement prepared once and run again and again with new values.
    class Prepared {
    public:
        Prepared(sqlite3* handle, const QString& sql);
        ~Prepared();
        Prepared(const Prepared&) = delete;
        Prepared& operator=(const Prepared&) = delete;
        void run(const QVariantList& params);

    private:
        struct Impl;
        std::unique_ptr<Impl> d;
    };

    sqlite3* handle() const { return h_; }

private:
    sqlite3* h_;
};

}  // namespace vx::updater
