#pragma once

#include "platform/db/QueryExpr.h"
#include "platform/db/TableDef.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vx::db {

// One record as read: its row id and the stored values of the selected columns.
struct RowData {
    qint64 rid = 0;
    std::vector<QVariant> values;
};

// A reading statement its user keeps between calls: its text is made once, and the prepared
// statement is then only bound and stepped (no text is built, hashed or looked up per call).
struct ReadStatement {
    QString sql;
    sqlite3_stmt* stmt = nullptr;
    quint64 generation = 0;  // of the backend's statements when `stmt` was taken
};

// Everything one reading statement needs; the backend turns it into SQL.
struct SelectSpec {
    QString store;  // schema alias of the store
    QString table;
    QString ridColumn;
    QStringList columns;
    QueryExpr where;
    std::vector<OrderColumn> order;
    bool reverse = false;  // walk the order backwards
    int limit = -1;
    int offset = -1;  // records passed over first (with a limit)
    // The statement text of an earlier spec of the same shape (same conditions but for their
    // values), to spare building it again; empty to build it.
    QString sql;
    // A statement kept by the caller for this shape. Without its text yet, the spec is rendered
    // and the text kept; with it, `params` are bound instead of the conditions' values and the
    // conditions are not looked at (the caller knows they are not always false).
    ReadStatement* kept = nullptr;
    QVariantList params;
    // Rows a cursor no longer shows: their storage is filled again before new rows are made.
    std::vector<RowData>* reuse = nullptr;
};

// The only writer of SQL: schema, rows and transactions of the stores on one SQLite
// connection. Identifiers are always quoted; values are always bound. Prepared statements are
// kept per SQL text for the connection's lifetime.
class SqliteBackend {
public:
    explicit SqliteBackend(sqlite3* db);
    ~SqliteBackend();
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    sqlite3* handle() const { return db_; }
    static QString quote(const QString& identifier);
    // The column holding the row id of a table: its AutoInc key, else a hidden column.
    static QString ridColumn(const TableDef& def);
    static QString hiddenRidColumn();

    // Stores.
    void configureMain();
    void attach(const QString& file, const QString& alias);
    void detach(const QString& alias);
    qint64 dataVersion(const QString& alias);

    // Schema.
    bool tableExists(const QString& store, const QString& table);
    std::optional<TableDef> describe(const QString& store, const QString& table);
    QStringList tableNames(const QString& store);
    void createTable(const QString& store, const TableDef& def);  // replaces an existing one
    void dropTable(const QString& store, const QString& table);
    void emptyTable(const QString& store, const QString& table);
    void renameTable(const QString& store, const QString& from, const QString& to);
    void moveTable(const QString& fromStore, const QString& toStore, const QString& table);
    // `layout`: the table's layout as known now (Database keeps it).
    void addIndex(const QString& store, const TableDef& layout, const IndexDef& index);

    // Transactions and savepoints.
    void begin();
    void commit();
    void rollback();
    void savepoint(const QString& name);
    void release(const QString& name);
    void rollbackTo(const QString& name);
    // A deferred transaction for a few reads in a row: the stores are locked once for all of
    // them rather than once per statement. Only outside a transaction.
    void beginRead();
    void endRead();

    // Rows.
    std::vector<RowData> select(const SelectSpec& spec);
    QString selectSql(const SelectSpec& spec, QVariantList* params = nullptr) const;
    // `text`, when given, keeps the statement text for later calls of the same shape.
    qint64 count(const QString& store, const QString& table, const QueryExpr& where,
                 QString* text = nullptr);
    // The WHERE text of a condition (its shape: values are placeholders).
    QString whereSql(const QueryExpr& where) const;
    // The values a condition binds, in the order of its text.
    static void collectParams(const QueryExpr& e, QVariantList& params);
    qint64 insert(const QString& store, const QString& table, const QStringList& columns,
                  const QVariantList& values);
    void update(const QString& store, const QString& table, const QString& ridColumn, qint64 rid,
                const QStringList& columns, const QVariantList& values);
    void remove(const QString& store, const QString& table, const QString& ridColumn, qint64 rid);
    // `keyColumns`: the statement also names the record by these columns' values (as read), so
    // that a record another process gave another key meanwhile is not touched.
    QString removeSql(const QString& store, const QString& table, const QString& ridColumn,
                      const QStringList& keyColumns = {}) const;
    void removeBy(const QString& sql, qint64 rid, const QString& table);
    // The same with the statement text made once by the caller.
    QString insertSql(const QString& store, const QString& table, const QStringList& columns) const;
    QString updateSql(const QString& store, const QString& table, const QString& ridColumn,
                      const QStringList& columns, const QStringList& keyColumns = {}) const;
    qint64 insertBy(const QString& sql, const QVariantList& values, const QString& table);
    void updateBy(const QString& sql, qint64 rid, const QVariantList& values, const QString& table);
    // The same with the values taken from a record: `fields` names the ones the statement
    // writes, in its order.
    qint64 insertRow(const QString& sql, const std::vector<QVariant>& row,
                     const std::vector<int>& fields, const QString& table);
    void updateRow(const QString& sql, qint64 rid, const std::vector<QVariant>& row,
                   const std::vector<int>& fields, const QString& table);
    // A count with its statement text made earlier (see count) and its values given in order.
    qint64 countBy(const QString& sql, const QVariantList& params, const QString& table);
    // The same with statements their user keeps (texts made by the calls above).
    qint64 insertRow(ReadStatement& st, const std::vector<QVariant>& row,
                     const std::vector<int>& fields, const QString& table);
    // `key`: the values of the statement's key columns. Throws RecordDeleted when no record
    // has the row id (and key).
    void updateRow(ReadStatement& st, qint64 rid, const std::vector<QVariant>& row,
                   const std::vector<int>& fields, const QString& table,
                   const std::vector<QVariant>& key = {});
    qint64 countBy(ReadStatement& st, const QVariantList& params, const QString& table);
    void removeBy(ReadStatement& st, qint64 rid, const QString& table,
                  const std::vector<QVariant>& key = {});

    // The plan lines SQLite gives for a statement (EXPLAIN QUERY PLAN).
    QStringList queryPlan(const QString& sql);
    // Called with the SQL text of every reading statement the cursors run (for plan checks).
    std::function<void(const QString& sql)> readObserver;

private:
    class Use;
    void stepOnRecord(sqlite3_stmt* s, const QString& table);
    void runKept(ReadStatement& st, const char* sql);
    sqlite3_stmt* prepare(const QString& sql);
    void exec(const QString& sql, const QVariantList& params = {});
    [[noreturn]] void fail(int rc, const QString& what, const QString& table = {}) const;
    QString render(const QueryExpr& e, QVariantList& params) const;
    sqlite3_stmt* prepareKept(ReadStatement& st);
    qint64 insertWith(sqlite3_stmt* s, const std::vector<QVariant>& row,
                      const std::vector<int>& fields, const QString& table);
    void updateWith(sqlite3_stmt* s, qint64 rid, const std::vector<QVariant>& row,
                    const std::vector<int>& fields, const QString& table,
                    const std::vector<QVariant>& key = {});
    qint64 countWith(sqlite3_stmt* s, const QVariantList& params, const QString& table);
    void removeWith(sqlite3_stmt* s, qint64 rid, const QString& table,
                    const std::vector<QVariant>& key = {});
    void dropStatements();
    QString qualified(const QString& store, const QString& table) const;
    QString createSql(const QString& store, const TableDef& def) const;
    QStringList indexSql(const QString& store, const TableDef& def) const;
    QString indexSql(const QString& store, const TableDef& def, const IndexDef& ix) const;
    void dropIndexes(const QString& store, const TableDef& def);
    void writeCatalogue(const QString& store, const TableDef& def);
    void ensureCatalogue(const QString& store);

    sqlite3* db_;
    QHash<QString, sqlite3_stmt*> cache_;
    // Counts the times cached statements were finalized; kept statements of an older count are
    // prepared again.
    quint64 generation_ = 1;
    QHash<QString, ReadStatement> versionReads_;
    ReadStatement beginRead_, endRead_;
};

// Layout of a table as stored in a store's catalogue (and read back).
QByteArray layoutToJson(const TableDef& def);
TableDef layoutFromJson(const QByteArray& json);

}  // namespace vx::db
