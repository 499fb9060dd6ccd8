/*
 * Carries out the Backend operations on one PostgreSQL connection, addressing each store by the
 * alias it is attached under. The alias becomes a schema name through schemas_, which dialect_
 * reads by reference while text_ composes SQL through dialect_; the finished text is prepared and
 * run on conn_. levels_ holds the savepoints and pending_ the schemas written in the open
 * transaction, because the change counters may be raised only after a commit. Statements, write
 * details and row id columns are remembered between calls.
 */
#pragma once

#include "platform/db/Backend.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoreLookup.h"
#include "platform/db/postgres/PgConnection.h"
#include "platform/db/postgres/PgDialect.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace vx::db {

// The backend on a PostgreSQL server: one database for every workstation, one schema per
// folder store, named after the folder's path below the main folder, so that workstations
// that see the same folders use the same stores. Prepared statements are kept per SQL text
// for the connection's lifetime. Another connection's saves are seen through a change
// counter per store that each writer raises once its saves are committed.
class PgBackend final : public Backend, public StoreLookup {
public:
    // Connects and opens (creating when missing) the store of `mainFolder`; throws
    // DbError(StoreUnavailable) when the server cannot be used.
    PgBackend(const PgSettings& settings, const QString& mainFolder);
    // Prepared is only declared in this header, so its objects cannot be deleted here; cache_
    // holds plain pointers, and QHash does not free what its values point to.
    ~PgBackend() override;
    // A copy would carry a dialect_ whose reference still points at the other object's schemas_,
    // and conn_ cannot be copied either.
    PgBackend(const PgBackend&) = delete;
    PgBackend& operator=(const PgBackend&) = delete;

    // The schema that holds the store of `folder`.
    QString schemaOf(const QString& folder) const;
    // PgConnection knows nothing of this class. A BEGIN sent straight through it leaves no trace
    // in levels_, and a write sent that way does not enter pending_.
    PgConnection& connection() { return conn_; }

    bool storeExists(const QString& file) override;

    int maxAttached() const override;
    void attach(const QString& file, const QString& alias) override;
    void detach(const QString& alias) override;
    qint64 dataVersion(const QString& alias) override;
    bool isReadOnly(const QString& alias) const override;

    bool tableExists(const QString& store, const QString& table) override;
    std::optional<TableDef> describe(const QString& store, const QString& table) override;
    QStringList tableNames(const QString& store) override;
    void createTable(const QString& store, const TableDef& def) override;
    void dropTable(const QString& store, const QString& table) override;
    void emptyTable(const QString& store, const QString& table) override;
    void renameTable(const QString& store, const QString& from, const QString& to) override;
    void moveTable(const QString& fromStore, const QString& toStore, const QString& table) override;
    void addIndex(const QString& store, const TableDef& layout, const IndexDef& index) override;

    // The connection has a single transaction, so begin, commit and rollback cover all attached
    // stores together, not one alias.
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void release(const QString& name) override;
    void rollbackTo(const QString& name) override;
    // Both are empty: a read bracket opens no transaction here. Under PostgreSQL's default
    // isolation, each statement then sees what was committed when it began, so two selects inside
    // one bracket may differ.
    void beginRead() override {}
    void endRead() override {}
    bool inTransaction() const override;

    std::vector<RowData> select(const SelectSpec& spec) override;
    QString selectSql(const SelectSpec& spec, QVariantList* params = nullptr) const override;
    qint64 count(const QString& store, const QString& table, const QueryExpr& where,
                 QString* text = nullptr) override;
    QString whereSql(const QueryExpr& where) const override;
    void collectParams(const QueryExpr& e, QVariantList& params) const override;
    qint64 updateWhere(const QString& store, const QString& table, const QStringList& columns,
                       const QVariantList& values, const QueryExpr& where) override;
    // Default arguments are chosen by the static type of the caller's pointer or reference, so
    // those written here must stay equal to the ones in Backend.
    QString removeSql(const QString& store, const QString& table, const QString& ridColumn,
                      const QStringList& keyColumns = {}) const override;
    void removeBy(const QString& sql, qint64 rid, const QString& table) override;
    QString insertSql(const QString& store, const QString& table,
                      const QStringList& columns) const override;
    QString updateSql(const QString& store, const QString& table, const QString& ridColumn,
                      const QStringList& columns,
                      const QStringList& keyColumns = {}) const override;
    qint64 insertBy(const QString& sql, const QVariantList& values, const QString& table) override;
    void updateBy(const QString& sql, qint64 rid, const QVariantList& values,
                  const QString& table) override;
    qint64 insertRow(const QString& sql, const std::vector<QVariant>& row,
                     const std::vector<int>& fields, const QString& table) override;
    void updateRow(const QString& sql, qint64 rid, const std::vector<QVariant>& row,
                   const std::vector<int>& fields, const QString& table) override;
    qint64 countBy(const QString& sql, const QVariantList& params, const QString& table) override;
    qint64 insertRow(ReadStatement& st, const std::vector<QVariant>& row,
                     const std::vector<int>& fields, const QString& table) override;
    void updateRow(ReadStatement& st, qint64 rid, const std::vector<QVariant>& row,
                   const std::vector<int>& fields, const QString& table,
                   const std::vector<QVariant>& key = {}) override;
    qint64 countBy(ReadStatement& st, const QVariantList& params, const QString& table) override;
    void removeBy(ReadStatement& st, qint64 rid, const QString& table,
                  const std::vector<QVariant>& key = {}) override;

    QStringList queryPlan(const QString& sql) override;

private:
    struct Prepared;
    // What a writing statement writes: its schema, and for an insert the position of an
    // AutoInc key among its values (-1 when it has none).
    struct WriteInfo {
        QString schema;
        QString table;
        QString ridColumn;
        int ridValue = -1;
    };

    using Result = PgConnection::Result;
    // The returned pointer is not the caller's to delete, as the same object stays in cache_ for
    // the next use of the text.
    Prepared* prepare(const QString& sql);
    Prepared* prepareKept(ReadStatement& st);
    Result run(Prepared* p, const QVariantList& params, const QString& table);
    Result runWrite(Prepared* p, const QString& sql, const QVariantList& params,
                    const QString& table);
    void exec(const QString& sql, const QVariantList& params = {}, const QString& table = {});
    Result query(const QString& sql, const QVariantList& params, const QString& table = {});
    // Being noreturn, it has to end in a throw on every path; callers may leave out a return after
    // it.
    [[noreturn]] void fail(const PgConnection::Failure& f, const QString& what,
                           const QString& table = {}) const;
    void dropStatements();
    void schemaChanged();
    void written(const WriteInfo& info);
    void raiseCounter(const QString& schema);
    void ensureStore(const QString& schema);
    void ensureShared();
    QString schema(const QString& alias) const;
    QString qualified(const QString& store, const QString& table) const;
    QString regclass(const QString& store, const QString& table) const;
    QString ridOf(const QString& store, const QString& table) const;
    QString createSql(const QString& store, const TableDef& def) const;
    QStringList indexSql(const QString& store, const TableDef& def) const;
    QString indexSql(const QString& store, const TableDef& def, const IndexDef& ix) const;
    void dropIndexes(const QString& store, const TableDef& def);
    void writeCatalogue(const QString& store, const TableDef& def);
    qint64 insertWith(Prepared* p, const QString& sql, const QVariantList& values,
                      const QString& table);
    void changeOne(Prepared* p, const QString& sql, const QVariantList& values,
                   const QString& table);
    const WriteInfo& writeInfo(const QString& sql) const;

    // Declared first and therefore destroyed last, so the connection is still there while the
    // other members go.
    PgConnection conn_;
    QString mainFolder_;
    // Must stay ahead of dialect_, which binds to it, as dialect_ must stay ahead of text_:
    // members are built in the order of declaration. The dialect sees a changed entry at once, and
    // an alias without an entry makes it throw StoreUnavailable.
    QHash<QString, QString> schemas_;  // alias -> schema
    PgDialect dialect_{schemas_};
    SqlText text_{dialect_};
    // The texts contain the schema, not the alias. An alias attached later to another schema thus
    // yields another text and another entry. Storing pointers keeps a Prepared at its address when
    // the hash grows.
    QHash<QString, Prepared*> cache_;
    quint64 generation_ = 1;
    // A prepared statement's name must be unique within its connection; a name still in use is
    // refused by the server.
    quint64 nextName_ = 1;
    // Mutable so that const methods can fill it on demand. A QHash may move its entries when it
    // grows, so a reference to one must not be kept across an insertion.
    mutable QHash<QString, WriteInfo> writes_;  // by statement text
    mutable QHash<QString, QString> rids_;      // "schema/table" -> row id column
    // The counter of a store is shared by its writers, so this connection's own raises have to be
    // told apart from those of others.
    QHash<QString, qint64> ownRaises_;          // by schema
    // A set, so a schema written many times in one transaction stands here once.
    QSet<QString> pending_;                     // schemas written in the open transaction
    struct Level {
        QString name;
        bool began = false;  // the savepoint began the transaction
    };
    // Innermost savepoint last. PostgreSQL accepts a savepoint only inside a transaction, so one
    // asked for outside has to begin it: savepoint a and then b from idle gives (a, true), (b,
    // false), and only the level marked true may end the transaction.
    std::vector<Level> levels_;
};

}  // namespace vx::db
