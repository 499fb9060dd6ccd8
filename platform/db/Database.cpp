#include "platform/db/Database.h"

#include "platform/db/DbError.h"
#include "platform/db/LockService.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/StoreLookup.h"

#include <time.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace vx::db {

namespace {

QString versionKey(const QString& store, const QString& table) {
    return store + QLatin1Char('/') + Database::tableName(table).toLower();
}

[[noreturn]] void notFound(const QString& name) {
    throw DbError(ErrorCode::TableNotFound,
                  QStringLiteral("Tabelle '%1' nicht gefunden!").arg(name), name);
}

QString checkedFolder(const QString& folder) {
    const QString clean = Database::cleanFolder(folder);
    if (!QFileInfo(clean).isDir())
        throw DbError(ErrorCode::StoreUnavailable,
                      QStringLiteral("Ordner '%1' nicht vorhanden").arg(clean));
    return clean;
}

std::unique_ptr<SqliteBackend> sqliteStore(const QString& folder) {
    return std::make_unique<SqliteBackend>(QDir(folder).filePath(Database::storeFileName()));
}

// A server's stores are no files: such a backend knows which exist.
bool storeExists(Backend& backend, const QString& file) {
    if (auto* lookup = dynamic_cast<StoreLookup*>(&backend))
        return lookup->storeExists(file);
    return QFileInfo::exists(file);
}

// Milliseconds on a monotonic clock, to the scheduler's tick: enough for the display's pace of
// looking at other processes' saves, which every move of every cursor asks for, and without
// the finer clock's counter read.
qint64 coarseMs() {
#ifdef CLOCK_MONOTONIC_COARSE
    timespec t{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &t) == 0)
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
#endif
    static const QElapsedTimer since = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return since.elapsed();
}

}  // namespace

Database::Database(const QString& mainFolder)
    : Database(mainFolder, sqliteStore(checkedFolder(mainFolder))) {}

Database::Database(const QString& mainFolder, std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), mainFolder_(checkedFolder(mainFolder)) {
    if (auto* sqlite = dynamic_cast<SqliteBackend*>(backend_.get()))
        sqlite_ = sqlite->handle();
    try {
        // The count from here on: a save of another process after this point is a change.
        dataVersion_.insert(QStringLiteral("main"), backend_->dataVersion(QStringLiteral("main")));
    } catch (const DbError& e) {
        throw DbError(ErrorCode::StoreUnavailable, e.message()).withDetail(e.detail());
    }
    aliasOfFolder_.insert(mainFolder_, QStringLiteral("main"));
    lastPollMs_ = coarseMs();
}

Database::~Database() {
    // Closing ends an open transaction without its saves.
    releaseHeldLocks();
    backend_.reset();
}

QString Database::storeFileName() {
    return QStringLiteral("Tabellen.sqlite");
}

QString Database::tableName(const QString& name) {
    QString n = name.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    n = n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

QString Database::cleanFolder(const QString& folder) {
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QFileInfo(f).absoluteFilePath());
}

QString Database::storeOf(const QString& folder, bool create) {
    // Most tables are opened in the main folder, given as it is kept: already clean.
    const QString clean = folder == mainFolder_ ? mainFolder_ : cleanFolder(folder);
    if (const auto it = aliasOfFolder_.constFind(clean); it != aliasOfFolder_.constEnd()) {
        lastUse_[*it] = ++useClock_;
        return *it;
    }
    const QString file = QDir(clean).filePath(storeFileName());
    if (!create && !storeExists(*backend_, file))
        return {};
    if (!QFileInfo(clean).isDir())
        throw DbError(ErrorCode::StoreUnavailable,
                      QStringLiteral("Ordner '%1' nicht vorhanden").arg(clean));
    if (inTransaction())
        throw DbError(ErrorCode::StoreUnavailable,
                      QStringLiteral("Ordner '%1' kann in einer Transaktion nicht "
                                     "angebunden werden")
                          .arg(clean));
    // Only so many stores are attached at a time: let go of the store unused longest.
    if (aliasOfFolder_.size() > backend_->maxAttached()) {
        QString idle;
        for (const QString& a : std::as_const(aliasOfFolder_)) {
            if (a != u"main" && openCursors_.value(a) == 0 &&
                (idle.isEmpty() || lastUse_.value(a) < lastUse_.value(idle)))
                idle = a;
        }
        if (!idle.isEmpty())
            detachFolder(folderOfStore(idle));
    }
    const QString alias = QStringLiteral("s%1").arg(nextAlias_++);
    try {
        backend_->attach(file, alias);
    } catch (const DbError& e) {
        throw DbError(ErrorCode::StoreUnavailable, e.message()).withDetail(e.detail());
    }
    aliasOfFolder_.insert(clean, alias);
    dataVersion_.insert(alias, backend_->dataVersion(alias));
    lastUse_[alias] = ++useClock_;
    return alias;
}

void Database::detachFolder(const QString& folder) {
    const QString clean = cleanFolder(folder);
    const QString alias = aliasOfFolder_.value(clean);
    if (alias.isEmpty() || alias == u"main")
        return;
    if (openCursors_.value(alias) > 0)
        throw DbError(ErrorCode::TableInUse,
                      QStringLiteral("Ordner '%1' hat geöffnete Tabellen").arg(clean));
    backend_->detach(alias);
    aliasOfFolder_.remove(clean);
    dataVersion_.remove(alias);
    lastUse_.remove(alias);
    touchAll();
}

QString Database::folderOfStore(const QString& alias) const {
    return aliasOfFolder_.key(alias);
}

QString Database::requireStore(const QString& folder, const QString& name, bool create) {
    const QString alias = storeOf(folder, create);
    if (alias.isEmpty())
        notFound(name);
    return alias;
}

void Database::requireUnused(const QString& store, const QString& table) {
    if (locks_ && locks_->inUseByOthers(folderOfStore(store), tableName(table).toLower()))
        throw DbError(
            ErrorCode::TableInUse,
            QStringLiteral("Tabelle '%1' wird von einem anderen Benutzer verwendet").arg(table),
            table);
}

bool Database::isReadOnly(const QString& folder) {
    const QString alias = storeOf(folder, false);
    if (alias.isEmpty())
        return !QFileInfo(cleanFolder(folder)).isWritable();
    return backend_->isReadOnly(alias) || !QFileInfo(cleanFolder(folder)).isWritable();
}

bool Database::tableExists(const QString& folder, const QString& name) {
    const QString alias = storeOf(folder, false);
    return !alias.isEmpty() && backend_->tableExists(alias, tableName(name));
}

void Database::createTable(const QString& folder, const TableDef& def) {
    const QString alias = requireStore(folder, def.name, true);
    TableDef d = def;
    d.name = tableName(def.name);
    if (backend_->tableExists(alias, d.name))
        requireUnused(alias, d.name);
    backend_->createTable(alias, d);
    touch(alias, d.name);
}

void Database::dropTable(const QString& folder, const QString& name) {
    const QString alias = requireStore(folder, name, false);
    if (!backend_->tableExists(alias, tableName(name)))
        notFound(name);
    requireUnused(alias, name);
    backend_->dropTable(alias, tableName(name));
    touch(alias, name);
}

void Database::emptyTable(const QString& folder, const QString& name) {
    const QString alias = requireStore(folder, name, false);
    if (!backend_->tableExists(alias, tableName(name)))
        notFound(name);
    requireUnused(alias, name);
    backend_->emptyTable(alias, tableName(name));
    touch(alias, name);
}

void Database::renameTable(const QString& folder, const QString& from, const QString& to) {
    const QString alias = requireStore(folder, from, false);
    if (!backend_->tableExists(alias, tableName(from)))
        notFound(from);
    if (tableName(from).compare(tableName(to), Qt::CaseInsensitive) != 0 &&
        backend_->tableExists(alias, tableName(to)))
        throw DbError(ErrorCode::TableExists,
                      QStringLiteral("Tabelle '%1' existiert bereits").arg(tableName(to)), to);
    requireUnused(alias, from);
    backend_->renameTable(alias, tableName(from), tableName(to));
    touch(alias, from);
    touch(alias, to);
}

void Database::moveTable(const QString& fromFolder, const QString& toFolder, const QString& name) {
    const QString from = requireStore(fromFolder, name, false);
    if (!backend_->tableExists(from, tableName(name)))
        notFound(name);
    const QString to = requireStore(toFolder, name, true);
    if (to == from)
        return;
    if (backend_->tableExists(to, tableName(name)))
        throw DbError(ErrorCode::TableExists,
                      QStringLiteral("Tabelle '%1' existiert bereits").arg(tableName(name)), name);
    requireUnused(from, name);
    backend_->moveTable(from, to, tableName(name));
    touch(from, name);
    touch(to, name);
}

void Database::addIndex(const QString& folder, const QString& name, const IndexDef& index) {
    const QString alias = requireStore(folder, name, false);
    pollExternalChanges(0);  // a layout another process changed is read afresh
    std::optional<TableDef> def = layoutOf(alias, name);
    if (!def)
        notFound(name);
    backend_->addIndex(alias, *def, index);
    touch(alias, name);
    // The layout as now stored, so that the cursors opened next need not read it back.
    def->indexes.push_back(index);
    def->shareFieldNames();
    layouts_.insert(versionKey(alias, name), {*def, schemaEpoch_ + epoch_});
}

std::optional<TableDef> Database::describe(const QString& folder, const QString& name) {
    const QString alias = storeOf(folder, false);
    if (alias.isEmpty())
        return std::nullopt;
    // Kept until a schema change here or any change of another process.
    pollStore(alias);
    return layoutOf(alias, name);
}

std::optional<TableDef> Database::layoutOf(const QString& store, const QString& table) {
    const QString key = versionKey(store, table);
    const quint64 stamp = schemaEpoch_ + epoch_;
    if (const auto it = layouts_.constFind(key); it != layouts_.constEnd() && it->stamp == stamp)
        return it->def;
    if (describedStamp_ != stamp) {
        backend_->forgetLayouts();  // read before a change of this or another process
        describedStamp_ = stamp;
    }
    std::optional<TableDef> def = backend_->describe(store, tableName(table));
    if (def) {
        def->shareFieldNames();  // every cursor opened looks its keys up
        layouts_.insert(key, {*def, stamp});
    } else {
        layouts_.remove(key);
    }
    return def;
}

std::shared_ptr<Database::StatementTexts> Database::statementTexts(const QString& shapeKey) {
    std::shared_ptr<StatementTexts>& texts = texts_[shapeKey];
    if (!texts) {
        if (texts_.size() > 4000) {
            // Views built from ever new filter texts: start afresh rather than grow.
            texts_.clear();
            return texts_[shapeKey] = std::make_shared<StatementTexts>();
        }
        texts = std::make_shared<StatementTexts>();
    }
    return texts;
}

namespace {
constexpr size_t kSpareRows = 64;  // a window's worth
}  // namespace

void Database::keepSpareRows(std::vector<RowData>& rows) {
    // Reads take spare rows from the back, where a cursor put the rows of the records it read
    // first: those are kept, in their order, so that the next cursor reading the same records
    // gets the storage that held the same kinds of values. The oldest kept rows make room.
    size_t from = rows.size();
    size_t taken = 0;
    while (from > 0 && taken < kSpareRows) {
        if (!rows[--from].values.empty())
            ++taken;
    }
    const size_t stay = std::min(spareRows_.size(), kSpareRows - taken);
    spareRows_.erase(spareRows_.begin(), spareRows_.end() - qsizetype(stay));
    for (size_t i = from; i < rows.size(); ++i) {
        RowData& r = rows[i];
        if (r.values.empty())
            continue;
        r.part = 0;  // parts are numbered per cursor: its values count as none read
        r.joined = 0;
        spareRows_.push_back(std::move(r));
    }
    rows.clear();
}

void Database::takeSpareRows(std::vector<RowData>& into) {
    for (RowData& r : spareRows_)
        into.push_back(std::move(r));
    spareRows_.clear();
}

QStringList Database::tableNames(const QString& folder) {
    const QString alias = storeOf(folder, false);
    return alias.isEmpty() ? QStringList() : backend_->tableNames(alias);
}

quint64 Database::tableVersion(const QString& store, const QString& table) const {
    const auto counter = versions_.value(versionKey(store, table));
    return (counter ? *counter : 0) + epoch_;
}

quint64* Database::versionCounter(const QString& store, const QString& table) {
    std::shared_ptr<quint64>& counter = versions_[versionKey(store, table)];
    if (!counter)
        counter = std::make_shared<quint64>(0);
    return counter.get();
}

void Database::touch(const QString& store, const QString& table) {
    ++schemaEpoch_;  // only schema operations come here; saves count on the counter itself
    texts_.clear();
    std::shared_ptr<quint64>& counter = versions_[versionKey(store, table)];
    if (!counter)
        counter = std::make_shared<quint64>(0);
    ++*counter;
}

bool Database::askAgainWhenBusy(const DbError& e) const {
    return e.code() == ErrorCode::StoreBusy && busyQuestion_ && depth_ == 0 &&
           !backend_->inTransaction() && busyQuestion_(e);
}

void Database::touchAll() {
    ++epoch_;
}

void Database::pollExternalChanges(int minIntervalMs) {
    if (minIntervalMs < 0)
        minIntervalMs = pollIntervalMs_;
    // A transaction SQLite ended on its own (after some errors) holds nothing any more.
    if (lookedWhileHeld_ && backend_->inTransaction())
        return;
    const qint64 now = coarseMs();
    if (minIntervalMs > 0 && now - lastPollMs_ < minIntervalMs)
        return;
    lastPollMs_ = now;
    bool changed = false;
    for (const QString& alias : std::as_const(aliasOfFolder_))
        changed = storeChanged(alias) || changed;
    // The look itself locks the stores a transaction had not read yet; one it could not lock
    // (busy) is looked at again next time.
    lookedWhileHeld_ = depth_ > 0 && backend_->transactionHoldsStores();
    if (changed)
        touchAll();
}

void Database::pollStore(const QString& store) {
    if (storeChanged(store))
        touchAll();
}

bool Database::storeChanged(const QString& store) {
    const qint64 v = backend_->dataVersion(store);
    auto it = dataVersion_.find(store);
    if (it == dataVersion_.end()) {
        dataVersion_.insert(store, v);
        return false;
    }
    if (*it == v)
        return false;
    *it = v;
    return true;
}

ReadScope::ReadScope(Database& db) {
    if (db.inTransaction() || db.backend().inTransaction())
        return;
    db.backend().beginRead();
    db_ = &db;
}

ReadScope::~ReadScope() {
    if (!db_)
        return;
    try {
        db_->backend().endRead();
    } catch (const DbError&) {
        // A transaction that only read loses nothing when rolled back; its lock must go.
        try {
            if (db_->backend().inTransaction())
                db_->backend().rollback();
        } catch (const DbError&) {
        }
    }
}

const QString& Database::savepointName(int depth) {
    while (savepointNames_.size() <= size_t(depth))
        savepointNames_.push_back(QStringLiteral("vx_tx%1").arg(savepointNames_.size()));
    return savepointNames_[size_t(depth)];
}

int Database::beginTransaction() {
    if (depth_ == 0) {
        // The outermost transaction is the step that may wait once more for a store another
        // program holds; inside one, the error goes up to it.
        for (;;) {
            try {
                backend_->begin();
                break;
            } catch (const DbError& e) {
                if (!askAgainWhenBusy(e))
                    throw;
            }
        }
        // What others committed before the locks were taken is seen by the next look.
        lookedWhileHeld_ = false;
    } else
        backend_->savepoint(savepointName(depth_));
    return ++depth_;
}

void Database::commitTransaction(int level) {
    if (level != depth_)
        throw DbError(ErrorCode::Sql, QStringLiteral("Transaktionen nicht in Reihenfolge beendet"));
    if (depth_ == 1)
        backend_->commit();
    else
        backend_->release(savepointName(depth_ - 1));
    if (--depth_ == 0) {
        lookedWhileHeld_ = false;
        releaseHeldLocks();
    }
}

void Database::rollbackTransaction(int level) {
    if (level != depth_)
        throw DbError(ErrorCode::Sql, QStringLiteral("Transaktionen nicht in Reihenfolge beendet"));
    --depth_;
    touchAll();
    if (depth_ == 0) {
        lookedWhileHeld_ = false;
        // The saves are gone whether or not the rollback reports an error.
        struct Release {
            Database* db;
            ~Release() { db->releaseHeldLocks(); }
        } release{this};
        if (backend_->inTransaction())
            backend_->rollback();
    } else {
        backend_->rollbackTo(savepointName(depth_));
    }
}

void Database::holdLockUntilTransactionEnds(const QString& folder, const QString& table,
                                            const QString& key) {
    heldLocks_.push_back({locks_, folder, table, key});
}

void Database::releaseHeldLocks() {
    std::vector<HeldLock> held;
    held.swap(heldLocks_);
    // Together per service; when that fails, one by one, so that one bad lock keeps no other.
    while (!held.empty()) {
        LockService* service = held.front().service;
        std::vector<LockedRecord> records;
        std::vector<HeldLock> rest;
        for (HeldLock& h : held) {
            if (h.service == service)
                records.push_back({std::move(h.folder), std::move(h.table), std::move(h.key)});
            else
                rest.push_back(std::move(h));
        }
        held.swap(rest);
        if (!service)
            continue;
        try {
            service->unlockRecords(records);
        } catch (const DbError&) {
            for (const LockedRecord& r : records) {
                try {
                    service->unlockRecord(r.store, r.table, r.key);
                } catch (const DbError&) {
                    // The saves are committed (or gone) already; a lock the registry could not
                    // drop stays until this session ends, which makes it stale.
                }
            }
        }
    }
}

}  // namespace vx::db
