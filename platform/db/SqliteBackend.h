#pragma once

#include "platform/db/Backend.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteDialect.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace vx::db {

// Whether each commit waits until the disk holds it (on unless turned off). Only test
// programs, whose stores are thrown away after the run, turn it off: a commit stays whole when
// the process is killed either way; what it gives up is a commit surviving a power cut.
void setCommitsReachDisk(bool on);
bool commitsReachDisk();

// The backend on SQLite: the stores are database files, the main one opened by the
// constructor, every further one attached to the same connection. Prepared statements are kept
// per SQL text for the connection's lifetime.
class SqliteBackend final : public Backend {
public:
    // Opens (creating when missing) the database file `file` as the main store; throws
    // DbError(StoreUnavailable) when it cannot be used.
    explicit SqliteBackend(const QString& file);
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    sqlite3* handle() const { return db_; }

    // Stores.
    int maxAttached() const override;
    void attach(const QString& file, const QString& alias) override;
    void detach(const QString& alias) override;
    qint64 dataVersion(const QString& alias) override;
    bool isReadOnly(const QString& alias) const override;

    // Schema.
    bool tableExists(const QString& store, const QString& table) override;
    std::optional<TableDef> describe(const QString& store, const QString& table) override;
    void forgetLayouts() override { catalogues_.clear(); }
    QStringList tableNames(const QString& store) override;
    void createTable(const QString& store, const TableDef& def) override;
    void dropTable(const QString& store, const QString& table) override;
    void emptyTable(const QString& store, const QString& table) override;
    void renameTable(const QString& store, const QString& from, const QString& to) override;
    void moveTable(const QString& fromStore, const QString& toStore, const QString& table) override;
    void addIndex(const QString& store, const TableDef& layout, const IndexDef& index) override;

    // Transactions and savepoints.
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void release(const QString& name) override;
    void rollbackTo(const QString& name) override;
    void beginRead() override;
    void endRead() override;
    bool inTransaction() const override;
    // Every attached file is read (or write) locked by this transaction: with a rollback
    // journal no other connection commits to it. A look at the change counters locks them.
    bool transactionHoldsStores() const override;

    // Rows.
    std::vector<RowData> select(const SelectSpec& spec) override;
    QString selectSql(const SelectSpec& spec, QVariantList* params = nullptr) const override;
    // `text`, when given, keeps the statement text for later calls of the same shape.
    qint64 count(const QString& store, const QString& table, const QueryExpr& where,
                 QString* text = nullptr) override;
    // The WHERE text of a condition (its shape: values are placeholders).
    QString whereSql(const QueryExpr& where) const override;
    // The values a condition binds, in the order of its text.
    void collectParams(const QueryExpr& e, QVariantList& params) const override;
    qint64 updateWhere(const QString& store, const QString& table, const QStringList& columns,
                       const QVariantList& values, const QueryExpr& where) override;
    QString removeSql(const QString& store, const QString& table, const QString& ridColumn,
                      const QStringList& keyColumns = {}) const override;
    void removeBy(const QString& sql, qint64 rid, const QString& table) override;
    // The same with the statement text made once by the caller.
    QString insertSql(const QString& store, const QString& table,
                      const QStringList& columns) const override;
    QString updateSql(const QString& store, const QString& table, const QString& ridColumn,
                      const QStringList& columns,
                      const QStringList& keyColumns = {}) const override;
    qint64 insertBy(const QString& sql, const QVariantList& values, const QString& table) override;
    void updateBy(const QString& sql, qint64 rid, const QVariantList& values,
                  const QString& table) override;
    // The same with the values taken from a record: `fields` names the ones the statement
    // writes, in its order.
    qint64 insertRow(const QString& sql, const std::vector<QVariant>& row,
                     const std::vector<int>& fields, const QString& table) override;
    void updateRow(const QString& sql, qint64 rid, const std::vector<QVariant>& row,
                   const std::vector<int>& fields, const QString& table) override;
    // A count with its statement text made earlier (see count) and its values given in order.
    qint64 countBy(const QString& sql, const QVariantList& params, const QString& table) override;
    // The same with statements their user keeps (texts made by the calls above).
    qint64 insertRow(ReadStatement& st, const std::vector<QVariant>& row,
                     const std::vector<int>& fields, const QString& table) override;
    void updateRow(ReadStatement& st, qint64 rid, const std::vector<QVariant>& row,
                   const std::vector<int>& fields, const QString& table,
                   const std::vector<QVariant>& key = {}) override;
    qint64 countBy(ReadStatement& st, const QVariantList& params, const QString& table) override;
    void removeBy(ReadStatement& st, qint64 rid, const QString& table,
                  const std::vector<QVariant>& key = {}) override;

    // EXPLAIN QUERY PLAN.
    QStringList queryPlan(const QString& sql) override;

private:
    class Use;
    void stepOnRecord(sqlite3_stmt* s, const QString& table);
    void runKept(ReadStatement& st, const char* sql);
    // Ends a read transaction of beginRead before anything that writes or changes the
    // connection: a save never waits in it for the write lock, nor is committed by endRead.
    void leaveRead();
    // The first step of a reading statement. In a read transaction of beginRead that holds
    // other stores, a busy store is not waited for (see onBusy): the read lets go of its stores
    // and the statement runs again on its own, waiting as long as any other.
    int stepRead(sqlite3_stmt* s);
    // Waits for another connection's lock like SQLite's busy timeout, but not while a read
    // transaction of beginRead holds a store: a commit of another process may be waiting for
    // that very store, and neither would get on until one of them gave up.
    static int onBusy(void* self, int count);
    sqlite3_stmt* prepare(const QString& sql);
    void exec(const QString& sql, const QVariantList& params = {});
    void control(const QString& sql);
    [[noreturn]] void fail(int rc, const QString& what, const QString& table = {}) const;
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
    // What follows the table's name in the statement that creates it.
    static QString tableBody(const TableDef& def);
    QStringList indexSql(const QString& store, const TableDef& def) const;
    QString indexSql(const QString& store, const TableDef& def, const IndexDef& ix) const;
    void dropIndexes(const QString& store, const TableDef& def);
    void writeCatalogue(const QString& store, const TableDef& def);
    void ensureCatalogue(const QString& store);

    SqliteDialect dialect_;
    SqlText text_{dialect_};
    sqlite3* db_;
    QHash<QString, sqlite3_stmt*> cache_;
    // Counts the times cached statements were finalized; kept statements of an older count are
    // prepared again.
    quint64 generation_ = 1;
    QHash<QString, ReadStatement> versionReads_;
    QHash<QString, ReadStatement> controls_;
    // The savepoint statements by savepoint name: a few names, used with every save.
    struct Savepoint {
        QString name;
        ReadStatement open, release, rollbackTo;
    };
    std::vector<Savepoint> savepoints_;
    Savepoint& savepointNamed(const QString& name);
    void runControl(ReadStatement& st, const QString& verb, const QString& name);
    // A transaction's stores: those it is expected to write are write locked as it begins,
    // while a save may still wait for another connection's lock (see begin).
    std::vector<QByteArray> writtenStores() const;
    void endTransaction(std::vector<QByteArray> written);
    static void noteWrite(void* self, int op, const char* store, const char* table, long long rid);
    bool expectAll_ = true;                  // the first transaction and the first after an attach
    mutable bool lockAllNext_ = false;       // the open transaction met a busy store
    std::vector<QByteArray> expected_;       // what the last transaction that wrote wrote
    std::vector<QByteArray> lockedAtBegin_;  // of the open transaction
    std::vector<QByteArray> rowsWritten_;    // stores rows were written to since begin
    QHash<QByteArray, ReadStatement> writeLocks_;
    ReadStatement beginRead_, endRead_;
    bool reading_ = false;  // a read transaction of beginRead is open
    // A store's catalogue rows with the statements that made their tables, by table name in
    // SQLite's case folding (UTF-8): read at once for the store's first table, as a client
    // opens many. Any statement run through exec (schema, catalogue, transactions) drops them.
    struct CatalogueRow {
        QByteArray layout;
        QByteArray made;
    };
    QHash<QString, QHash<QByteArray, CatalogueRow>> catalogues_;
    const QHash<QByteArray, CatalogueRow>& catalogue(const QString& store);
};

// Layout of a table as stored in a store's catalogue (and read back). A field of an unknown
// kind is refused (DbError InvalidValue naming the table and the field).
QByteArray layoutToJson(const TableDef& def);
TableDef layoutFromJson(const QByteArray& json);

}  // namespace vx::db
