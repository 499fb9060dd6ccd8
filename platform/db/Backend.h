#pragma once

#include "platform/db/QueryExpr.h"
#include "platform/db/TableDef.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace vx::db {

// A prepared statement of the backend that made it; the table layer only keeps it.
struct BackendStatement;

// One record as read: its row id and the stored values of the selected columns, then those of
// the joined columns.
struct RowData {
    qint64 rid = 0;
    std::vector<QVariant> values;
    quint64 joined = 0;  // the reader's stamp of the joined values; 0 when none were read
    quint32 part = 0;    // which columns the reader read (its own numbering), 0 when all
};

// A value of another table read with each record, as a left join would: `result` of the
// record of `table` (in `store`) whose `key` equals the record's column `own`, blank when
// there is none. `key` must be unique in its table.
struct JoinedColumn {
    QString store, table, key, result, own;
};

// A reading statement its user keeps between calls: its text is made once, and the prepared
// statement is then only bound and stepped (no text is built, hashed or looked up per call).
struct ReadStatement {
    QString sql;
    BackendStatement* stmt = nullptr;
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
    // Columns of other tables read after `columns` (part of the statement's shape), and the
    // stamp each row read gets.
    const std::vector<JoinedColumn>* joined = nullptr;
    quint64 joinStamp = 0;
    // For a read of some of the table's columns: where each of `columns` goes among the row's
    // values, which then number `width` (those not read blank), followed by the joined ones.
    // Null: the values in the order of `columns`.
    const std::vector<int>* places = nullptr;
    size_t width = 0;
    // Nonzero: a reused row whose `part` equals it was read with the same places and holds
    // blanks everywhere else (but where the caller itself fills in), which need no clearing.
    quint32 part = 0;
};

// The store engine under the table layer: the only writer of SQL, for the stores of one
// connection. The cursor and Database reach the engine only through this interface, one call per
// statement (values are decoded inside the backend, never through a call per field). Identifiers
// are always quoted; values are always bound. Errors are DbError with the layer's codes.
class Backend {
public:
    virtual ~Backend() = default;

    // The column holding the row id of a table: its AutoInc key, else a hidden column.
    static QString ridColumn(const TableDef& def) {
        if (def.primaryKey.size() == 1) {
            const FieldDef* f = def.field(def.primaryKey.first());
            if (f && f->type == FieldType::AutoInc)
                return f->name;
        }
        return hiddenRidColumn();
    }
    static QString hiddenRidColumn() { return QStringLiteral("_rid"); }
    // An identifier quoted the standard SQL way.
    static QString quote(const QString& identifier) {
        // Built in one piece: statement texts quote every column they name.
        QString out;
        out.reserve(identifier.size() + 2);
        out += QLatin1Char('"');
        if (identifier.contains(QLatin1Char('"'))) {
            QString doubled = identifier;
            out += doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
        } else {
            out += identifier;
        }
        out += QLatin1Char('"');
        return out;
    }

    // The `n`th joined column of a select from `ownTable` (both names as the statement
    // qualifies them): a subquery per record, which on a unique key reads as a left join does
    // and keeps the statement's order and limit as they are.
    static QString joinedColumnSql(const JoinedColumn& j, int n, const QString& otherTable,
                                   const QString& ownTable) {
        const QString alias = quote(QStringLiteral("_vx_j%1").arg(n));
        return QStringLiteral("(SELECT %1.%2 FROM %3 AS %1 WHERE %1.%4 = %5.%6)")
            .arg(alias, quote(j.result), otherTable, quote(j.key), ownTable, quote(j.own));
    }

    // Fills a row's values as `spec` places them; `read(i, slot)` puts the i-th value read
    // after the row id into `slot`, which may hold an older value. The row's storage is reused.
    template <class Read>
    static void fillRow(RowData& r, const SelectSpec& spec, Read read) {
        const size_t columns = size_t(spec.columns.size());
        const size_t joined = spec.joined ? spec.joined->size() : 0;
        if (!spec.places) {
            r.values.resize(columns + joined);
            for (size_t i = 0; i < columns + joined; ++i)
                read(i, r.values[i]);
            return;
        }
        const bool clean =
            spec.part != 0 && r.part == spec.part && r.values.size() == spec.width + joined;
        if (r.values.size() != spec.width + joined)
            r.values.resize(spec.width + joined);
        // A reused row read the same way holds blanks there already.
        for (size_t i = 0; !clean && i < spec.width; ++i) {
            if (r.values[i].isValid())
                r.values[i] = QVariant();
        }
        for (size_t i = 0; i < columns; ++i)
            read(i, r.values[size_t((*spec.places)[i])]);
        for (size_t j = 0; j < joined; ++j)
            read(columns + j, r.values[spec.width + j]);
    }

    // Stores besides the main one that may be attached at a time.
    virtual int maxAttached() const = 0;
    virtual void attach(const QString& file, const QString& alias) = 0;
    virtual void detach(const QString& alias) = 0;
    // A counter that changes when another connection changed the store.
    virtual qint64 dataVersion(const QString& alias) = 0;
    // Whether the store was opened for reading only.
    virtual bool isReadOnly(const QString& alias) const = 0;

    // Schema.
    virtual bool tableExists(const QString& store, const QString& table) = 0;
    virtual std::optional<TableDef> describe(const QString& store, const QString& table) = 0;
    // What describe read before may be out of date (another process changed a store).
    virtual void forgetLayouts() {}
    virtual QStringList tableNames(const QString& store) = 0;
    virtual void createTable(const QString& store, const TableDef& def) = 0;  // replaces one
    virtual void dropTable(const QString& store, const QString& table) = 0;
    virtual void emptyTable(const QString& store, const QString& table) = 0;
    virtual void renameTable(const QString& store, const QString& from, const QString& to) = 0;
    virtual void moveTable(const QString& fromStore, const QString& toStore,
                           const QString& table) = 0;
    // `layout`: the table's layout as known now (Database keeps it).
    virtual void addIndex(const QString& store, const TableDef& layout, const IndexDef& index) = 0;

    // Transactions and savepoints.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual void savepoint(const QString& name) = 0;
    virtual void release(const QString& name) = 0;
    virtual void rollbackTo(const QString& name) = 0;
    // A deferred transaction for a few reads in a row: the stores are locked once for all of
    // them rather than once per statement. Only outside a transaction.
    virtual void beginRead() = 0;
    virtual void endRead() = 0;
    // Whether the connection has a transaction open (also one the engine left open itself).
    virtual bool inTransaction() const = 0;
    // Whether the open transaction holds every attached store so that no other connection can
    // commit to any of them until it ends: their change counters stand still.
    virtual bool transactionHoldsStores() const { return false; }

    // Rows.
    virtual std::vector<RowData> select(const SelectSpec& spec) = 0;
    virtual QString selectSql(const SelectSpec& spec, QVariantList* params = nullptr) const = 0;
    // `text`, when given, keeps the statement text for later calls of the same shape.
    virtual qint64 count(const QString& store, const QString& table, const QueryExpr& where,
                         QString* text = nullptr) = 0;
    // The WHERE text of a condition (its shape: values are placeholders).
    virtual QString whereSql(const QueryExpr& where) const = 0;
    // The values a condition binds, in the order of its text.
    virtual void collectParams(const QueryExpr& e, QVariantList& params) const = 0;
    // One statement each, written by the calls below.
    virtual qint64 insert(const QString& store, const QString& table, const QStringList& columns,
                          const QVariantList& values) {
        return insertBy(insertSql(store, table, columns), values, table);
    }
    virtual void update(const QString& store, const QString& table, const QString& ridColumn,
                        qint64 rid, const QStringList& columns, const QVariantList& values) {
        if (!columns.isEmpty())
            updateBy(updateSql(store, table, ridColumn, columns), rid, values, table);
    }
    virtual void remove(const QString& store, const QString& table, const QString& ridColumn,
                        qint64 rid) {
        removeBy(removeSql(store, table, ridColumn), rid, table);
    }
    // Sets `columns` to `values` in every row `where` matches, in one statement; returns how
    // many rows it changed.
    virtual qint64 updateWhere(const QString& store, const QString& table,
                               const QStringList& columns, const QVariantList& values,
                               const QueryExpr& where) = 0;
    // `keyColumns`: the statement also names the record by these columns' values (as read), so
    // that a record another process gave another key meanwhile is not touched.
    virtual QString removeSql(const QString& store, const QString& table, const QString& ridColumn,
                              const QStringList& keyColumns = {}) const = 0;
    virtual void removeBy(const QString& sql, qint64 rid, const QString& table) = 0;
    // The same with the statement text made once by the caller.
    virtual QString insertSql(const QString& store, const QString& table,
                              const QStringList& columns) const = 0;
    virtual QString updateSql(const QString& store, const QString& table, const QString& ridColumn,
                              const QStringList& columns,
                              const QStringList& keyColumns = {}) const = 0;
    virtual qint64 insertBy(const QString& sql, const QVariantList& values,
                            const QString& table) = 0;
    virtual void updateBy(const QString& sql, qint64 rid, const QVariantList& values,
                          const QString& table) = 0;
    // The same with the values taken from a record: `fields` names the ones the statement
    // writes, in its order.
    virtual qint64 insertRow(const QString& sql, const std::vector<QVariant>& row,
                             const std::vector<int>& fields, const QString& table) = 0;
    virtual void updateRow(const QString& sql, qint64 rid, const std::vector<QVariant>& row,
                           const std::vector<int>& fields, const QString& table) = 0;
    // A count with its statement text made earlier (see count) and its values given in order.
    virtual qint64 countBy(const QString& sql, const QVariantList& params,
                           const QString& table) = 0;
    // The same with statements their user keeps (texts made by the calls above).
    virtual qint64 insertRow(ReadStatement& st, const std::vector<QVariant>& row,
                             const std::vector<int>& fields, const QString& table) = 0;
    // `key`: the values of the statement's key columns. Throws RecordDeleted when no record
    // has the row id (and key).
    virtual void updateRow(ReadStatement& st, qint64 rid, const std::vector<QVariant>& row,
                           const std::vector<int>& fields, const QString& table,
                           const std::vector<QVariant>& key = {}) = 0;
    virtual qint64 countBy(ReadStatement& st, const QVariantList& params, const QString& table) = 0;
    virtual void removeBy(ReadStatement& st, qint64 rid, const QString& table,
                          const std::vector<QVariant>& key = {}) = 0;

    // The plan lines the engine gives for a statement.
    virtual QStringList queryPlan(const QString& sql) = 0;
    // Called with the SQL text of every reading statement the cursors run (for plan checks).
    std::function<void(const QString& sql)> readObserver;
};

}  // namespace vx::db
