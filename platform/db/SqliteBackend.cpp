#include "platform/db/SqliteBackend.h"

#include "platform/db/Collation.h"
#include "platform/db/DbError.h"
#include "platform/db/JsonReader.h"
#include "platform/db/SqliteValues.h"
#include "platform/db/StoredLayout.h"
#include "platform/db/ValueCodec.h"

#include <sqlite3.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <atomic>
#include <mutex>

namespace vx::db {

namespace {

const QString kCatalogue = QStringLiteral("_vx_catalogue");
// Page cache per store, in KiB (negative: SQLite's unit for sizes): walks in an index order
// jump between table pages, which a small cache rereads from the file again and again.
constexpr int kCacheKiB = -32768;

std::atomic<bool> commitsToDisk{true};

QString syncLevel() {
    return commitsToDisk.load() ? QStringLiteral("FULL") : QStringLiteral("OFF");
}

// How long a statement waits for another connection's lock before it fails.
constexpr int kBusyTimeoutMs = 10000;
// Prepared statements kept; filter texts built from user input could otherwise add without end.
constexpr qsizetype kMaxStatements = 2000;

QString indexName(const QString& table, const QString& index) {
    return table + QLatin1Char('$') + index;
}

bool caselessColumn(const TableDef& def, const QString& field, bool indexCaseless) {
    const FieldDef* f = def.field(field);
    return indexCaseless && f && codec::isTextual(f->type);
}

}  // namespace

void setCommitsReachDisk(bool on) {
    commitsToDisk = on;
}

bool commitsReachDisk() {
    return commitsToDisk;
}

// Resets a cached statement when its user is done with it.
class SqliteBackend::Use {
public:
    explicit Use(sqlite3_stmt* s) : s_(s) {}
    ~Use() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

SqliteBackend::SqliteBackend(const QString& file) : db_(nullptr) {
    const QByteArray name = file.toUtf8();
    // A connection serves one thread: its calls need not lock a mutex each.
    const int rc =
        sqlite3_open_v2(name.constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        throw DbError(ErrorCode::StoreUnavailable,
                      QStringLiteral("Die Datenbank '%1' kann nicht geöffnet werden.").arg(file))
            .withDetail(msg);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 125);
    try {
        registerGermanCollation(db_);
        sqlite3_busy_handler(db_, &SqliteBackend::onBusy, this);
        sqlite3_update_hook(db_, &SqliteBackend::noteWrite, this);
        exec(QStringLiteral("PRAGMA main.journal_mode=TRUNCATE"));
        exec(QStringLiteral("PRAGMA main.synchronous=") + syncLevel());
        exec(QStringLiteral("PRAGMA main.cache_size=%1").arg(kCacheKiB));
        ensureCatalogue(QStringLiteral("main"));
    } catch (const DbError& e) {
        for (sqlite3_stmt* s : std::as_const(cache_))
            sqlite3_finalize(s);
        sqlite3_close(db_);
        throw DbError(ErrorCode::StoreUnavailable, e.message()).withDetail(e.detail());
    }
}

SqliteBackend::~SqliteBackend() {
    for (sqlite3_stmt* s : std::as_const(cache_))
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

namespace {

// Why a statement failed, for the user.
QString storeErrorText(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
            return QStringLiteral("Die Datenbank ist schreibgeschützt.");
        case SQLITE_FULL:
            return QStringLiteral("Der Datenträger ist voll.");
        case SQLITE_CANTOPEN:
            return QStringLiteral("Die Datenbankdatei kann nicht geöffnet werden.");
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return QStringLiteral("Der Zugriff auf die Datenbankdatei ist nicht erlaubt.");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("Die Datenbank ist von einem anderen Programm gesperrt.");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QStringLiteral("Die Datenbankdatei ist beschädigt.");
        case SQLITE_IOERR:
            return QStringLiteral("Die Datenbankdatei kann nicht gelesen oder geschrieben werden.");
        case SQLITE_NOMEM:
            return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
        case SQLITE_TOOBIG:
            return QStringLiteral("Der Wert ist zu groß.");
        case SQLITE_CONSTRAINT:
            return QStringLiteral("Eine Bedingung der Tabelle ist verletzt.");
        default:
            return QStringLiteral("Datenbankfehler %1.").arg(rc);
    }
}

}  // namespace

int SqliteBackend::onBusy(void* self, int count) {
    const auto* b = static_cast<const SqliteBackend*>(self);
    if (b->reading_ && sqlite3_txn_state(b->db_, nullptr) != SQLITE_TXN_NONE)
        return 0;
    // SQLite's own steps: short at first, then a tenth of a second.
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int kSteps = int(std::size(kDelays));
    int waited = 0;
    for (int i = 0; i < std::min(count, kSteps); ++i)
        waited += kDelays[i];
    if (count >= kSteps)
        waited += (count - kSteps) * kDelays[kSteps - 1];
    const int delay = kDelays[std::min(count, kSteps - 1)];
    if (waited >= kBusyTimeoutMs)
        return 0;
    sqlite3_sleep(std::min(delay, kBusyTimeoutMs - waited));
    return 1;
}

int SqliteBackend::stepRead(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    if ((rc & 0xff) == SQLITE_BUSY && reading_) {
        sqlite3_reset(s);
        leaveRead();
        rc = sqlite3_step(s);
    }
    return rc;
}

void SqliteBackend::fail(int rc, const QString& what, const QString& table) const {
    const int ext = sqlite3_extended_errcode(db_);
    // The user reads what failed and why; the statement goes only to the error log.
    const QString detail = what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_));
    const QString where = table.isEmpty() ? QStringLiteral("Datenbank: ")
                                          : QStringLiteral("Tabelle '%1': ").arg(table);
    if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw DbError(ErrorCode::KeyViolation, QStringLiteral("Schlüsselverletzung"), table)
            .withDetail(detail);
    if (ext == SQLITE_CONSTRAINT_NOTNULL)
        throw DbError(ErrorCode::RequiredMissing,
                      where + QStringLiteral("Ein Pflichtfeld hat keinen Wert."), table)
            .withDetail(detail);
    const int primary = rc & 0xff;
    const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    // A transaction that met a busy store is tried again by its user: that one locks every
    // store as it begins, so that it takes no lock half-way that another holds.
    if (busy && inTransaction())
        lockAllNext_ = true;
    const ErrorCode code =
        primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM
            ? ErrorCode::StoreUnavailable
        : busy ? ErrorCode::StoreBusy
               : ErrorCode::Sql;
    throw DbError(code, where + storeErrorText(ext), table).withDetail(detail);
}

sqlite3_stmt* SqliteBackend::prepare(const QString& sql) {
    if (sqlite3_stmt* s = cache_.value(sql))
        return s;
    // Statements are reset after each use, so none is running here and all may go.
    if (cache_.size() >= kMaxStatements)
        dropStatements();
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // Without the long-lived hint: it parses without the connection's small-block memory,
    // which costs more at each of the many first reads of a table than it saves later.
    const int rc = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), 0, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        fail(rc, sql);
    }
    cache_.insert(sql, s);
    return s;
}

void SqliteBackend::dropStatements() {
    for (sqlite3_stmt* old : std::as_const(cache_))
        sqlite3_finalize(old);
    cache_.clear();
    ++generation_;
}

sqlite3_stmt* SqliteBackend::prepareKept(ReadStatement& st) {
    if (st.stmt && st.generation == generation_)
        return reinterpret_cast<sqlite3_stmt*>(st.stmt);
    sqlite3_stmt* s = prepare(st.sql);
    st.stmt = reinterpret_cast<BackendStatement*>(s);
    st.generation = generation_;
    return s;
}

void SqliteBackend::exec(const QString& sql, const QVariantList& params) {
    leaveRead();
    catalogues_.clear();
    // Schema statements are not kept: they change what later statements see.
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        fail(rc, sql);
    }
    for (int i = 0; i < params.size(); ++i)
        codec::bind(s, i + 1, params[i]);
    do {
        rc = sqlite3_step(s);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) {
        sqlite3_finalize(s);
        fail(rc, sql);
    }
    sqlite3_finalize(s);
}

QString SqliteBackend::qualified(const QString& store, const QString& table) const {
    return dialect_.qualified(store, table);
}

// --- stores -------------------------------------------------------------------------------

bool SqliteBackend::isReadOnly(const QString& alias) const {
    // SQLite opens a file it may not write for reading; the journal needs the folder.
    return sqlite3_db_readonly(db_, alias.toUtf8().constData()) == 1;
}

int SqliteBackend::maxAttached() const {
    return 10;  // below SQLite's limit as built here
}

void SqliteBackend::attach(const QString& file, const QString& alias) {
    // What the other stores' catalogues say stays as it is: a client attaches its folders
    // between the first reads of its tables.
    QHash<QString, QHash<QByteArray, CatalogueRow>> others = std::move(catalogues_);
    others.remove(alias);
    exec(QStringLiteral("ATTACH DATABASE ? AS ") + quote(alias), {file});
    try {
        exec(QStringLiteral("PRAGMA %1.journal_mode=TRUNCATE").arg(quote(alias)));
        exec(QStringLiteral("PRAGMA %1.synchronous=%2").arg(quote(alias), syncLevel()));
        exec(QStringLiteral("PRAGMA %1.cache_size=%2").arg(quote(alias)).arg(kCacheKiB));
        ensureCatalogue(alias);
    } catch (...) {
        detach(alias);
        throw;
    }
    catalogues_ = std::move(others);
    // Nothing says yet which saves will write the new store.
    expectAll_ = true;
}

void SqliteBackend::detach(const QString& alias) {
    // Cached statements may name the store; they must go before it can be detached.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it.key().contains(quote(alias) + QLatin1Char('.'))) {
            sqlite3_finalize(it.value());
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    ++generation_;
    versionReads_.remove(alias);
    const QByteArray name = alias.toUtf8();
    writeLocks_.remove(name);
    std::erase(expected_, name);
    exec(QStringLiteral("DETACH DATABASE ") + quote(alias));
}

qint64 SqliteBackend::dataVersion(const QString& alias) {
    // Asked on every refresh and new read: the statement is kept per store.
    ReadStatement& st = versionReads_[alias];
    if (st.sql.isEmpty())
        st.sql = QStringLiteral("PRAGMA %1.data_version").arg(quote(alias));
    Use u(prepareKept(st));
    if (stepRead(u.get()) != SQLITE_ROW)
        return 0;
    return sqlite3_column_int64(u.get(), 0);
}

void SqliteBackend::ensureCatalogue(const QString& store) {
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name TEXT PRIMARY KEY COLLATE NOCASE, "
                        "layout TEXT NOT NULL) STRICT")
             .arg(qualified(store, kCatalogue)));
}

// --- schema -------------------------------------------------------------------------------

bool SqliteBackend::tableExists(const QString& store, const QString& table) {
    Use u(prepare(QStringLiteral("SELECT 1 FROM %1.sqlite_schema WHERE type='table' AND "
                                 "name=? COLLATE NOCASE")
                      .arg(quote(store))));
    codec::bind(u.get(), 1, table);
    // A store that is busy past the wait is no store without the table.
    const int rc = stepRead(u.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(rc, QString::fromUtf8(sqlite3_sql(u.get())), table);
    return rc == SQLITE_ROW;
}

QStringList SqliteBackend::tableNames(const QString& store) {
    QStringList out;
    Use u(prepare(
        QStringLiteral("SELECT name FROM %1 ORDER BY name").arg(qualified(store, kCatalogue))));
    int rc = stepRead(u.get());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(u.get()))
        out << codec::readColumn(FieldType::String, u.get(), 0).toString();
    if (rc != SQLITE_DONE)
        fail(rc, QString::fromUtf8(sqlite3_sql(u.get())));
    return out;
}

namespace {

// Table names compare as SQLite's NOCASE does: ASCII letters only.
QByteArray foldedName(QByteArray name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    }
    return name;
}

QByteArray columnBytes(sqlite3_stmt* s, int column) {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                      sqlite3_column_bytes(s, column));
}

// Layouts read before in this process, by their stored texts (the catalogue row and the
// statement that made the table): every new connection of a client reads the same rows again,
// and the same texts give the same layout. Only layouts that passed their check are kept.
struct KnownLayout {
    TableDef def;
    bool madeByLayout = false;  // its columns are the layout's: the texts alone checked it
};

class KnownLayouts {
public:
    std::optional<KnownLayout> find(const QByteArray& layout, const QByteArray& made) {
        std::lock_guard lock(mutex_);
        const auto it = known_.constFind({layout, made});
        if (it == known_.constEnd())
            return std::nullopt;
        return *it;
    }
    void add(const QByteArray& layout, const QByteArray& made, KnownLayout known) {
        std::lock_guard lock(mutex_);
        if (known_.size() >= 4096)
            known_.clear();  // layouts without end (tests, imports): start afresh
        known_.insert({layout, made}, std::move(known));
    }

private:
    std::mutex mutex_;
    QHash<std::pair<QByteArray, QByteArray>, KnownLayout> known_;
};

KnownLayouts& knownLayouts() {
    static KnownLayouts known;
    return known;
}

}  // namespace

const QHash<QByteArray, SqliteBackend::CatalogueRow>& SqliteBackend::catalogue(
    const QString& store) {
    if (const auto it = catalogues_.constFind(store); it != catalogues_.constEnd())
        return *it;
    // The tables' statements first, then the layouts: two scans for all of the store's tables
    // instead of a scan of the schema for each table opened.
    QHash<QByteArray, QByteArray> made;
    {
        Use u(prepare(QStringLiteral("SELECT name, sql FROM %1.sqlite_schema WHERE type='table'")
                          .arg(quote(store))));
        int rc = stepRead(u.get());
        for (; rc == SQLITE_ROW; rc = sqlite3_step(u.get()))
            made.insert(foldedName(columnBytes(u.get(), 0)), columnBytes(u.get(), 1));
        if (rc != SQLITE_DONE)
            fail(rc, QString::fromUtf8(sqlite3_sql(u.get())));
    }
    QHash<QByteArray, CatalogueRow> rows;
    {
        Use u(prepare(
            QStringLiteral("SELECT name, layout FROM %1").arg(qualified(store, kCatalogue))));
        int rc = stepRead(u.get());
        for (; rc == SQLITE_ROW; rc = sqlite3_step(u.get())) {
            QByteArray name = foldedName(columnBytes(u.get(), 0));
            QByteArray by = made.value(name);
            rows.insert(std::move(name), {columnBytes(u.get(), 1), std::move(by)});
        }
        if (rc != SQLITE_DONE)
            fail(rc, QString::fromUtf8(sqlite3_sql(u.get())));
    }
    return catalogues_[store] = std::move(rows);
}

std::optional<TableDef> SqliteBackend::describe(const QString& store, const QString& table) {
    // The stored layout, with the statement that made the table: every cursor opened on a new
    // connection asks them for its table.
    const QHash<QByteArray, CatalogueRow>& rows = catalogue(store);
    const auto row = rows.constFind(foldedName(table.toUtf8()));
    if (row == rows.constEnd())
        return std::nullopt;
    std::optional<KnownLayout> known = knownLayouts().find(row->layout, row->made);
    if (known && known->madeByLayout)
        return std::move(known->def);
    const QByteArray layout = row->layout;
    const QByteArray made = row->made;
    TableDef def = known ? std::move(known->def) : layoutFromJson(layout);
    // Made by the statement the layout makes: its columns are the layout's. Else (made another
    // way, renamed, damaged) the columns as they are tell. The stored statement names the table
    // without its store.
    QStringList columns;
    const bool madeByLayout = made == (QStringLiteral("CREATE TABLE ") + quote(def.name) +
                                       QLatin1Char(' ') + tableBody(def))
                                          .toUtf8();
    if (madeByLayout) {
        for (const FieldDef& f : def.fields)
            columns << f.name;
    } else {
        // In the order of the columns. The pragma itself rather than its table-valued function,
        // which would lock the main store as well; run once per table and connection, it is
        // not kept.
        sqlite3_stmt* s = nullptr;
        const QByteArray sql =
            QStringLiteral("PRAGMA %1.table_info(%2)").arg(quote(store), quote(table)).toUtf8();
        int rc = sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &s, nullptr);
        if (rc == SQLITE_OK) {
            for (rc = stepRead(s); rc == SQLITE_ROW; rc = sqlite3_step(s))
                columns << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                    sqlite3_column_bytes(s, 1));
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            fail(rc, QString::fromUtf8(sql), table);
    }
    // Keys and indexes name fields by name: a damaged catalogue row must not reach a cursor.
    checkStoredLayout(def, table, columns);
    if (!known)
        knownLayouts().add(layout, made, {def, madeByLayout});
    return def;
}

QString SqliteBackend::tableBody(const TableDef& def) {
    const QString rid = ridColumn(def);
    QString out = QStringLiteral("(");
    if (rid == hiddenRidColumn())
        out += quote(rid) + QStringLiteral(" INTEGER PRIMARY KEY, ");
    for (const FieldDef& f : def.fields) {
        out += quote(f.name) + QLatin1Char(' ') + QLatin1String(codec::columnType(f.type));
        if (f.name == rid)
            out += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        else if (f.required)
            out += QStringLiteral(" NOT NULL");
        out += QStringLiteral(", ");
    }
    if (out.endsWith(QStringLiteral(", ")))
        out.chop(2);
    return out + QStringLiteral(") STRICT");
}

QString SqliteBackend::createSql(const QString& store, const TableDef& def) const {
    return QStringLiteral("CREATE TABLE ") + qualified(store, def.name) + QLatin1Char(' ') +
           tableBody(def);
}

QString SqliteBackend::indexSql(const QString& store, const TableDef& def,
                                const IndexDef& ix) const {
    QStringList cols;
    for (const QString& f : ix.fields) {
        QString c = quote(def.field(f)->name);
        if (caselessColumn(def, f, ix.caseInsensitive))
            c += QStringLiteral(" COLLATE ") + QLatin1String(kGermanCollation);
        if (ix.descending.contains(f, Qt::CaseInsensitive))
            c += QStringLiteral(" DESC");
        cols << c;
    }
    // Ties come in primary-key order (the row id follows implicitly); a unique index stays
    // unique on its own fields.
    if (!ix.unique) {
        for (const QString& k : def.primaryKey) {
            if (!ix.fields.contains(k, Qt::CaseInsensitive) && def.field(k)->name != ridColumn(def))
                cols << quote(def.field(k)->name);
        }
    }
    return QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), quote(store),
             quote(indexName(def.name, ix.name)), quote(def.name), cols.join(QStringLiteral(", ")));
}

QStringList SqliteBackend::indexSql(const QString& store, const TableDef& def) const {
    QStringList out;
    if (ridColumn(def) == hiddenRidColumn()) {
        QStringList cols;
        for (const QString& k : def.primaryKey)
            cols << quote(def.field(k)->name);
        out << QStringLiteral("CREATE UNIQUE INDEX %1.%2 ON %3 (%4)")
                   .arg(quote(store), quote(indexName(def.name, QString())), quote(def.name),
                        cols.join(QStringLiteral(", ")));
    }
    for (const IndexDef& ix : def.indexes)
        out << indexSql(store, def, ix);
    return out;
}

void SqliteBackend::writeCatalogue(const QString& store, const TableDef& def) {
    exec(text_.upsert(store, kCatalogue, {QStringLiteral("name"), QStringLiteral("layout")},
                      {QStringLiteral("name")}),
         {def.name, QString::fromUtf8(layoutToJson(def))});
}

void SqliteBackend::createTable(const QString& store, const TableDef& def) {
    checkNewLayout(def);
    const QString sp = QStringLiteral("vx_create");
    savepoint(sp);
    try {
        if (tableExists(store, def.name))
            dropTable(store, def.name);
        exec(createSql(store, def));
        for (const QString& sql : indexSql(store, def))
            exec(sql);
        writeCatalogue(store, def);
        release(sp);
    } catch (...) {
        rollbackTo(sp);
        throw;
    }
}

void SqliteBackend::dropTable(const QString& store, const QString& table) {
    exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(qualified(store, table)));
    exec(QStringLiteral("DELETE FROM %1 WHERE name=?").arg(qualified(store, kCatalogue)), {table});
}

void SqliteBackend::emptyTable(const QString& store, const QString& table) {
    exec(QStringLiteral("DELETE FROM %1").arg(qualified(store, table)));
}

void SqliteBackend::dropIndexes(const QString& store, const TableDef& def) {
    exec(QStringLiteral("DROP INDEX IF EXISTS %1.%2")
             .arg(quote(store), quote(indexName(def.name, QString()))));
    for (const IndexDef& ix : def.indexes)
        exec(QStringLiteral("DROP INDEX IF EXISTS %1.%2")
                 .arg(quote(store), quote(indexName(def.name, ix.name))));
}

void SqliteBackend::renameTable(const QString& store, const QString& from, const QString& to) {
    TableDef def = foundLayout(describe(store, from), from);
    const QString sp = QStringLiteral("vx_rename");
    savepoint(sp);
    try {
        dropIndexes(store, def);
        exec(QStringLiteral("DELETE FROM %1 WHERE name=?").arg(qualified(store, kCatalogue)),
             {from});
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                 .arg(qualified(store, def.name), quote(to)));
        def.name = to;
        for (const QString& sql : indexSql(store, def))
            exec(sql);
        writeCatalogue(store, def);
        release(sp);
    } catch (...) {
        rollbackTo(sp);
        throw;
    }
}

void SqliteBackend::moveTable(const QString& fromStore, const QString& toStore,
                              const QString& table) {
    TableDef def = foundLayout(describe(fromStore, table), table);
    // One transaction over both store files: either the table is in the target or it stays.
    const QString sp = QStringLiteral("vx_move");
    savepoint(sp);
    try {
        // The target gets the same columns and indexes before the rows: SQLite then copies
        // table and index pages as they are (its transfer of a whole table) instead of
        // inserting row by row and sorting each index again. describe() has checked that the
        // source's columns are the layout's, in its order.
        exec(createSql(toStore, def));
        for (const QString& sql : indexSql(toStore, def))
            exec(sql);
        exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                 .arg(qualified(toStore, def.name), qualified(fromStore, def.name)));
        exec(QStringLiteral("INSERT INTO %1 (name, layout) SELECT name, layout FROM %2 WHERE "
                            "name=?")
                 .arg(qualified(toStore, kCatalogue), qualified(fromStore, kCatalogue)),
             {table});
        if (ridColumn(def) != hiddenRidColumn()) {
            // Numbers given once are never given again, also after the move.
            exec(QStringLiteral("UPDATE %1.sqlite_sequence SET seq = max(seq, coalesce((SELECT seq "
                                "FROM %2.sqlite_sequence WHERE name=?), 0)) WHERE name=?")
                     .arg(quote(toStore), quote(fromStore)),
                 {def.name, def.name});
        }
        dropTable(fromStore, def.name);
        release(sp);
    } catch (...) {
        rollbackTo(sp);
        throw;
    }
}

void SqliteBackend::addIndex(const QString& store, const TableDef& layout, const IndexDef& index) {
    const TableDef def = layoutWithIndex(layout, index);
    const QString sp = QStringLiteral("vx_index");
    savepoint(sp);
    try {
        // SQLite refuses an index another process added meanwhile; the stored layout only gains
        // the new index and keeps whatever else it holds.
        exec(indexSql(store, def, index));
        exec(QStringLiteral("UPDATE %1 SET layout = json_insert(layout, '$.indexes[#]', json(?)) "
                            "WHERE name=?")
                 .arg(qualified(store, kCatalogue)),
             {QString::fromUtf8(QJsonDocument(indexJson(index)).toJson(QJsonDocument::Compact)),
              def.name});
        release(sp);
    } catch (...) {
        rollbackTo(sp);
        throw;
    }
}

// --- transactions -------------------------------------------------------------------------

void SqliteBackend::begin() {
    // Deferred, so that a commit counts only the stores written: one written store commits
    // through its own journal alone; more than one, through SQLite's super-journal, still all
    // or none. A store's write lock must be taken before the transaction reads it, or a save
    // meeting another connection's lock fails at once (SQLite cannot wait without deadlock).
    // So the stores this connection's transactions are expected to write are write locked
    // here, waiting as long as BEGIN IMMEDIATE did: every store at first and after an attach,
    // then those the last writing transaction wrote. A write to another store locks it then.
    control(QStringLiteral("BEGIN DEFERRED"));
    rowsWritten_.clear();
    lockedAtBegin_.clear();
    std::vector<QByteArray> wanted;
    if (expectAll_) {
        for (int i = 0; const char* name = sqlite3_db_name(db_, i); ++i) {
            if (i != 1 && sqlite3_db_readonly(db_, name) != 1)  // 1: the temp schema
                wanted.emplace_back(name);
        }
    }
    for (const QByteArray& store : expectAll_ ? wanted : expected_) {
        ReadStatement& st = writeLocks_[store];
        // Starts a write transaction on that store alone and changes nothing.
        if (st.sql.isEmpty())
            st.sql = QStringLiteral("DELETE FROM %1 WHERE 0")
                         .arg(qualified(QString::fromUtf8(store), kCatalogue));
        try {
            runKept(st, nullptr);
        } catch (const DbError&) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            lockedAtBegin_.clear();
            throw;
        }
        lockedAtBegin_.push_back(store);
    }
}
void SqliteBackend::noteWrite(void* self, int, const char* store, const char*, long long) {
    std::vector<QByteArray>& seen = static_cast<SqliteBackend*>(self)->rowsWritten_;
    for (const QByteArray& s : seen) {
        if (s == store)
            return;
    }
    seen.emplace_back(store);
}
// The stores the open transaction wrote: rows saved, or a write lock it took after begin.
std::vector<QByteArray> SqliteBackend::writtenStores() const {
    std::vector<QByteArray> out;
    for (int i = 0; const char* name = sqlite3_db_name(db_, i); ++i) {
        if (i == 1)
            continue;
        const auto has = [name](const std::vector<QByteArray>& v) {
            return std::find(v.begin(), v.end(), name) != v.end();
        };
        if (has(rowsWritten_) ||
            (sqlite3_txn_state(db_, name) == SQLITE_TXN_WRITE && !has(lockedAtBegin_)))
            out.emplace_back(name);
    }
    return out;
}
void SqliteBackend::endTransaction(std::vector<QByteArray> written) {
    lockedAtBegin_.clear();
    if (std::exchange(lockAllNext_, false)) {
        expectAll_ = true;
        return;
    }
    // One that only read says nothing about what the next saves write.
    if (written.empty())
        return;
    expected_ = std::move(written);
    expectAll_ = false;
}
void SqliteBackend::commit() {
    std::vector<QByteArray> written = writtenStores();
    control(QStringLiteral("COMMIT"));
    endTransaction(std::move(written));
}
void SqliteBackend::rollback() {
    std::vector<QByteArray> written = writtenStores();
    try {
        control(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        endTransaction(std::move(written));
        throw;
    }
    endTransaction(std::move(written));
}
void SqliteBackend::beginRead() {
    runKept(beginRead_, "BEGIN DEFERRED");
    reading_ = true;
}
void SqliteBackend::endRead() {
    // A write since beginRead has ended the read already.
    if (!reading_)
        return;
    reading_ = false;
    runKept(endRead_, "COMMIT");
}
void SqliteBackend::leaveRead() {
    if (!reading_)
        return;
    try {
        endRead();
    } catch (const DbError&) {
        // Only reads are lost with it; the write that follows must not meet its lock.
        if (inTransaction())
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}
// A statement without values, prepared once and kept.
void SqliteBackend::runKept(ReadStatement& st, const char* sql) {
    if (st.sql.isEmpty())
        st.sql = QLatin1String(sql);
    Use u(prepareKept(st));
    const int rc = sqlite3_step(u.get());
    if (rc != SQLITE_DONE)
        fail(rc, st.sql);
}
// Transaction statements run with every save: each text is prepared once and kept.
void SqliteBackend::control(const QString& sql) {
    leaveRead();
    ReadStatement& st = controls_[sql];
    if (st.sql.isEmpty())
        st.sql = sql;
    Use u(prepareKept(st));
    const int rc = sqlite3_step(u.get());
    if (rc != SQLITE_DONE)
        fail(rc, st.sql);
}
SqliteBackend::Savepoint& SqliteBackend::savepointNamed(const QString& name) {
    for (Savepoint& s : savepoints_) {
        if (s.name == name)
            return s;
    }
    savepoints_.push_back({name, {}, {}, {}});
    return savepoints_.back();
}
void SqliteBackend::runControl(ReadStatement& st, const QString& verb, const QString& name) {
    leaveRead();
    if (st.sql.isEmpty())
        st.sql = verb + quote(name);
    Use u(prepareKept(st));
    const int rc = sqlite3_step(u.get());
    if (rc != SQLITE_DONE)
        fail(rc, st.sql);
}
void SqliteBackend::savepoint(const QString& name) {
    runControl(savepointNamed(name).open, QStringLiteral("SAVEPOINT "), name);
}
void SqliteBackend::release(const QString& name) {
    runControl(savepointNamed(name).release, QStringLiteral("RELEASE "), name);
}
bool SqliteBackend::inTransaction() const {
    return !sqlite3_get_autocommit(db_);
}
bool SqliteBackend::transactionHoldsStores() const {
    if (!inTransaction())
        return false;
    for (int i = 0; const char* name = sqlite3_db_name(db_, i); ++i) {
        if (i != 1 && sqlite3_txn_state(db_, name) == SQLITE_TXN_NONE)  // 1: the temp schema
            return false;
    }
    return true;
}
void SqliteBackend::rollbackTo(const QString& name) {
    Savepoint& s = savepointNamed(name);
    runControl(s.rollbackTo, QStringLiteral("ROLLBACK TO "), name);
    runControl(s.release, QStringLiteral("RELEASE "), name);
}

// --- rows ---------------------------------------------------------------------------------

// The parameters render() would give, in its order.
void SqliteBackend::collectParams(const QueryExpr& e, QVariantList& params) const {
    collectConditionParams(e, params);
}

QString SqliteBackend::selectSql(const SelectSpec& spec, QVariantList* params) const {
    return text_.select(spec, params);
}

std::vector<RowData> SqliteBackend::select(const SelectSpec& spec) {
    // A kept statement with its text binds the caller's values and then the limit.
    const SqlText::Read read = text_.read(spec);
    const QString& sql = read.sql;
    const QVariantList& params = read.params;
    const bool keptText = read.kept;
    if (readObserver)
        readObserver(sql);
    std::vector<RowData> rows;
    if (spec.where.isFalse())
        return rows;
    Use u(spec.kept ? prepareKept(*spec.kept) : prepare(sql));
    const QVariantList& values = keptText ? spec.params : params;
    for (int i = 0; i < values.size(); ++i)
        codec::bind(u.get(), i + 1, values[i]);
    if (keptText && spec.limit >= 0) {
        sqlite3_bind_int64(u.get(), int(values.size()) + 1, spec.limit);
        if (spec.offset >= 0)
            sqlite3_bind_int64(u.get(), int(values.size()) + 2, spec.offset);
    }
    int rc = SQLITE_DONE;
    if (spec.limit > 0)
        rows.reserve(size_t(std::min(spec.limit, 512)));
    // At the limit the statement has no row left: the step that would say so is left out, the
    // reset ends the statement anyway (a search reads one row, a window its fill).
    const size_t limit = spec.limit >= 0 ? size_t(spec.limit) : SIZE_MAX;
    while (rows.size() < limit &&
           (rc = rows.empty() ? stepRead(u.get()) : sqlite3_step(u.get())) == SQLITE_ROW) {
        RowData r;
        if (spec.reuse && !spec.reuse->empty()) {
            r = std::move(spec.reuse->back());
            spec.reuse->pop_back();
        }
        r.rid = sqlite3_column_int64(u.get(), 0);
        r.joined = spec.joined ? spec.joinStamp : 0;
        fillRow(r, spec, [&u](size_t i, QVariant& slot) {
            codec::readStoredInto(u.get(), int(i) + 1, slot);
        });
        rows.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(rc, sql, spec.table);
    return rows;
}

qint64 SqliteBackend::count(const QString& store, const QString& table, const QueryExpr& where,
                            QString* text) {
    if (where.isFalse())
        return 0;
    QVariantList params;
    const QString sql = text_.count(store, table, where, text, params);
    Use u(prepare(sql));
    for (int i = 0; i < params.size(); ++i)
        codec::bind(u.get(), i + 1, params[i]);
    const int rc = stepRead(u.get());
    if (rc != SQLITE_ROW)
        fail(rc, sql, table);
    return sqlite3_column_int64(u.get(), 0);
}

QString SqliteBackend::whereSql(const QueryExpr& where) const {
    QVariantList params;
    return text_.where(where, params);
}

QString SqliteBackend::insertSql(const QString& store, const QString& table,
                                 const QStringList& columns) const {
    return text_.insert(store, table, columns);
}

QString SqliteBackend::updateSql(const QString& store, const QString& table,
                                 const QString& ridColumn, const QStringList& columns,
                                 const QStringList& keyColumns) const {
    return text_.update(store, table, ridColumn, columns, keyColumns);
}

namespace {

// Parameters left unbound are NULL (each use ends with clearing them), so blanks need no call.
inline void bindSet(sqlite3_stmt* s, int index, const QVariant& v) {
    if (!codec::blank(v))
        codec::bind(s, index, v);
}

}  // namespace

qint64 SqliteBackend::insertBy(const QString& sql, const QVariantList& values,
                               const QString& table) {
    leaveRead();
    Use u(prepare(sql));
    for (int i = 0; i < values.size(); ++i)
        bindSet(u.get(), i + 1, values[i]);
    const int rc = sqlite3_step(u.get());
    if (rc != SQLITE_DONE)
        fail(rc, sql, table);
    return sqlite3_last_insert_rowid(db_);
}

qint64 SqliteBackend::updateWhere(const QString& store, const QString& table,
                                  const QStringList& columns, const QVariantList& values,
                                  const QueryExpr& where) {
    if (columns.isEmpty() || where.isFalse())
        return 0;
    QVariantList params = values;
    const QString sql = text_.updateWhere(store, table, columns, where, params);
    leaveRead();
    Use u(prepare(sql));
    for (int i = 0; i < params.size(); ++i)
        bindSet(u.get(), i + 1, params[i]);
    const int rc = sqlite3_step(u.get());
    if (rc != SQLITE_DONE)
        fail(rc, sql, table);
    return sqlite3_changes64(db_);
}

void SqliteBackend::updateBy(const QString& sql, qint64 rid, const QVariantList& values,
                             const QString& table) {
    leaveRead();
    Use u(prepare(sql));
    int i = 0;
    for (; i < values.size(); ++i)
        bindSet(u.get(), i + 1, values[i]);
    sqlite3_bind_int64(u.get(), i + 1, rid);
    const int rc = sqlite3_step(u.get());
    if (rc != SQLITE_DONE)
        fail(rc, sql, table);
    if (sqlite3_changes(db_) == 0)
        throw recordDeleted(table);
}

qint64 SqliteBackend::insertRow(const QString& sql, const std::vector<QVariant>& row,
                                const std::vector<int>& fields, const QString& table) {
    return insertWith(prepare(sql), row, fields, table);
}

qint64 SqliteBackend::insertRow(ReadStatement& st, const std::vector<QVariant>& row,
                                const std::vector<int>& fields, const QString& table) {
    return insertWith(prepareKept(st), row, fields, table);
}

qint64 SqliteBackend::insertWith(sqlite3_stmt* s, const std::vector<QVariant>& row,
                                 const std::vector<int>& fields, const QString& table) {
    leaveRead();
    Use u(s);
    for (size_t i = 0; i < fields.size(); ++i)
        bindSet(s, int(i) + 1, row[size_t(fields[i])]);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE)
        fail(rc, QString::fromUtf8(sqlite3_sql(s)), table);
    return sqlite3_last_insert_rowid(db_);
}

void SqliteBackend::updateRow(const QString& sql, qint64 rid, const std::vector<QVariant>& row,
                              const std::vector<int>& fields, const QString& table) {
    updateWith(prepare(sql), rid, row, fields, table);
}

void SqliteBackend::updateRow(ReadStatement& st, qint64 rid, const std::vector<QVariant>& row,
                              const std::vector<int>& fields, const QString& table,
                              const std::vector<QVariant>& key) {
    updateWith(prepareKept(st), rid, row, fields, table, key);
}

// Runs a bound statement that must change exactly the record it names.
void SqliteBackend::stepOnRecord(sqlite3_stmt* s, const QString& table) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE)
        fail(rc, QString::fromUtf8(sqlite3_sql(s)), table);
    if (sqlite3_changes(db_) == 0)
        throw recordDeleted(table);
}

void SqliteBackend::updateWith(sqlite3_stmt* s, qint64 rid, const std::vector<QVariant>& row,
                               const std::vector<int>& fields, const QString& table,
                               const std::vector<QVariant>& key) {
    leaveRead();
    Use u(s);
    for (size_t i = 0; i < fields.size(); ++i)
        bindSet(s, int(i) + 1, row[size_t(fields[i])]);
    sqlite3_bind_int64(s, int(fields.size()) + 1, rid);
    for (size_t i = 0; i < key.size(); ++i)
        bindSet(s, int(fields.size() + i) + 2, key[i]);
    stepOnRecord(s, table);
}

qint64 SqliteBackend::countBy(const QString& sql, const QVariantList& params,
                              const QString& table) {
    return countWith(prepare(sql), params, table);
}

qint64 SqliteBackend::countBy(ReadStatement& st, const QVariantList& params, const QString& table) {
    return countWith(prepareKept(st), params, table);
}

qint64 SqliteBackend::countWith(sqlite3_stmt* s, const QVariantList& params, const QString& table) {
    Use u(s);
    for (int i = 0; i < params.size(); ++i)
        codec::bind(s, i + 1, params[i]);
    const int rc = stepRead(s);
    if (rc != SQLITE_ROW)
        fail(rc, QString::fromUtf8(sqlite3_sql(s)), table);
    return sqlite3_column_int64(s, 0);
}

QString SqliteBackend::removeSql(const QString& store, const QString& table,
                                 const QString& ridColumn, const QStringList& keyColumns) const {
    return text_.remove(store, table, ridColumn, keyColumns);
}

void SqliteBackend::removeBy(const QString& sql, qint64 rid, const QString& table) {
    removeWith(prepare(sql), rid, table);
}

void SqliteBackend::removeBy(ReadStatement& st, qint64 rid, const QString& table,
                             const std::vector<QVariant>& key) {
    removeWith(prepareKept(st), rid, table, key);
}

void SqliteBackend::removeWith(sqlite3_stmt* s, qint64 rid, const QString& table,
                               const std::vector<QVariant>& key) {
    leaveRead();
    Use u(s);
    sqlite3_bind_int64(s, 1, rid);
    for (size_t i = 0; i < key.size(); ++i)
        bindSet(s, int(i) + 2, key[i]);
    stepOnRecord(s, table);
}

QStringList SqliteBackend::queryPlan(const QString& sql) {
    QStringList out;
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        fail(SQLITE_ERROR, sql);
    }
    while (sqlite3_step(s) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
    sqlite3_finalize(s);
    return out;
}

// --- catalogue layout ---------------------------------------------------------------------

QByteArray layoutToJson(const TableDef& def) {
    QJsonArray fields;
    for (const FieldDef& f : def.fields)
        fields.append(QJsonObject{
            {"name", f.name}, {"type", int(f.type)}, {"size", f.size}, {"required", f.required}});
    QJsonArray indexes;
    for (const IndexDef& ix : def.indexes)
        indexes.append(indexJson(ix));
    return QJsonDocument(QJsonObject{{"name", def.name},
                                     {"fields", fields},
                                     {"primaryKey", QJsonArray::fromStringList(def.primaryKey)},
                                     {"indexes", indexes}})
        .toJson(QJsonDocument::Compact);
}

TableDef layoutFromJson(const QByteArray& json) {
    // Every table opened on a new connection passes here, so the text is read in one pass
    // rather than through a document. As with a document's values, a member of another kind
    // than expected reads as its default, and a text that is no JSON object as no layout.
    JsonReader r(json);
    auto strings = [&r](QStringList& out) {
        out.clear();
        r.array([&] { out << r.string(); });
    };
    TableDef def;
    r.object([&](QByteArrayView key) {
        if (key == "name") {
            def.name = r.string();
        } else if (key == "fields") {
            def.fields.clear();
            r.array([&] {
                FieldDef f;
                int type = 0;
                r.object([&](QByteArrayView k) {
                    if (k == "name")
                        f.name = r.string();
                    else if (k == "type")
                        type = r.integer();
                    else if (k == "size")
                        f.size = r.integer();
                    else if (k == "required")
                        f.required = r.boolean(false);
                    else
                        r.skip();
                });
                f.type = FieldType(type);
                def.fields.push_back(std::move(f));
            });
        } else if (key == "primaryKey") {
            strings(def.primaryKey);
        } else if (key == "indexes") {
            def.indexes.clear();
            r.array([&] {
                IndexDef ix;
                r.object([&](QByteArrayView k) {
                    if (k == "name")
                        ix.name = r.string();
                    else if (k == "fields")
                        strings(ix.fields);
                    else if (k == "descending")
                        strings(ix.descending);
                    else if (k == "unique")
                        ix.unique = r.boolean(false);
                    else if (k == "caseInsensitive")
                        ix.caseInsensitive = r.boolean(true);
                    else
                        r.skip();
                });
                def.indexes.push_back(std::move(ix));
            });
        } else {
            r.skip();
        }
    });
    if (!r.ok())
        return TableDef();
    // A field of a kind this program does not know would be saved and read as nothing.
    for (const FieldDef& f : def.fields) {
        if (!isKnownFieldType(f.type))
            throw DbError(ErrorCode::InvalidValue,
                          QStringLiteral("Tabelle '%1': Das Feld '%2' hat den unbekannten "
                                         "Feldtyp %3.")
                              .arg(def.name, f.name)
                              .arg(int(f.type)),
                          def.name);
    }
    return def;
}

}  // namespace vx::db
