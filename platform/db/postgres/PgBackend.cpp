/*
 * Keeps the engine's tables in a PostgreSQL database, one schema per store folder, each with a
 * catalogue table of JSON layouts and a sequence that counts changes. Reads go from SQL text
 * through prepare and run. Writes go through runWrite, which looks up by SQL text what insertSql,
 * updateSql, removeSql or updateWhere recorded, and so learns whose counter to raise. Inside a
 * transaction those raises wait in pending_ until commit. Larger schema changes run between
 * savepoint and release, or rollbackTo on an error, and end in schemaChanged, because cached
 * statements and remembered row-id columns depend on the layout.
 */
#include "platform/db/postgres/PgBackend.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/StoredLayout.h"
#include "platform/db/ValueCodec.h"
#include "platform/db/postgres/PgSql.h"
#include "platform/db/postgres/PgStoreName.h"

#include <libpq-fe.h>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace vx::db {

namespace {

// ensureStore makes both objects in a store's schema. The catalogue maps a lower-case table name
// to its layout; kChanges names a sequence, not a table.
const QString kCatalogue = QStringLiteral("_vx_catalogue");
const QString kChanges = QStringLiteral("_vx_changes");
const QString kStatementPoint = QStringLiteral("vx_stmt");
// Reaching this limit drops the whole cache, not the oldest entry, so statements still in use are
// prepared again on their next call.
constexpr qsizetype kMaxStatements = 2000;

// Index names are unique per schema in PostgreSQL, not per table, so the table name goes in front:
// table Kunden with index Ort gives Kunden$Ort. An empty index name gives Kunden$, which indexSql
// uses for the primary key.
QString indexName(const QString& table, const QString& index) {
    return table + QLatin1Char('$') + index;
}

// Translates the column type the codec names. What is not INTEGER, REAL or BLOB becomes text under
// the exact collation, so that ISO dates and times, kept as text, also sort correctly as text.
QString columnType(FieldType type) {
    const QLatin1String t(codec::columnType(type));
    if (t == QLatin1String("INTEGER"))
        return QStringLiteral("bigint");
    if (t == QLatin1String("REAL"))
        return QStringLiteral("double precision");
    if (t == QLatin1String("BLOB"))
        return QStringLiteral("bytea");
    return QStringLiteral("text COLLATE ") + QLatin1String(pgsql::kExact);
}

// Compares whole SQLSTATE codes; a class of codes such as 08 is tested with startsWith elsewhere.
bool isState(const PgConnection::Failure& f, std::initializer_list<const char*> states) {
    for (const char* s : states) {
        if (f.state == s)
            return true;
    }
    return false;
}

// The message for a SQLSTATE. Classes 08 (connection) and 23 (constraints) match by prefix, the
// others by full code; an unlisted one is shown as it is, so 42P01 gives "Datenbankfehler 42P01."
QString storeErrorText(const QByteArray& state) {
    if (state.startsWith("08"))
        return QStringLiteral("Die Verbindung zum Datenbankserver ist unterbrochen.");
    if (state == "42501")
        return QStringLiteral("Der Zugriff auf die Datenbank ist nicht erlaubt.");
    if (state == "25006")
        return QStringLiteral("Die Datenbank ist schreibgeschützt.");
    if (state == "53100")
        return QStringLiteral("Der Datenträger ist voll.");
    if (state == "53200")
        return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
    if (state == "40P01" || state == "55P03" || state == "40001")
        return QStringLiteral("Die Datenbank ist von einem anderen Programm gesperrt.");
    if (state.startsWith("23"))
        return QStringLiteral("Eine Bedingung der Tabelle ist verletzt.");
    return QStringLiteral("Datenbankfehler %1.").arg(QString::fromLatin1(state));
}

}  // namespace

// The cache owns these objects and has the SQL text as their key. A pointer lasts only until
// dropStatements runs, which prepare may itself trigger for a text it does not know yet, so use it
// before preparing anything else.
struct PgBackend::Prepared {
    QByteArray name;
};

// The shared collation comes first, then the main store. The store file's name serves only to give
// attach a path, from which it takes the folder. Whatever DbError arises here is rethrown as
// StoreUnavailable with its message and detail kept.
PgBackend::PgBackend(const PgSettings& settings, const QString& mainFolder)
    : conn_(settings), mainFolder_(Database::cleanFolder(mainFolder)) {
    try {
        ensureShared();
        attach(QDir(mainFolder_).filePath(Database::storeFileName()), QStringLiteral("main"));
    } catch (const DbError& e) {
        throw DbError(ErrorCode::StoreUnavailable, e.message()).withDetail(e.detail());
    }
}

PgBackend::~PgBackend() {
    qDeleteAll(cache_);
}

// --- statements ---------------------------------------------------------------------------

void PgBackend::fail(const PgConnection::Failure& f, const QString& what,
                     const QString& table) const {
    // The user reads what failed and why; the statement goes only to the error log.
    const QString detail = what + QStringLiteral(": ") + f.message;
    const QString where = table.isEmpty() ? QStringLiteral("Datenbank: ")
                                          : QStringLiteral("Tabelle '%1': ").arg(table);
    // This and the next branch must stay ahead of the general case: both states belong to class 23
    // and would otherwise surface as plain Sql errors.
    if (f.state == "23505")
        throw DbError(ErrorCode::KeyViolation, QStringLiteral("Schlüsselverletzung"), table)
            .withDetail(detail);
    if (f.state == "23502")
        throw DbError(ErrorCode::RequiredMissing,
                      where + QStringLiteral("Ein Pflichtfeld hat keinen Wert."), table)
            .withDetail(detail);
    // A lost connection can leave a failure without a SQLSTATE, so the connection itself is asked
    // as well. In that case the text below is chosen as if the state were 08000.
    const bool unusable =
        f.state.startsWith("08") || f.state == "42501" || f.state == "25006" || !conn_.isOk();
    // Deadlock, lock not available and serialization failure: the same work may succeed when tried
    // again, so callers get StoreBusy.
    const bool busy = f.state == "40P01" || f.state == "55P03" || f.state == "40001";
    throw DbError(unusable ? ErrorCode::StoreUnavailable
                  : busy   ? ErrorCode::StoreBusy
                           : ErrorCode::Sql,
                  where + (conn_.isOk() ? storeErrorText(f.state)
                                        : storeErrorText(QByteArrayLiteral("08000"))),
                  table)
        .withDetail(detail);
}

// Looks a statement up by its untranslated SQL and prepares it on the server on first use. If that
// fails, fail throws and nothing enters the cache.
PgBackend::Prepared* PgBackend::prepare(const QString& sql) {
    if (Prepared* p = cache_.value(sql))
        return p;
    if (cache_.size() >= kMaxStatements)
        dropStatements();
    auto p = std::make_unique<Prepared>();
    // The number only ever goes up, so a name left on the server by a skipped DEALLOCATE cannot
    // collide with a new one.
    p->name = "vx" + QByteArray::number(nextName_++);
    PgConnection::Failure f;
    if (!conn_.prepare(p->name, pgsql::statementText(sql), &f))
        fail(f, sql);
    return *cache_.insert(sql, p.release());
}

// Spares the lookup by text while the pointer kept in the ReadStatement is still alive. A handle
// kept in generation 3 is ignored once dropStatements has made it 4, since its object is deleted
// by then.
PgBackend::Prepared* PgBackend::prepareKept(ReadStatement& st) {
    if (st.stmt && st.generation == generation_)
        return reinterpret_cast<Prepared*>(st.stmt);
    Prepared* p = prepare(st.sql);
    st.stmt = reinterpret_cast<BackendStatement*>(p);
    // Read after prepare, not before: prepare may empty a full cache and raise generation_, and
    // the older number would make the fresh pointer look stale.
    st.generation = generation_;
    return p;
}

// Deletes every Prepared object, so each pointer handed out before is dead; the raised generation
// is how prepareKept notices.
void PgBackend::dropStatements() {
    qDeleteAll(cache_);
    cache_.clear();
    ++generation_;
    // Inside a failed transaction the server refuses this; the names are never used again.
    PgConnection::Failure ignored;
    if (PQtransactionStatus(conn_.handle()) != PQTRANS_INERROR)
        conn_.exec("DEALLOCATE ALL", {}, &ignored);
}

void PgBackend::schemaChanged() {
    // A statement prepared before may no longer fit its table's columns.
    dropStatements();
    // A table made anew may have another row-id column; ridOf or describe finds it again.
    rids_.clear();
}

// Executes without a savepoint, so a failure inside a transaction leaves that transaction failed
// until it is rolled back. Writes use runWrite instead.
PgBackend::Result PgBackend::run(Prepared* p, const QVariantList& params, const QString& table) {
    PgConnection::Failure f;
    Result r = conn_.execPrepared(p->name, params, &f);
    if (!r.get()) {
        // The text is found by searching the cache for the pointer, a cost paid only on failure.
        const QString sql = cache_.key(p);
        fail(f, sql, table);
    }
    return r;
}

// A failed write inside a transaction must not end it (the engine's callers go on, as with
// any store): each one runs inside a savepoint of its own.
PgBackend::Result PgBackend::runWrite(Prepared* p, const QString& sql, const QVariantList& params,
                                      const QString& table) {
    // Outside a transaction the single statement already stands or falls as a whole and needs no
    // savepoint.
    const bool inTx = inTransaction();
    PgConnection::Failure f;
    if (inTx && !conn_.exec("SAVEPOINT vx_stmt", {}, &f).get())
        fail(f, sql, table);
    Result r = conn_.execPrepared(p->name, params, &f);
    if (!r.get()) {
        if (inTx) {
            PgConnection::Failure ignored;
            // Rolling back takes the transaction out of its failed state but leaves the savepoint
            // standing, so it is released too. Errors of both steps are ignored, so that the
            // caller hears of the failed write itself.
            conn_.exec("ROLLBACK TO SAVEPOINT vx_stmt", {}, &ignored);
            conn_.exec("RELEASE SAVEPOINT vx_stmt", {}, &ignored);
        }
        fail(f, sql, table);
    }
    if (inTx && !conn_.exec("RELEASE SAVEPOINT vx_stmt", {}, &f).get())
        fail(f, sql, table);
    // Reached only after success, so a failed write raises no counter. The entry is found by the
    // exact SQL text that insertSql and its siblings returned.
    written(writeInfo(sql));
    return r;
}

// Runs a statement once, past the cache and without calling written. A caller that changes a store
// this way must queue or raise its counter itself, as dropTable and createTable do.
void PgBackend::exec(const QString& sql, const QVariantList& params, const QString& table) {
    // Schema statements are not kept: they change what later statements see.
    PgConnection::Failure f;
    if (!conn_.exec(pgsql::statementText(sql), params, &f).get())
        fail(f, sql, table);
}

PgBackend::Result PgBackend::query(const QString& sql, const QVariantList& params,
                                   const QString& table) {
    return run(prepare(sql), params, table);
}

// --- stores -------------------------------------------------------------------------------

QString PgBackend::schemaOf(const QString& folder) const {
    return pgStoreName(mainFolder_, folder);
}

void PgBackend::ensureShared() {
    // The caseless German order of the secondary indexes: only texts that differ in case
    // alone compare equal. Workstations starting together may race to create it.
    const char* const steps[] = {"CREATE SCHEMA IF NOT EXISTS vx_shared",
                                 "CREATE COLLATION IF NOT EXISTS vx_shared.de_ci (provider = icu, "
                                 "locale = 'de-u-ks-level2', deterministic = false)"};
    // IF NOT EXISTS does not prevent a clash between two sessions that create the same thing at
    // the same moment. A retry then finds the object made; four attempts are allowed in all.
    for (int attempt = 0;; ++attempt) {
        PgConnection::Failure f;
        bool ok = true;
        for (const char* sql : steps) {
            if (!conn_.exec(sql, {}, &f).get()) {
                ok = false;
                break;
            }
        }
        if (ok)
            return;
        // Only states that mean "already there" are worth another attempt: unique violation,
        // duplicate schema, duplicate object. Anything else is reported at once.
        if (attempt > 2 || !isState(f, {"23505", "42P06", "42710"}))
            fail(f, QString::fromLatin1(steps[0]));
    }
}

// Makes the schema, its catalogue and its change sequence. Each step can be repeated harmlessly,
// so attach runs this for existing stores too, and a retry starts again at the first step.
void PgBackend::ensureStore(const QString& schema) {
    const QString s = quote(schema);
    const QStringList steps = {
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(s),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (key text COLLATE %3 PRIMARY KEY, "
                       "name text NOT NULL, layout text NOT NULL)")
            .arg(s, quote(kCatalogue), QLatin1String(pgsql::kExact)),
        QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1.%2").arg(s, quote(kChanges))};
    // Two workstations may create the same store at once: the loser finds it made.
    for (int attempt = 0;; ++attempt) {
        PgConnection::Failure f;
        bool ok = true;
        for (const QString& sql : steps) {
            if (!conn_.exec(pgsql::statementText(sql), {}, &f).get()) {
                ok = false;
                break;
            }
        }
        if (ok)
            return;
        if (attempt > 2 || !isState(f, {"23505", "42P06", "42P07", "42710"}))
            fail(f, steps.join(QStringLiteral("; ")));
    }
}

// Only the folder of the path counts, since a folder is a schema here; no file is looked for on
// disk.
bool PgBackend::storeExists(const QString& file) {
    const QString name = schemaOf(QFileInfo(file).absolutePath());
    return query(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {name}).rows() > 0;
}

int PgBackend::maxAttached() const {
    return 100;  // a schema costs nothing while unused
}

// The alias is entered only after ensureStore has succeeded, so a failed attach leaves no alias
// behind.
void PgBackend::attach(const QString& file, const QString& alias) {
    const QString name = schemaOf(QFileInfo(file).absolutePath());
    ensureStore(name);
    schemas_.insert(alias, name);
}

// Forgets the alias only; the schema and its tables stay on the server.
void PgBackend::detach(const QString& alias) {
    schemas_.remove(alias);
}

QString PgBackend::schema(const QString& alias) const {
    return dialect_.schema(alias);
}

QString PgBackend::qualified(const QString& store, const QString& table) const {
    return dialect_.qualified(store, table);
}

// The name of a table as the server's catalogue functions take it.
QString PgBackend::regclass(const QString& store, const QString& table) const {
    // Quoted so that special characters survive when the server parses the text as a name, and
    // lower-cased because the tables are held under lower-case names.
    return quote(schema(store).toLower()) + QLatin1Char('.') + quote(table.toLower());
}

// A number that moves only when others commit. With the sequence at 12 and 5 raises of our own it
// is 7; our next commit gives 13 - 6, still 7, while a commit from another workstation gives 8. A
// sequence not used yet has no last value and counts as 0.
qint64 PgBackend::dataVersion(const QString& alias) {
    const QString name = schema(alias);
    Result r = query(QStringLiteral("SELECT coalesce(pg_sequence_last_value(?::regclass), 0)"),
                     {QString(quote(name) + QLatin1Char('.') + quote(kChanges))});
    // Our own commits raise the counter too; only those of others are a change.
    return (r.rows() ? r.integer(0, 0) : 0) - ownRaises_.value(name);
}

// Every nextval that succeeds must be matched in ownRaises_, or dataVersion would report our own
// commit as a foreign change. A nextval that fails is not counted and not reported, as the data is
// already saved.
void PgBackend::raiseCounter(const QString& schema) {
    PgConnection::Failure f;
    Result r =
        conn_.execPrepared(prepare(QStringLiteral("SELECT nextval(?::regclass)"))->name,
                           {QString(quote(schema) + QLatin1Char('.') + quote(kChanges))}, &f);
    if (r.get())
        ++ownRaises_[schema];
}

// An empty schema means that no write was recorded for the statement. Inside a transaction the
// schema goes into a set, so 500 inserts before one commit raise the counter once.
void PgBackend::written(const WriteInfo& info) {
    if (info.schema.isEmpty())
        return;
    // Raised once the saves are visible, so that whoever sees the new count sees them too.
    if (inTransaction())
        pending_.insert(info.schema);
    else
        raiseCounter(info.schema);
}

bool PgBackend::isReadOnly(const QString&) const {
    // Missing rights or a read-only server show up only when a write is refused, as 42501 or 25006
    // in fail.
    return false;
}

// --- schema -------------------------------------------------------------------------------

bool PgBackend::tableExists(const QString& store, const QString& table) {
    // to_regclass gives NULL for an unknown name where a cast to regclass would raise an error,
    // and an error would spoil a running transaction.
    return query(QStringLiteral("SELECT 1 WHERE to_regclass(?) IS NOT NULL"),
                 {regclass(store, table)})
               .rows() > 0;
}

// Names come back as they were written at creation, but ordered by their lower-case key.
QStringList PgBackend::tableNames(const QString& store) {
    QStringList out;
    Result r = query(
        QStringLiteral("SELECT name FROM %1 ORDER BY key").arg(qualified(store, kCatalogue)), {});
    for (int i = 0; i < r.rows(); ++i)
        out << r.text(i, 0);
    return out;
}

// Reads the stored layout and the server's live columns in one query. The LEFT JOIN keeps the
// catalogue row even when the table itself is gone: the result is then one row with a NULL column
// name, and checkStoredLayout gets an empty list. No catalogue row at all gives nullopt.
std::optional<TableDef> PgBackend::describe(const QString& store, const QString& table) {
    Result r = query(QStringLiteral("SELECT c.layout, a.attname FROM %1 c LEFT JOIN pg_attribute a "
                                    "ON a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT "
                                    "a.attisdropped WHERE c.key = ? ORDER BY a.attnum")
                         .arg(qualified(store, kCatalogue)),
                     {regclass(store, table), table.toLower()}, table);
    if (r.rows() == 0)
        return std::nullopt;
    TableDef def = layoutFromJson(r.text(0, 0).toUtf8());
    QStringList columns;
    for (int i = 0; i < r.rows(); ++i) {
        if (!r.isNull(i, 1))
            columns << r.text(i, 1);
    }
    // Names fold to lower case on the server.
    checkStoredLayout(def, table, columns, Qt::CaseInsensitive);
    // Remembered so that ridOf need not query for a table already described; schemaChanged clears
    // it.
    rids_.insert(schema(store) + QLatin1Char('/') + table.toLower(), ridColumn(def));
    return def;
}

// Const for callers such as insertSql, yet it may run a query and fill rids_. A table without a
// catalogue row is taken to have the hidden row-id column.
QString PgBackend::ridOf(const QString& store, const QString& table) const {
    const QString key = schema(store) + QLatin1Char('/') + table.toLower();
    if (const auto it = rids_.constFind(key); it != rids_.constEnd())
        return *it;
    // Not described on this connection yet: the stored layout tells.
    auto* self = const_cast<PgBackend*>(this);
    Result r = self->query(
        QStringLiteral("SELECT layout FROM %1 WHERE key = ?").arg(qualified(store, kCatalogue)),
        {table.toLower()}, table);
    const QString rid =
        r.rows() ? ridColumn(layoutFromJson(r.text(0, 0).toUtf8())) : hiddenRidColumn();
    rids_.insert(key, rid);
    return rid;
}

// The row id is an identity column: either a hidden one put in front, or the field that serves as
// row id, at its own place. BY DEFAULT lets an insert bring its own number, which moveTable and
// insertWith rely on.
QString PgBackend::createSql(const QString& store, const TableDef& def) const {
    const QString rid = ridColumn(def);
    QStringList cols;
    const QString identity = QStringLiteral(" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    if (rid == hiddenRidColumn())
        cols << quote(rid) + identity;
    for (const FieldDef& f : def.fields) {
        // The identity text already sets type, primary key and NOT NULL, so the usual column text
        // is skipped.
        if (f.name == rid) {
            cols << quote(f.name) + identity;
            continue;
        }
        QString c = quote(f.name) + QLatin1Char(' ') + columnType(f.type);
        if (f.required)
            c += QStringLiteral(" NOT NULL");
        cols << c;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(qualified(store, def.name), cols.join(QStringLiteral(", ")));
}

// Every index and key field must exist in the layout, as the fields are used without a test. Case
// is ignored only for textual fields; on a number the caseless collation would be an error.
QString PgBackend::indexSql(const QString& store, const TableDef& def, const IndexDef& ix) const {
    QStringList cols;
    for (const QString& f : ix.fields) {
        const FieldDef* fd = def.field(f);
        QString c = quote(fd->name);
        if (ix.caseInsensitive && codec::isTextual(fd->type))
            c += dialect_.caseless();
        c += dialect_.direction(ix.descending.contains(f, Qt::CaseInsensitive));
        cols << c;
    }
    // Ties come in primary-key order, then by row id; a unique index stays unique on its
    // own fields.
    if (!ix.unique) {
        // The row id always comes last, and a key field that is the row id is left out of the loop
        // so that it is not added twice. With key (Art, Nr) and a hidden id, an index on Ort
        // becomes Ort, Art, Nr, id.
        const QString rid = ridColumn(def);
        for (const QString& k : def.primaryKey) {
            if (!ix.fields.contains(k, Qt::CaseInsensitive) && def.field(k)->name != rid)
                cols << quote(def.field(k)->name) + dialect_.direction(false);
        }
        cols << quote(rid);
    }
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), quote(indexName(def.name, ix.name)),
             qualified(store, def.name), cols.join(QStringLiteral(", ")));
}

// With a hidden row id the table's PRIMARY KEY is that id, so the real key needs a unique index of
// its own. Otherwise the identity field is the key and already has one.
QStringList PgBackend::indexSql(const QString& store, const TableDef& def) const {
    QStringList out;
    if (ridColumn(def) == hiddenRidColumn()) {
        QStringList cols;
        for (const QString& k : def.primaryKey)
            cols << quote(def.field(k)->name) + dialect_.direction(false);
        out << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                   .arg(quote(indexName(def.name, QString())), qualified(store, def.name),
                        cols.join(QStringLiteral(", ")));
    }
    for (const IndexDef& ix : def.indexes)
        out << indexSql(store, def, ix);
    return out;
}

// An upsert on the lower-case key: writing a table again replaces its layout and the spelling of
// its name instead of adding a second row.
void PgBackend::writeCatalogue(const QString& store, const TableDef& def) {
    exec(text_.upsert(store, kCatalogue,
                      {QStringLiteral("key"), QStringLiteral("name"), QStringLiteral("layout")},
                      {QStringLiteral("key")}),
         {def.name.toLower(), def.name, QString::fromUtf8(layoutToJson(def))});
}

// Replaces a table of the same name. The drop is inside the savepoint, so if a later step fails
// the old table is back with its rows.
void PgBackend::createTable(const QString& store, const TableDef& def) {
    checkNewLayout(def);
    const QString sp = QStringLiteral("vx_create");
    savepoint(sp);
    try {
        if (tableExists(store, def.name))
            dropTable(store, def.name);
        exec(createSql(store, def), {}, def.name);
        for (const QString& sql : indexSql(store, def))
            exec(sql, {}, def.name);
        writeCatalogue(store, def);
        // Must stand between savepoint and release: savepoint may begin a transaction, which
        // clears pending_, and release may commit it, which raises what pending_ holds.
        pending_.insert(schema(store));
        release(sp);
    } catch (...) {
        // Rolling back comes first, because dropStatements sends no DEALLOCATE while the
        // transaction is in its failed state.
        rollbackTo(sp);
        schemaChanged();
        throw;
    }
    schemaChanged();
}

// A table that does not exist is no error here; both statements then simply find nothing.
void PgBackend::dropTable(const QString& store, const QString& table) {
    exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(qualified(store, table)));
    exec(QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(qualified(store, kCatalogue)),
         {table.toLower()});
    written({schema(store), table, {}, -1});
    schemaChanged();
}

// Deleting rows leaves the identity counter where it is: after rows 1 to 5 the next insert gets 6.
void PgBackend::emptyTable(const QString& store, const QString& table) {
    exec(QStringLiteral("DELETE FROM %1").arg(qualified(store, table)), {}, table);
    written({schema(store), table, {}, -1});
}

// Builds the names from def.name, so it has to run while the layout still carries the old table
// name.
void PgBackend::dropIndexes(const QString& store, const TableDef& def) {
    const QString s = quote(schema(store)) + QLatin1Char('.');
    exec(QStringLiteral("DROP INDEX IF EXISTS %1%2").arg(s, quote(indexName(def.name, QString()))));
    for (const IndexDef& ix : def.indexes)
        exec(QStringLiteral("DROP INDEX IF EXISTS %1%2")
                 .arg(s, quote(indexName(def.name, ix.name))));
}

// Index names contain the table name, so the indexes are dropped under the old name and built
// again under the new one. The catalogue row is replaced as well, as its key changes.
void PgBackend::renameTable(const QString& store, const QString& from, const QString& to) {
    TableDef def = foundLayout(describe(store, from), from);
    const QString sp = QStringLiteral("vx_rename");
    savepoint(sp);
    try {
        dropIndexes(store, def);
        exec(QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(qualified(store, kCatalogue)),
             {from.toLower()});
        // A change from kunden to Kunden is the same name on the server, and renaming a table to
        // its own name fails. Only the catalogue's spelling changes then.
        if (from.toLower() != to.toLower())
            exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                     .arg(qualified(store, def.name), quote(to)));
        def.name = to;
        for (const QString& sql : indexSql(store, def))
            exec(sql);
        writeCatalogue(store, def);
        pending_.insert(schema(store));
        release(sp);
    } catch (...) {
        rollbackTo(sp);
        schemaChanged();
        throw;
    }
    schemaChanged();
}

// Copies the table into the other store's schema, indexes included, and drops the source last. An
// error in any step rolls all of it back.
void PgBackend::moveTable(const QString& fromStore, const QString& toStore, const QString& table) {
    TableDef def = foundLayout(describe(fromStore, table), table);
    // One transaction in one database: either the table is in the target or it stays.
    const QString sp = QStringLiteral("vx_move");
    savepoint(sp);
    try {
        exec(createSql(toStore, def));
        for (const QString& sql : indexSql(toStore, def))
            exec(sql);
        // SELECT * pairs columns by position, so the target has to be created from the source's
        // own layout.
        exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                 .arg(qualified(toStore, def.name), qualified(fromStore, def.name)));
        writeCatalogue(toStore, def);
        // Numbers given once are never given again, also after the move.
        const QString rid = ridColumn(def);
        // Sets the target's counter to the highest of the source's counter, the largest row id and
        // 1. If the source had reached 40 and row 40 was deleted, leaving 37 as maximum, the next
        // number is 41, not 38. The 1 is needed for an empty, unused table, as setval refuses 0.
        exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), greatest(coalesce("
                            "pg_sequence_last_value(pg_get_serial_sequence(?, ?)::regclass), 0), "
                            "(SELECT coalesce(max(%1), 0) FROM %2), 1))")
                 .arg(quote(rid), qualified(toStore, def.name)),
             {regclass(toStore, def.name), rid.toLower(), regclass(fromStore, def.name),
              rid.toLower()});
        // Only after the numbering is carried over: the identity sequence read above goes with its
        // table. dropTable also queues the source store's counter.
        dropTable(fromStore, def.name);
        pending_.insert(schema(toStore));
        release(sp);
    } catch (...) {
        rollbackTo(sp);
        schemaChanged();
        throw;
    }
    schemaChanged();
}

// Builds the index from the extended layout, then appends its description to the stored JSON. Both
// happen in one savepoint, so catalogue and table cannot disagree about the index.
void PgBackend::addIndex(const QString& store, const TableDef& layout, const IndexDef& index) {
    const TableDef def = layoutWithIndex(layout, index);
    const QString sp = QStringLiteral("vx_index");
    savepoint(sp);
    try {
        exec(indexSql(store, def, index), {}, def.name);
        // The stored layout only gains the new index and keeps whatever else it holds.
        exec(QStringLiteral("UPDATE %1 SET layout = jsonb_set(layout::jsonb, '{indexes}', "
                            "coalesce(layout::jsonb -> 'indexes', '[]'::jsonb) || "
                            "jsonb_build_array(?::jsonb))::text WHERE key = ?")
                 .arg(qualified(store, kCatalogue)),
             {QString::fromUtf8(QJsonDocument(indexJson(index)).toJson(QJsonDocument::Compact)),
              def.name.toLower()});
        pending_.insert(schema(store));
        release(sp);
    } catch (...) {
        rollbackTo(sp);
        schemaChanged();
        throw;
    }
    schemaChanged();
}

// --- transactions -------------------------------------------------------------------------

void PgBackend::begin() {
    exec(QStringLiteral("BEGIN"));
    // Cleared only once BEGIN has succeeded; the writes that follow collect here afresh.
    pending_.clear();
}

// Counters are raised after COMMIT, by statements of their own: a sequence is not transactional,
// so raising it earlier would show others a new count before the rows.
void PgBackend::commit() {
    exec(QStringLiteral("COMMIT"));
    levels_.clear();
    // Emptied before the loop, so a raise that throws leaves nothing queued for the next
    // transaction.
    const QSet<QString> done = std::exchange(pending_, {});
    for (const QString& s : done)
        raiseCounter(s);
}

// The bookkeeping is cleared first, so it is empty even if ROLLBACK itself fails.
void PgBackend::rollback() {
    levels_.clear();
    pending_.clear();
    exec(QStringLiteral("ROLLBACK"));
}

void PgBackend::savepoint(const QString& name) {
    // Outside a transaction a savepoint begins one, which its release commits.
    if (!inTransaction()) {
        begin();
        // Marks the level as the one that opened the transaction. For createTable called on its
        // own, release then ends in COMMIT and rollbackTo in ROLLBACK.
        levels_.push_back({name, true});
        return;
    }
    exec(QStringLiteral("SAVEPOINT ") + quote(name));
    levels_.push_back({name, false});
}

// Closes the named level and those opened inside it: with A and B open, releasing A pops both and
// sends one RELEASE, which ends B on the server too. Meeting the level that began the transaction
// commits instead.
void PgBackend::release(const QString& name) {
    while (!levels_.empty()) {
        const Level top = levels_.back();
        levels_.pop_back();
        if (top.began) {
            commit();
            return;
        }
        if (top.name == name)
            break;
    }
    exec(QStringLiteral("RELEASE SAVEPOINT ") + quote(name));
}

// Walks the levels as release does. If the level that began the transaction is reached, the whole
// transaction is rolled back.
void PgBackend::rollbackTo(const QString& name) {
    while (!levels_.empty()) {
        const Level top = levels_.back();
        levels_.pop_back();
        if (top.began) {
            rollback();
            return;
        }
        if (top.name == name)
            break;
    }
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + quote(name));
    // ROLLBACK TO keeps the savepoint alive on the server, while its level is already popped here;
    // releasing it keeps the two in step.
    exec(QStringLiteral("RELEASE SAVEPOINT ") + quote(name));
}

bool PgBackend::inTransaction() const {
    // A failed transaction counts as open, since it still needs a ROLLBACK. So does a broken
    // connection, whose status is unknown rather than idle.
    return PQtransactionStatus(conn_.handle()) != PQTRANS_IDLE;
}

// --- rows ---------------------------------------------------------------------------------

void PgBackend::collectParams(const QueryExpr& e, QVariantList& params) const {
    collectConditionParams(e, params);
}

QString PgBackend::selectSql(const SelectSpec& spec, QVariantList* params) const {
    return text_.select(spec, params);
}

std::vector<RowData> PgBackend::select(const SelectSpec& spec) {
    SqlText::Read read = text_.read(spec);
    const QString& sql = read.sql;
    const bool keptText = read.kept;
    if (readObserver)
        readObserver(sql);
    std::vector<RowData> rows;
    // A condition that can match nothing needs no trip to the server. The observer has been told
    // of the statement by then.
    if (spec.where.isFalse())
        return rows;
    Prepared* p = spec.kept ? prepareKept(*spec.kept) : prepare(sql);
    // Kept text holds only the condition's parameters in spec.params, so limit and offset are
    // bound behind them, in that order. An offset without a limit is not bound.
    QVariantList values = keptText ? spec.params : std::move(read.params);
    if (keptText && spec.limit >= 0) {
        values << qint64(spec.limit);
        if (spec.offset >= 0)
            values << qint64(spec.offset);
    }
    Result r = run(p, values, spec.table);
    const int n = r.rows();
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        RowData row;
        // Takes a used row from the caller's pool, so that its storage serves again; rid, joined
        // and the fields are then set anew.
        if (spec.reuse && !spec.reuse->empty()) {
            row = std::move(spec.reuse->back());
            spec.reuse->pop_back();
        }
        row.rid = r.integer(i, 0);
        row.joined = spec.joined ? spec.joinStamp : 0;
        // Column 0 of the result is the row id, so field c is read from column c + 1.
        fillRow(row, spec, [&r, i](size_t c, QVariant& slot) { slot = r.stored(i, int(c) + 1); });
        rows.push_back(std::move(row));
    }
    return rows;
}

// A condition that can match nothing gives 0 at once and leaves the text argument untouched.
qint64 PgBackend::count(const QString& store, const QString& table, const QueryExpr& where,
                        QString* text) {
    if (where.isFalse())
        return 0;
    QVariantList params;
    const QString sql = text_.count(store, table, where, text, params);
    return countBy(sql, params, table);
}

QString PgBackend::whereSql(const QueryExpr& where) const {
    QVariantList params;
    return text_.where(where, params);
}

// The reference points into writes_, so it must not be held across a call that records another
// statement. Unknown text gives an entry with an empty schema, which written ignores.
const PgBackend::WriteInfo& PgBackend::writeInfo(const QString& sql) const {
    static const WriteInfo none;
    const auto it = writes_.constFind(sql);
    return it == writes_.constEnd() ? none : *it;
}

QString PgBackend::insertSql(const QString& store, const QString& table,
                             const QStringList& columns) const {
    const QString rid = ridOf(store, table);
    const QString sql = text_.insert(store, table, columns, rid);
    // Position of the row-id field among the inserted columns, exact spelling first, then ignoring
    // case. It stays -1 when the id is hidden or not supplied, and insertWith then leaves the
    // counter alone.
    int ridValue = -1;
    if (rid != hiddenRidColumn())
        ridValue = int(columns.indexOf(rid, 0));
    for (qsizetype i = 0; ridValue < 0 && rid != hiddenRidColumn() && i < columns.size(); ++i) {
        if (columns[i].compare(rid, Qt::CaseInsensitive) == 0)
            ridValue = int(i);
    }
    // Has to be recorded before the statement runs, or runWrite finds no schema and the change
    // goes uncounted.
    writes_.insert(sql, {schema(store), table, rid, ridValue});
    return sql;
}

QString PgBackend::updateSql(const QString& store, const QString& table, const QString& ridColumn,
                             const QStringList& columns, const QStringList& keyColumns) const {
    const QString sql = text_.update(store, table, ridColumn, columns, keyColumns);
    writes_.insert(sql, {schema(store), table, {}, -1});
    return sql;
}

QString PgBackend::removeSql(const QString& store, const QString& table, const QString& ridColumn,
                             const QStringList& keyColumns) const {
    const QString sql = text_.remove(store, table, ridColumn, keyColumns);
    writes_.insert(sql, {schema(store), table, {}, -1});
    return sql;
}

// Inserts and returns the row id from the first result column, or 0 if no row came back. The
// values must be in the order of the columns given to insertSql, since ridValue indexes them.
qint64 PgBackend::insertWith(Prepared* p, const QString& sql, const QVariantList& values,
                             const QString& table) {
    Result r = runWrite(p, sql, values, table);
    const qint64 rid = r.rows() ? r.integer(0, 0) : 0;
    const WriteInfo& info = writeInfo(sql);
    if (info.ridValue >= 0 && info.ridValue < values.size() && !values[info.ridValue].isNull()) {
        // A number given by the caller is never given again by the store either.
        PgConnection::Failure f;
        const QString name = quote(info.schema) + QLatin1Char('.') + quote(info.table.toLower());
        // Its failure must not end a transaction the insert belongs to.
        const bool inTx = inTransaction();
        if (inTx)
            conn_.exec("SAVEPOINT vx_seq", {}, &f);
        // Only ever moves the counter up. At 10, an inserted 25 sets it to 25 and the next number
        // is 26; an inserted 7 matches no row and changes nothing, which still counts as success.
        const bool moved =
            conn_
                .exec(
                    "SELECT setval(pg_get_serial_sequence($1, $2), $3) WHERE $3 > "
                    "coalesce(pg_sequence_last_value(pg_get_serial_sequence($1, $2)::regclass), 0)",
                    {name, info.ridColumn.toLower(), rid}, &f)
                .get() != nullptr;
        if (inTx) {
            if (!moved)
                conn_.exec("ROLLBACK TO SAVEPOINT vx_seq", {}, &f);
            conn_.exec("RELEASE SAVEPOINT vx_seq", {}, &f);
        }
    }
    return rid;
}

qint64 PgBackend::insertBy(const QString& sql, const QVariantList& values, const QString& table) {
    return insertWith(prepare(sql), sql, values, table);
}

namespace {

// Picks values by index in the order of fields: row (a, b, c) with fields {2, 0} gives (c, a).
// Each index must lie inside the row.
QVariantList rowValues(const std::vector<QVariant>& row, const std::vector<int>& fields) {
    QVariantList out;
    out.reserve(qsizetype(fields.size()));
    for (int f : fields)
        out << row[size_t(f)];
    return out;
}

}  // namespace

qint64 PgBackend::insertRow(const QString& sql, const std::vector<QVariant>& row,
                            const std::vector<int>& fields, const QString& table) {
    return insertWith(prepare(sql), sql, rowValues(row, fields), table);
}

// Differs from the text overload only in taking the statement from the ReadStatement, without a
// cache lookup while it is still current.
qint64 PgBackend::insertRow(ReadStatement& st, const std::vector<QVariant>& row,
                            const std::vector<int>& fields, const QString& table) {
    return insertWith(prepareKept(st), st.sql, rowValues(row, fields), table);
}

// Runs a statement that must change exactly the record it names.
void PgBackend::changeOne(Prepared* p, const QString& sql, const QVariantList& values,
                          const QString& table) {
    Result r = runWrite(p, sql, values, table);
    // No affected row means the record is gone, or its key no longer matches. The statement itself
    // succeeded, so an open transaction stays usable for the caller.
    if (r.affected() == 0)
        throw recordDeleted(table);
}

// Changes as many rows as the condition matches and returns their number; unlike changeOne,
// finding none is no error.
qint64 PgBackend::updateWhere(const QString& store, const QString& table,
                              const QStringList& columns, const QVariantList& values,
                              const QueryExpr& where) {
    if (columns.isEmpty() || where.isFalse())
        return 0;
    // The new values come first, and the builder receives the same list together with the
    // condition, so all parameters are bound from one list.
    QVariantList params = values;
    const QString sql = text_.updateWhere(store, table, columns, where, params);
    writes_.insert(sql, {schema(store), table, {}, -1});
    return runWrite(prepare(sql), sql, params, table).affected();
}

void PgBackend::updateBy(const QString& sql, qint64 rid, const QVariantList& values,
                         const QString& table) {
    // The row id is bound last, behind the new values.
    QVariantList all = values;
    all << rid;
    changeOne(prepare(sql), sql, all, table);
}

void PgBackend::updateRow(const QString& sql, qint64 rid, const std::vector<QVariant>& row,
                          const std::vector<int>& fields, const QString& table) {
    QVariantList all = rowValues(row, fields);
    all << rid;
    changeOne(prepare(sql), sql, all, table);
}

// Parameters are bound as new values, row id, key values. The statement must have been built by
// updateSql with key columns in the same order as key.
void PgBackend::updateRow(ReadStatement& st, qint64 rid, const std::vector<QVariant>& row,
                          const std::vector<int>& fields, const QString& table,
                          const std::vector<QVariant>& key) {
    QVariantList all = rowValues(row, fields);
    all << rid;
    for (const QVariant& k : key)
        all << k;
    changeOne(prepareKept(st), st.sql, all, table);
}

// A result without rows counts as 0.
qint64 PgBackend::countBy(const QString& sql, const QVariantList& params, const QString& table) {
    Result r = run(prepare(sql), params, table);
    return r.rows() ? r.integer(0, 0) : 0;
}

qint64 PgBackend::countBy(ReadStatement& st, const QVariantList& params, const QString& table) {
    Result r = run(prepareKept(st), params, table);
    return r.rows() ? r.integer(0, 0) : 0;
}

void PgBackend::removeBy(const QString& sql, qint64 rid, const QString& table) {
    changeOne(prepare(sql), sql, {rid}, table);
}

// The row id comes first here, as there are no new values; the key values follow in the order of
// removeSql's key columns.
void PgBackend::removeBy(ReadStatement& st, qint64 rid, const QString& table,
                         const std::vector<QVariant>& key) {
    QVariantList all{rid};
    for (const QVariant& k : key)
        all << k;
    changeOne(prepareKept(st), st.sql, all, table);
}

// EXECUTE needs one argument for each parameter, so one NULL is passed per question mark: a
// statement vx7 with two gives EXPLAIN EXECUTE vx7(NULL,NULL). Plain EXPLAIN plans without
// running, so nothing is changed even for a write.
QStringList PgBackend::queryPlan(const QString& sql) {
    // The plan of the statement as prepared, with blank values.
    Prepared* p = prepare(sql);
    const int n = int(sql.count(QLatin1Char('?')));
    QStringList nulls(n, QStringLiteral("NULL"));
    PgConnection::Failure f;
    Result r = conn_.exec(
        "EXPLAIN EXECUTE " + p->name + '(' + nulls.join(QLatin1Char(',')).toLatin1() + ')', {}, &f);
    if (!r.get())
        fail(f, sql);
    QStringList out;
    for (int i = 0; i < r.rows(); ++i)
        out << r.text(i, 0);
    return out;
}

}  // namespace vx::db
