/*
 * Grants locks on records and tables between workstations through PostgreSQL's session advisory
 * locks, and keeps two tables in vx_shared that tell who holds them. The advisory locks alone
 * decide; the rows only supply names and status. Store, table and record key are hashed into a
 * lock key, the lock is tried without waiting, and after a refusal otherHolder looks up whom to
 * name. Record locks are nested by count in depth_, while table locks go to the server each time.
 * The constructor must announce the session before any of this works.
 */
#include "platform/db/postgres/PgLockRegistry.h"

#include "platform/db/DbError.h"
#include "platform/db/postgres/PgStoreName.h"

#include <unistd.h>
#include <QCryptographicHash>
#include <QSysInfo>
#include <QUuid>
#include <cstring>

namespace vx::db {

namespace {

// Run in this order at each start, the schema before its tables. The primary key on lock_key is
// what the ON CONFLICT in lockRecord relies on, and backend_pid is the link to pg_locks.
const char* const kSchema[] = {
    "CREATE SCHEMA IF NOT EXISTS vx_shared",
    "CREATE TABLE IF NOT EXISTS vx_shared.lock_session (sid text PRIMARY KEY, user_name text NOT "
    "NULL, host text NOT NULL, pid bigint NOT NULL, backend_pid integer NOT NULL, session_key "
    "bigint NOT NULL, started timestamptz NOT NULL DEFAULT clock_timestamp())",
    "CREATE TABLE IF NOT EXISTS vx_shared.lock_record (lock_key bigint PRIMARY KEY, store text NOT "
    "NULL, tbl text NOT NULL, rkey text NOT NULL, sid text NOT NULL, status text NOT NULL, since "
    "timestamptz NOT NULL DEFAULT clock_timestamp())",
};

// The live session of another backend holding advisory lock ($1, $2) and what its record
// says; $3 is the lock's key, $4 'ExclusiveLock' to look only for exclusive holders.
const char* const kHolder =
    "SELECT coalesce(s.user_name, ''), coalesce(s.host, ''), coalesce(s.pid, 0), "
    "coalesce(r.status, '') FROM pg_locks l "
    "LEFT JOIN LATERAL (SELECT * FROM vx_shared.lock_session x WHERE x.backend_pid = l.pid "
    "ORDER BY x.started DESC LIMIT 1) s ON true "
    "LEFT JOIN vx_shared.lock_record r ON r.lock_key = $3 AND r.sid = s.sid "
    "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 AND l.classid = $1::oid "
    "AND l.objid = $2::oid AND l.pid <> pg_backend_pid() AND ($4 = '' OR l.mode = $4) "
    "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) LIMIT 1";

// A stable 64-bit advisory lock key of a text.
qint64 keyOf(const QString& text) {
    // The first 8 of the hash's 20 bytes form the key. Workstations agree on a lock only if they
    // compute the same key, so neither this nor the texts passed in may differ between programs
    // sharing a server.
    const QByteArray h = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
    qint64 k = 0;
    std::memcpy(&k, h.constData(), sizeof k);
    return k;
}

// pg_locks shows a bigint key as two unsigned halves.
QVariantList halves(qint64 key) {
    // Made unsigned first, so the shift brings in no sign bits: 4294967298 gives "1" and "2", and
    // -1 gives "4294967295" twice.
    const quint64 u = quint64(key);
    return {QString::number(u >> 32), QString::number(u & 0xffffffffu)};
}

}  // namespace

// The registry has a connection of its own for its whole life, because session advisory locks last
// exactly as long as the session that took them.
PgLockRegistry::PgLockRegistry(const PgSettings& settings, const QString& mainFolder,
                               const QString& userName)
    : conn_(settings), mainFolder_(mainFolder), user_(userName) {
    // New for each registry, so two programs of one user on one machine remain separate sessions.
    sid_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        // Workstations starting together may race to create the tables.
        for (int attempt = 0;; ++attempt) {
            PgConnection::Failure f;
            bool ok = true;
            for (const char* sql : kSchema) {
                if (!conn_.exec(sql, {}, &f).get()) {
                    ok = false;
                    break;
                }
            }
            if (ok)
                break;
            // Only the three listed states count as a lost race and start the list again; any
            // other error throws at once. Attempts 0, 1 and 2 may be repeated, and a failure at
            // attempt 3 throws.
            if (attempt > 2 || (f.state != "23505" && f.state != "42P06" && f.state != "42P07"))
                throw DbError(ErrorCode::StoreUnavailable,
                              QStringLiteral("Die Sperrverwaltung auf dem Datenbankserver kann "
                                             "nicht angelegt werden."))
                    .withDetail(f.message);
        }
        // The session's own lock tells the others that it lives.
        const qint64 sessionKey = keyOf(QStringLiteral("s\x1f") + sid_);
        // The key comes from a fresh id, so this does not wait for anyone. It must come before the
        // INSERT: another workstation's purgeStale deletes a session row whose lock it cannot
        // find.
        run("SELECT pg_advisory_lock($1)", {sessionKey});
        // Two process numbers are kept: pid is this program on its machine, backend_pid the server
        // process that pg_locks names as the holder.
        run("INSERT INTO vx_shared.lock_session (sid, user_name, host, pid, backend_pid, "
            "session_key) VALUES ($1, $2, $3, $4, pg_backend_pid(), $5)",
            {sid_, user_, QSysInfo::machineHostName(), qint64(::getpid()), sessionKey});
        purgeStale();
    } catch (const DbError& e) {
        // run() may report a plain Sql error; during construction each DbError is turned into
        // StoreUnavailable, with the message and detail kept.
        throw DbError(ErrorCode::StoreUnavailable, e.message()).withDetail(e.detail());
    }
}

PgLockRegistry::~PgLockRegistry() {
    // Best effort: the server frees the locks with the session anyway.
    PgConnection::Failure f;
    // exec is used instead of run because a destructor must not throw. Rows that stay behind are
    // removed by the next purgeStale of another session.
    conn_.exec("DELETE FROM vx_shared.lock_record WHERE sid = $1", {sid_}, &f);
    conn_.exec("DELETE FROM vx_shared.lock_session WHERE sid = $1", {sid_}, &f);
}

PgLockRegistry::Result PgLockRegistry::run(const char* sql, const QVariantList& params) {
    PgConnection::Failure f;
    Result r = conn_.exec(sql, params, &f);
    // An empty result means failure. A connection that still stands points to the statement, a
    // broken one to the server.
    if (!r.get())
        throw DbError(conn_.isOk() ? ErrorCode::Sql : ErrorCode::StoreUnavailable,
                      QStringLiteral("Die Sperrverwaltung auf dem Datenbankserver meldet einen "
                                     "Fehler."))
            .withDetail(QString::fromUtf8(sql) + QStringLiteral(": ") + f.message);
    return r;
}

QString PgLockRegistry::storeName(const QString& store) const {
    return pgStoreName(mainFolder_, store);
}

qint64 PgLockRegistry::recordKey(const QString& store, const QString& table,
                                 const QString& key) const {
    // The separator keeps the parts apart: without it table "ab" with key "c" would equal table
    // "a" with key "bc". The leading "r" keeps record keys distinct from table keys ("t") and
    // session keys ("s").
    return keyOf(QStringList{QStringLiteral("r"), storeName(store), lockTableName(table), key}.join(
        QChar(0x1f)));
}

qint64 PgLockRegistry::tableKey(const QString& store, const QString& table) const {
    return keyOf(
        QStringList{QStringLiteral("t"), storeName(store), lockTableName(table)}.join(QChar(0x1f)));
}

// Locks of this session are left out. The result is empty when the holder has let go in the
// meantime, and a holder without a session row comes back with empty names and pid 0.
std::optional<LockHolder> PgLockRegistry::otherHolder(qint64 key, bool exclusiveOnly) {
    QVariantList params = halves(key);
    params << key << (exclusiveOnly ? QStringLiteral("ExclusiveLock") : QStringLiteral(""));
    Result r = run(kHolder, params);
    if (r.rows() == 0)
        return std::nullopt;
    return LockHolder{r.text(0, 0), r.text(0, 1), r.integer(0, 2), r.text(0, 3)};
}

void PgLockRegistry::setUserName(const QString& userName) {
    // The server comes first: if the update throws, user_ keeps the old name too.
    run("UPDATE vx_shared.lock_session SET user_name = $2 WHERE sid = $1", {sid_, userName});
    user_ = userName;
}

void PgLockRegistry::lockRecord(const QString& store, const QString& table, const QString& key,
                                const QString& status) {
    const qint64 k = recordKey(store, table, key);
    // depth_[k] creates an entry of 0 when there is none, which is why the refusal and the failed
    // insert below remove it again.
    if (int& depth = depth_[k]; depth > 0) {
        // Taken again: the newest non-empty status tells others what we are doing now.
        if (!status.isEmpty())
            run("UPDATE vx_shared.lock_record SET status = $2 WHERE lock_key = $1", {k, status});
        ++depth;
        return;
    }
    // Only the first lock of a record reaches the server. Advisory locks are counted there as
    // well, so taking it again would call for a second unlock.
    Result got = run("SELECT pg_try_advisory_lock($1)", {k});
    if (got.text(0, 0) != u"t") {
        depth_.remove(k);
        const std::optional<LockHolder> h = otherHolder(k, false);
        // Must not return, or the code below would write a record row without holding the lock.
        refuseRecord(table, key, h ? h->user : QString(), h ? h->host : QString());
    }
    try {
        // A row a dead session left for the same record is taken over.
        run("INSERT INTO vx_shared.lock_record (lock_key, store, tbl, rkey, sid, status) VALUES "
            "($1, $2, $3, $4, $5, $6) ON CONFLICT (lock_key) DO UPDATE SET store = "
            "excluded.store, tbl = excluded.tbl, rkey = excluded.rkey, sid = excluded.sid, status "
            "= excluded.status, since = clock_timestamp()",
            {k, storeName(store), lockTableName(table), key, sid_, status});
    } catch (...) {
        PgConnection::Failure f;
        // Calls exec, not run, so that a second failure cannot replace the exception being passed
        // on.
        conn_.exec("SELECT pg_advisory_unlock($1)", {k}, &f);
        depth_.remove(k);
        throw;
    }
    // Set only once both the lock and its row exist.
    depth_[k] = 1;
}

void PgLockRegistry::unlockRecord(const QString& store, const QString& table, const QString& key) {
    const qint64 k = recordKey(store, table, key);
    const auto it = depth_.find(k);
    // Unlocking a record that is not held does nothing.
    if (it == depth_.end())
        return;
    // After two lockRecord calls the depth is 2: the first unlock leaves 1 and stops here, the
    // second reaches 0 and frees the record.
    if (--*it > 0)
        return;
    depth_.erase(it);
    // The row goes while the lock is still held, so the next holder cannot have written its own
    // yet; the sid condition spares a row that belongs to another session.
    run("DELETE FROM vx_shared.lock_record WHERE lock_key = $1 AND sid = $2", {k, sid_});
    run("SELECT pg_advisory_unlock($1)", {k});
}

std::optional<LockHolder> PgLockRegistry::recordHolder(const QString& store, const QString& table,
                                                       const QString& key) {
    const qint64 k = recordKey(store, table, key);
    // Our own lock is answered here, since otherHolder skips this session. value() is used because
    // it adds no entry to depth_.
    if (depth_.value(k) > 0) {
        Result r = run("SELECT status FROM vx_shared.lock_record WHERE lock_key = $1", {k});
        return LockHolder{user_, QSysInfo::machineHostName(), qint64(::getpid()),
                          r.rows() ? r.text(0, 0) : QString()};
    }
    return otherHolder(k, false);
}

// Shared opens go together, while an exclusive one fails if any other session has the table open.
// The server counts the locks per mode, so each open needs one closeTable with the same exclusive
// flag.
void PgLockRegistry::openTable(const QString& store, const QString& table, bool exclusive) {
    const qint64 k = tableKey(store, table);
    Result got = run(
        exclusive ? "SELECT pg_try_advisory_lock($1)" : "SELECT pg_try_advisory_lock_shared($1)",
        {k});
    if (got.text(0, 0) == u"t")
        return;
    // Looks for an exclusive holder first, to choose the code: another's exclusive open gives
    // TableExclusive, whereas our exclusive request against shared opens gives TableInUse. The
    // second lookup then finds any holder to name.
    std::optional<LockHolder> h = otherHolder(k, true);
    const ErrorCode code = h ? ErrorCode::TableExclusive : ErrorCode::TableInUse;
    if (!h)
        h = otherHolder(k, false);
    refuseTable(code, table, h ? h->user : QString(), h ? h->host : QString());
}

void PgLockRegistry::closeTable(const QString& store, const QString& table, bool exclusive) {
    run(exclusive ? "SELECT pg_advisory_unlock($1)" : "SELECT pg_advisory_unlock_shared($1)",
        {tableKey(store, table)});
}

bool PgLockRegistry::inUseByOthers(const QString& store, const QString& table) {
    return otherHolder(tableKey(store, table), false).has_value();
}

// A session is dead when its server process no longer holds the session key. The query splits the
// key as halves() does; the mask is needed because >> on a negative bigint keeps the sign, so -1
// becomes 4294967295. Our own row is exempt.
int PgLockRegistry::purgeStale() {
    // The locks themselves went with their sessions; only the names they left are removed.
    Result r = run(
        "WITH dead AS (DELETE FROM vx_shared.lock_session s WHERE s.sid <> $1 AND NOT EXISTS "
        "(SELECT 1 FROM pg_locks l WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 "
        "AND l.pid = s.backend_pid AND l.classid = ((s.session_key >> 32) & 4294967295)::oid AND "
        "l.objid = (s.session_key & 4294967295)::oid) RETURNING sid) SELECT count(*) FROM dead",
        {sid_});
    // Runs after the sessions are gone, since it finds records by their missing session.
    run("DELETE FROM vx_shared.lock_record r WHERE NOT EXISTS (SELECT 1 FROM "
        "vx_shared.lock_session s WHERE s.sid = r.sid)",
        {});
    // Counts the removed sessions, not their records: one dead session with five records gives 1.
    return int(r.integer(0, 0));
}

}  // namespace vx::db
