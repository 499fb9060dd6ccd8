#pragma once

#include "platform/db/Backend.h"
#include "platform/db/DbError.h"
#include "platform/db/TableDef.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace vx::db {

class LockService;

// The process's one connection to its stores. A folder that holds tables holds one store file
// "Tabellen.sqlite"; the store of the folder given first is the connection's main file, every
// further folder is attached when first used, so that one transaction can span tables of several
// folders and commit atomically. Table names compare without case and without ".DB".
class Database {
public:
    // Opens (creating when missing) the store of `mainFolder`, normally the program folder, on
    // SQLite. Throws DbError(StoreUnavailable) when the folder cannot hold a store.
    explicit Database(const QString& mainFolder);
    // The same on another backend, whose main store is that of `mainFolder`.
    Database(const QString& mainFolder, std::unique_ptr<Backend> backend);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static QString storeFileName();
    // "Adressen.DB" -> "Adressen"; "Ordner/User7List.DB" -> "User7List".
    static QString tableName(const QString& name);
    static QString cleanFolder(const QString& folder);

    Backend& backend() { return *backend_; }
    // The SQLite connection (tests and the benchmarks' plain twins run their own statements on
    // it); nullptr on another backend.
    sqlite3* handle() const { return sqlite_; }
    QString mainFolder() const { return mainFolder_; }

    // The schema alias of a folder's store, attached on first use. With `create` false an
    // absent store file is not created and an empty alias is returned. Attaching is refused
    // inside a transaction.
    QString storeOf(const QString& folder, bool create = true);
    void attachFolder(const QString& folder) { storeOf(folder, true); }
    // Throws DbError(TableInUse) while a cursor of this process has a table of it open.
    void detachFolder(const QString& folder);
    // Open cursors per store, kept by the cursors.
    void cursorOpened(const QString& store) { ++openCursors_[store]; }
    void cursorClosed(const QString& store) { --openCursors_[store]; }
    QString folderOfStore(const QString& alias) const;

    // Whether saves to the folder's store must fail: its file or folder cannot be written.
    bool isReadOnly(const QString& folder);

    bool tableExists(const QString& folder, const QString& name);
    // Creates the table, replacing one of the same name with its records.
    void createTable(const QString& folder, const TableDef& def);
    void dropTable(const QString& folder, const QString& name);
    void emptyTable(const QString& folder, const QString& name);
    void renameTable(const QString& folder, const QString& from, const QString& to);
    // Moves a table to another folder's store; never replaces a table there. One transaction:
    // when any step fails the table stays where it was.
    void moveTable(const QString& fromFolder, const QString& toFolder, const QString& name);
    void addIndex(const QString& folder, const QString& name, const IndexDef& index);
    std::optional<TableDef> describe(const QString& folder, const QString& name);
    // The layout of a table of an attached store, kept until the schema may have changed.
    std::optional<TableDef> layoutOf(const QString& store, const QString& table);
    QStringList tableNames(const QString& folder);

    // Reading statements of the cursors, by table and view shape, shared by all cursors.
    struct StatementTexts {
        QHash<QByteArray, std::vector<ReadStatement>> byShape;
        // How far the last cursor closed on this view walked on from its first record: a new
        // cursor's first read fetches as many (a form showing the same grid page again).
        int firstWalk = 0;
    };
    std::shared_ptr<StatementTexts> statementTexts(const QString& shapeKey);
    // Row storage a closed cursor leaves for the next one's reads (any table): a form opened
    // again and again fills the same rows instead of freeing and allocating them each time.
    void keepSpareRows(std::vector<RowData>& rows);  // takes some or all of them
    void takeSpareRows(std::vector<RowData>& into);

    // Record locks and table use between processes; none (every lock granted) until set.
    void setLockService(LockService* service) { locks_ = service; }
    LockService* lockService() const { return locks_; }
    // Asks the user whether a save, or the begin of an outermost transaction, that met a store
    // another program held past the wait is to wait once more; none set, or inside a
    // transaction (no dialog while one is open): no.
    void setBusyQuestion(std::function<bool(const DbError&)> ask) {
        busyQuestion_ = std::move(ask);
    }
    bool askAgainWhenBusy(const DbError& e) const;
    // The name the windows show a field by, for the engine's own messages ("Sprache" for
    // `SpracheIDa` of "Adressen"); none set, or an empty answer: the field's column.
    void setFieldCaptions(std::function<QString(QStringView table, QStringView field)> captions) {
        fieldCaptions_ = std::move(captions);
    }
    QString fieldCaption(const QString& table, const QString& field) const {
        const QString caption = fieldCaptions_ ? fieldCaptions_(table, field) : QString();
        return caption.isEmpty() ? field : caption;
    }

    // Change counters the cursors compare to see saves of other cursors and processes.
    quint64 tableVersion(const QString& store, const QString& table) const;
    // A stable counter of one table; its version is *counter + epoch().
    quint64* versionCounter(const QString& store, const QString& table);
    quint64 epoch() const { return epoch_; }
    void touch(const QString& store, const QString& table);
    void touchAll();
    // Looks whether another process changed a store. What is only shown may look at most every
    // poll interval (`minIntervalMs` < 0) and show the rest on the next look; a write decision
    // looks always (0): it must see every committed change.
    void pollExternalChanges(int minIntervalMs = -1);
    // Looks at one store only (always), e.g. before its layouts are used; the other stores
    // wait for their next look.
    void pollStore(const QString& store);
    void setPollInterval(int ms) { pollIntervalMs_ = ms; }
    int pollInterval() const { return pollIntervalMs_; }

    // Transactions; nested ones are savepoints. Use Transaction rather than these.
    int transactionDepth() const { return depth_; }
    bool inTransaction() const { return depth_ > 0; }
    int beginTransaction();
    void commitTransaction(int level);
    void rollbackTransaction(int level);
    // A record lock taken for a save inside a transaction: held until the outermost
    // transaction ends, so that nobody reads the record before the save is committed.
    void holdLockUntilTransactionEnds(const QString& folder, const QString& table,
                                      const QString& key);

private:
    bool storeChanged(const QString& store);  // and takes its new version
    void releaseHeldLocks();

    QString requireStore(const QString& folder, const QString& name, bool create);
    void requireUnused(const QString& store, const QString& table);

    std::unique_ptr<Backend> backend_;
    sqlite3* sqlite_ = nullptr;
    QString mainFolder_;
    QHash<QString, QString> aliasOfFolder_;
    QHash<QString, qint64> dataVersion_;
    QHash<QString, int> openCursors_;
    QHash<QString, quint64> lastUse_;
    quint64 useClock_ = 0;
    struct KnownLayout {
        TableDef def;
        quint64 stamp = 0;
    };
    QHash<QString, KnownLayout> layouts_;
    quint64 describedStamp_ = ~quint64(0);  // of the stamp the backend's layouts were read at
    QHash<QString, std::shared_ptr<StatementTexts>> texts_;
    std::vector<RowData> spareRows_;
    quint64 schemaEpoch_ = 1;
    QHash<QString, std::shared_ptr<quint64>> versions_;
    quint64 epoch_ = 0;
    int nextAlias_ = 1;
    int depth_ = 0;
    std::vector<QString> savepointNames_;  // by depth, made once
    const QString& savepointName(int depth);
    LockService* locks_ = nullptr;
    std::function<bool(const DbError&)> busyQuestion_;
    std::function<QString(QStringView, QStringView)> fieldCaptions_;
    struct HeldLock {
        LockService* service = nullptr;
        QString folder, table, key;
    };
    std::vector<HeldLock> heldLocks_;
    qint64 lastPollMs_ = 0;  // on the coarse clock (see Database.cpp)
    int pollIntervalMs_ = 200;
    // The stores were looked at since the outermost transaction began, and it holds them all
    // (the backend says): until it ends, no look can find a change.
    bool lookedWhileHeld_ = false;
};

// Keeps the stores' read lock over the reads of one operation (a change check and a re-read,
// the scans of a refill, a record filter's look-ups), so the store files are locked once for
// all of them; does nothing inside a transaction or another scope. A save while it is alive
// ends it first (the backend does: the save neither waits for this lock nor is committed with
// it); nothing that waits for the user runs inside one.
class ReadScope {
public:
    explicit ReadScope(Database& db);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    Database* db_ = nullptr;  // set while the scope holds its own read transaction
};

}  // namespace vx::db
