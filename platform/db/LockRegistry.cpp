#include "platform/db/LockRegistry.h"

#include "platform/db/DbError.h"
#include "platform/db/LockDatabase.h"
#include "platform/db/LockSessionFile.h"

#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>

namespace vx::db {

namespace {

const char* const kRegistryFile = "Sperren.sqlite";
const char* const kSessionFolder = "Sitzungen";
const char* const kSessionSuffix = ".lck";

const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS session(
    sid TEXT PRIMARY KEY, user_name TEXT NOT NULL, host TEXT NOT NULL, pid INTEGER NOT NULL,
    started TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS record_lock(
    store TEXT NOT NULL, tbl TEXT NOT NULL, rkey TEXT NOT NULL, sid TEXT NOT NULL,
    depth INTEGER NOT NULL, status TEXT NOT NULL, since TEXT NOT NULL,
    PRIMARY KEY(store, tbl, rkey)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS record_lock_sid ON record_lock(sid);
CREATE TABLE IF NOT EXISTS table_use(
    store TEXT NOT NULL, tbl TEXT NOT NULL, sid TEXT NOT NULL, exclusive INTEGER NOT NULL,
    depth INTEGER NOT NULL,
    PRIMARY KEY(store, tbl, sid, exclusive)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS table_use_sid ON table_use(sid);
)";

// Table names compare without case and without the old file extension.
// Session ids come from the shared registry file; only our own form may name a file.
bool isSessionId(const QString& sid) {
    return !QUuid::fromString(sid).isNull();
}

QString now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// The keys of `records` as a JSON array for one statement over them all, when they are of one
// store and table (by `lockName`) and each key comes once (a key held twice is given back one
// use at a time).
template <class LockName>
std::optional<QString> keyList(const std::vector<LockedRecord>& records, LockName lockName) {
    if (records.size() < 2)
        return std::nullopt;
    const LockedRecord& first = records.front();
    const QString table = lockName(first.table);
    std::vector<const QString*> sorted;
    sorted.reserve(records.size());
    QString out;
    out.reserve(qsizetype(records.size()) * (first.key.size() + 3) + 2);
    out += QLatin1Char('[');
    for (const LockedRecord& r : records) {
        if (r.store != first.store || (r.table != first.table && lockName(r.table) != table))
            return std::nullopt;
        sorted.push_back(&r.key);
        if (out.size() > 1)
            out += QLatin1Char(',');
        out += QLatin1Char('"');
        const auto control = [](QChar c) { return c.unicode() < 0x20; };
        const auto quoted = [](QChar c) { return c == u'"' || c == u'\\'; };
        // Mostly nothing to escape: the key goes in whole.
        if (std::none_of(r.key.begin(), r.key.end(),
                         [&](QChar c) { return quoted(c) || control(c); })) {
            out += r.key;
        } else {
            for (const QChar c : r.key) {
                if (quoted(c)) {
                    out += QLatin1Char('\\');
                    out += c;
                } else if (control(c)) {
                    // Mostly the separator of a key's fields: no formatting call per character.
                    static const char kHex[] = "0123456789abcdef";
                    out += QLatin1String("\\u00");
                    out += QLatin1Char(kHex[c.unicode() >> 4]);
                    out += QLatin1Char(kHex[c.unicode() & 0xf]);
                } else {
                    out += c;
                }
            }
        }
        out += QLatin1Char('"');
    }
    out += QLatin1Char(']');
    const auto less = [](const QString* a, const QString* b) { return *a < *b; };
    // A walk's keys come in order mostly: then there is nothing to sort.
    if (!std::is_sorted(sorted.begin(), sorted.end(), less))
        std::sort(sorted.begin(), sorted.end(), less);
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (*sorted[i] == *sorted[i - 1])
            return std::nullopt;
    }
    return out;
}

struct Conflict {
    ErrorCode code;
    QString user;
    QString host;
};

}  // namespace

struct LockRegistry::Impl {
    QString folder;
    QString sessionFolder;
    QString sid;
    QString user;
    std::unique_ptr<LockSessionFile> sessionFile;
    std::unique_ptr<LockDatabase> db;
    bool registered = false;
    QString setAsideFile;

    ~Impl() {
        if (registered) {
            // Best effort: what stays behind is stale once the session file is gone.
            try {
                LockDatabase::WriteTransaction t(*db);
                for (const char* sql :
                     {"DELETE FROM record_lock WHERE sid=?1", "DELETE FROM table_use WHERE sid=?1",
                      "DELETE FROM session WHERE sid=?1"})
                    LockDatabase::Query(*db, sql).bind(1, sid).run();
                t.commit();
            } catch (const DbError&) {
            }
        }
        db.reset();
        sessionFile.reset();
    }

    QString sessionPath(const QString& id) const {
        return QDir(sessionFolder).absoluteFilePath(id + kSessionSuffix);
    }

    QString registryPath() const { return QDir(folder).absoluteFilePath(kRegistryFile); }

    // Opens the registry and registers this session in it.
    void start() {
        try {
            db = std::make_unique<LockDatabase>(registryPath());
            LockDatabase::WriteTransaction t(*db);
            db->exec(kSchema);
            LockDatabase::Query(*db, "INSERT INTO session VALUES(?1, ?2, ?3, ?4, ?5)")
                .bind(1, sid)
                .bind(2, user)
                .bind(3, QSysInfo::machineHostName())
                .bind(4, qint64(::getpid()))
                .bind(5, now())
                .run();
            purgeStale();
            t.commit();
            registered = true;
        } catch (const DbError& e) {
            db.reset();
            throw DbError(ErrorCode::StoreUnavailable, e.message());
        }
    }

    // Whether a process other than this session holds its session file, or is starting one.
    bool otherSessionAlive() const {
        const QStringList files =
            QDir(sessionFolder)
                .entryList({QString("*") + kSessionSuffix, QString(".*") + kSessionSuffix + ".neu"},
                           QDir::Files | QDir::Hidden);
        for (const QString& name : files) {
            if (name != sid + kSessionSuffix &&
                LockSessionFile::isHeld(QDir(sessionFolder).absoluteFilePath(name)))
                return true;
        }
        return false;
    }

    // Renames the registry file with its journal files under one stamped name, for inspection.
    void setAside() {
        const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmsszzz");
        const QString target =
            QDir(folder).absoluteFilePath(QString("Sperren-defekt-%1.sqlite").arg(stamp));
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const QString from = registryPath() + suffix;
            if (QFileInfo::exists(from) && !QFile::rename(from, target + suffix))
                throw DbError(ErrorCode::StoreUnavailable,
                              QString("Die beschädigte Sperrdatei %1 kann nicht umbenannt werden.")
                                  .arg(QDir::toNativeSeparators(from)));
        }
        setAsideFile = target;
    }

    // Inside an open write transaction.
    int purgeStale() {
        QStringList dead;
        QSet<QString> known;
        {
            LockDatabase::Query q(*db, "SELECT sid FROM session WHERE sid<>?1");
            q.bind(1, sid);
            while (q.next())
                known.insert(q.text(0));
        }
        for (const QString& other : std::as_const(known)) {
            if (!isSessionId(other) || LockSessionFile::removeIfUnheld(sessionPath(other)))
                dead.append(other);
        }
        for (const QString& other : std::as_const(dead)) {
            for (const char* sql :
                 {"DELETE FROM record_lock WHERE sid=?1", "DELETE FROM table_use WHERE sid=?1",
                  "DELETE FROM session WHERE sid=?1"})
                LockDatabase::Query(*db, sql).bind(1, other).run();
        }
        // Entries whose session row is gone, and files of sessions that died before they
        // registered, are leftovers of the same kind.
        LockDatabase::Query(*db,
                            "DELETE FROM record_lock WHERE sid NOT IN (SELECT sid FROM session)")
            .run();
        LockDatabase::Query(*db, "DELETE FROM table_use WHERE sid NOT IN (SELECT sid FROM session)")
            .run();
        const QStringList files =
            QDir(sessionFolder).entryList({QString("*") + kSessionSuffix}, QDir::Files);
        for (const QString& name : files) {
            const QString id = name.chopped(int(qstrlen(kSessionSuffix)));
            if (id != sid && !known.contains(id))
                LockSessionFile::removeIfUnheld(sessionPath(id));
        }
        return int(dead.size());
    }

    std::optional<Conflict> recordConflict(const QString& store, const QString& table,
                                           const QString& key, qint64* ownDepth) {
        LockDatabase::Query q(*db,
                              "SELECT l.sid, l.depth, s.user_name, s.host FROM record_lock l "
                              "LEFT JOIN session s ON s.sid=l.sid "
                              "WHERE l.store=?1 AND l.tbl=?2 AND l.rkey=?3");
        q.bind(1, store).bind(2, table).bind(3, key);
        *ownDepth = 0;
        if (!q.next())
            return std::nullopt;
        if (q.text(0) == sid) {
            *ownDepth = q.integer(1);
            return std::nullopt;
        }
        return Conflict{ErrorCode::RecordLocked, q.text(2), q.text(3)};
    }

    // One statement: a new entry, or one more use of ours (the newest non-empty status tells
    // others what we are doing now); none while another holds it.
    bool takeUnlessHeld(const QString& store, const QString& tbl, const QString& key,
                        const QString& status, const QString& since) {
        return LockDatabase::Query(*db,
                                   "INSERT INTO record_lock VALUES(?1, ?2, ?3, ?4, 1, ?5, ?6) "
                                   "ON CONFLICT(store, tbl, rkey) DO UPDATE "
                                   "SET depth=depth+1, status=CASE WHEN excluded.status='' "
                                   "THEN status ELSE excluded.status END WHERE sid=excluded.sid")
                   .bind(1, store)
                   .bind(2, tbl)
                   .bind(3, key)
                   .bind(4, sid)
                   .bind(5, status)
                   .bind(6, since)
                   .changes() == 1;
    }

    // Inside an open write transaction, with no other holder: a new entry, or one more use of
    // ours (the newest non-empty status tells others what we are doing now).
    void take(const QString& store, const QString& tbl, const QString& key, qint64 depth,
              const QString& status, const QString& since) {
        if (depth == 0) {
            LockDatabase::Query(*db, "INSERT INTO record_lock VALUES(?1, ?2, ?3, ?4, 1, ?5, ?6)")
                .bind(1, store)
                .bind(2, tbl)
                .bind(3, key)
                .bind(4, sid)
                .bind(5, status)
                .bind(6, since)
                .run();
            return;
        }
        LockDatabase::Query(*db,
                            "UPDATE record_lock SET depth=depth+1, "
                            "status=CASE WHEN ?4='' THEN status ELSE ?4 END "
                            "WHERE store=?1 AND tbl=?2 AND rkey=?3")
            .bind(1, store)
            .bind(2, tbl)
            .bind(3, key)
            .bind(4, status)
            .run();
    }

    // Inside an open write transaction: takes the locks of a key list of one table, a new entry
    // or one more use of ours each; a key another session holds is left alone. The entries made
    // or counted.
    int takeGroup(const QString& store, const QString& tbl, const QString& keys,
                  const QString& since) {
        return LockDatabase::Query(*db,
                                   "INSERT INTO record_lock SELECT ?1, ?2, value, ?4, 1, '', ?5 "
                                   "FROM json_each(?3) WHERE true "
                                   "ON CONFLICT(store, tbl, rkey) DO UPDATE "
                                   "SET depth=depth+1 WHERE sid=excluded.sid")
            .bind(1, store)
            .bind(2, tbl)
            .bind(3, keys)
            .bind(4, sid)
            .bind(5, since)
            .changes();
    }

    // Inside an open write transaction: gives back `records` (of one store and table) as one
    // range of keys when the registry holds just these between the first and the last, each
    // once and ours, as a walk's run of keys mostly is. False (also for a key listed twice):
    // nothing was changed.
    bool releaseRange(const QString& store, const QString& tbl,
                      const std::vector<LockedRecord>& records) {
        // In the order of the registry's key column (its bytes).
        std::vector<QByteArray> keys;
        keys.reserve(records.size());
        for (const LockedRecord& r : records)
            keys.push_back(r.key.toUtf8());
        if (!std::is_sorted(keys.begin(), keys.end()))
            std::sort(keys.begin(), keys.end());
        const QString low = QString::fromUtf8(keys.front());
        const QString high = QString::fromUtf8(keys.back());
        {
            LockDatabase::Query q(*db,
                                  "SELECT rkey, sid=?5 AND depth<=1 FROM record_lock "
                                  "WHERE store=?1 AND tbl=?2 AND rkey BETWEEN ?3 AND ?4 "
                                  "ORDER BY rkey");
            q.bind(1, store).bind(2, tbl).bind(3, low).bind(4, high).bind(5, sid);
            size_t at = 0;
            while (q.next()) {
                if (at == keys.size() || q.integer(1) == 0 || q.bytes(0) != keys[at])
                    return false;
                ++at;
            }
            if (at != keys.size())
                return false;
        }
        LockDatabase::Query(*db,
                            "DELETE FROM record_lock WHERE store=?1 AND tbl=?2 "
                            "AND rkey BETWEEN ?3 AND ?4")
            .bind(1, store)
            .bind(2, tbl)
            .bind(3, low)
            .bind(4, high)
            .run();
        return true;
    }

    std::optional<Conflict> tableConflict(const QString& store, const QString& table,
                                          bool exclusive) {
        LockDatabase::Query q(*db,
                              "SELECT u.exclusive, s.user_name, s.host FROM table_use u "
                              "LEFT JOIN session s ON s.sid=u.sid "
                              "WHERE u.store=?1 AND u.tbl=?2 AND u.sid<>?3 "
                              "ORDER BY u.exclusive DESC LIMIT 1");
        q.bind(1, store).bind(2, table).bind(3, sid);
        if (!q.next())
            return std::nullopt;
        if (q.integer(0) != 0)
            return Conflict{ErrorCode::TableExclusive, q.text(1), q.text(2)};
        if (exclusive)
            return Conflict{ErrorCode::TableInUse, q.text(1), q.text(2)};
        return std::nullopt;
    }
};

LockRegistry::LockRegistry(const QString& controlFolder, const QString& userName, Unusable unusable)
    : d(std::make_unique<Impl>()) {
    d->folder = QDir(controlFolder).absolutePath();
    d->sessionFolder = QDir(d->folder).absoluteFilePath(kSessionFolder);
    d->sid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    d->user = userName;
    // A folder or file this user may not write is no damage: nothing is set aside.
    const auto refuseUnwritable = [](const QString& path) {
        const QFileInfo info(path);
        if (!info.exists() || info.isWritable())
            return;
        throw DbError(ErrorCode::StoreUnavailable,
                      QString(info.isDir() ? "Das Verzeichnis %1 kann nicht geschrieben werden."
                                           : "Die Datei %1 kann nicht geschrieben werden.")
                          .arg(QDir::toNativeSeparators(path)));
    };
    refuseUnwritable(d->sessionFolder);
    if (!QDir().mkpath(d->sessionFolder))
        throw DbError(ErrorCode::StoreUnavailable,
                      QString("Das Netzwerk-Kontrollverzeichnis %1 kann nicht angelegt werden.")
                          .arg(QDir::toNativeSeparators(d->folder)));
    // The session file is locked before the session row exists: whoever finds the row can
    // already tell whether this process lives. It stays held while a broken registry is set
    // aside, so that a second process starting meanwhile never sets aside the new one.
    d->sessionFile = std::make_unique<LockSessionFile>(d->sessionFolder, d->sid + kSessionSuffix);
    try {
        d->start();
    } catch (const DbError& e) {
        if (unusable == Unusable::Report)
            throw;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            refuseUnwritable(d->registryPath() + suffix);
        refuseUnwritable(d->folder);
        if (d->otherSessionAlive())
            throw DbError(ErrorCode::StoreUnavailable,
                          e.message() + QString(" Andere Programme sind noch angemeldet."));
        d->setAside();
        d->start();
    }
}

LockRegistry::~LockRegistry() = default;

QString LockRegistry::controlFolder() const {
    return d->folder;
}

QString LockRegistry::setAsideFile() const {
    return d->setAsideFile;
}

void LockRegistry::setUserName(const QString& userName) {
    LockDatabase::WriteTransaction t(*d->db);
    LockDatabase::Query(*d->db, "UPDATE session SET user_name=?2 WHERE sid=?1")
        .bind(1, d->sid)
        .bind(2, userName)
        .run();
    t.commit();
    d->user = userName;
}

void LockRegistry::lockRecord(const QString& store, const QString& table, const QString& key,
                              const QString& status) {
    const QString tbl = lockTableName(table);
    LockDatabase::WriteTransaction t(*d->db);
    const QString since = now();
    // Mostly nobody else holds it: then one statement takes it or counts one more use.
    if (d->takeUnlessHeld(store, tbl, key, status, since)) {
        t.commit();
        return;
    }
    // Another session holds it. A killed holder must never block: look for dead sessions
    // before giving up.
    d->purgeStale();
    qint64 depth = 0;
    const auto conflict = d->recordConflict(store, tbl, key, &depth);
    if (conflict) {
        t.commit();  // keep what the purge cleared
        refuseRecord(table, key, conflict->user, conflict->host);
    }
    d->take(store, tbl, key, depth, status, since);
    t.commit();
}

std::vector<bool> LockRegistry::tryLockRecords(const std::vector<LockedRecord>& records) {
    std::vector<bool> taken(records.size(), false);
    if (records.empty())
        return taken;
    const QString since = now();
    LockDatabase::WriteTransaction t(*d->db);
    std::vector<size_t> refused;
    const std::optional<QString> keys =
        keyList(records, [](const QString& t) { return lockTableName(t); });
    if (keys) {
        // A job's group in one statement; only when some are refused, which ones.
        const QString tbl = lockTableName(records.front().table);
        const int changed = d->takeGroup(records.front().store, tbl, *keys, since);
        std::fill(taken.begin(), taken.end(), true);
        if (size_t(changed) != records.size()) {
            QSet<QString> others;
            LockDatabase::Query q(*d->db,
                                  "SELECT rkey FROM record_lock WHERE store=?1 AND tbl=?2 "
                                  "AND sid<>?4 AND rkey IN (SELECT value FROM json_each(?3))");
            q.bind(1, records.front().store).bind(2, tbl).bind(3, *keys).bind(4, d->sid);
            while (q.next())
                others.insert(q.text(0));
            for (size_t i = 0; i < records.size(); ++i) {
                if (others.contains(records[i].key)) {
                    taken[i] = false;
                    refused.push_back(i);
                }
            }
        }
    }
    for (size_t i = 0; !keys && i < records.size(); ++i) {
        taken[i] = d->takeUnlessHeld(records[i].store, lockTableName(records[i].table),
                                     records[i].key, {}, since);
        if (!taken[i])
            refused.push_back(i);
    }
    if (!refused.empty()) {
        // As for a single lock: a killed holder must never block.
        d->purgeStale();
        for (size_t i : refused) {
            const LockedRecord& r = records[i];
            const QString tbl = lockTableName(r.table);
            qint64 depth = 0;
            if (d->recordConflict(r.store, tbl, r.key, &depth))
                continue;
            d->take(r.store, tbl, r.key, depth, {}, since);
            taken[i] = true;
        }
    }
    t.commit();
    return taken;
}

void LockRegistry::lockRecords(const std::vector<LockedRecord>& records) {
    if (records.empty())
        return;
    LockDatabase::WriteTransaction t(*d->db);
    // Mostly no other session holds a record of the tables: nothing can be refused then, and
    // one statement takes each lock, a new entry or one more use of ours.
    const auto heldByOthers = [&](const QString& store, const QString& tbl) {
        LockDatabase::Query q(*d->db,
                              "SELECT 1 FROM record_lock WHERE store=?1 AND tbl=?2 AND sid<>?3 "
                              "LIMIT 1");
        return q.bind(1, store).bind(2, tbl).bind(3, d->sid).next();
    };
    // Mostly one table and each key once: one statement for the whole group.
    const std::optional<QString> keys =
        keyList(records, [](const QString& t) { return lockTableName(t); });
    bool others = false;
    if (keys) {
        others = heldByOthers(records.front().store, lockTableName(records.front().table));
    } else {
        QSet<QString> tables;
        for (const LockedRecord& r : records) {
            const QString tbl = lockTableName(r.table);
            if (others || tables.contains(r.store + QChar(0x1f) + tbl))
                continue;
            tables.insert(r.store + QChar(0x1f) + tbl);
            others = heldByOthers(r.store, tbl);
        }
    }
    if (!others) {
        const QString since = now();
        if (keys) {
            d->takeGroup(records.front().store, lockTableName(records.front().table), *keys, since);
        } else {
            for (const LockedRecord& r : records)
                d->takeUnlessHeld(r.store, lockTableName(r.table), r.key, {}, since);
        }
        t.commit();
        return;
    }
    std::vector<qint64> depths(records.size());
    // Every lock is looked at before any is taken, so that a refusal takes none.
    auto firstConflict = [&]() -> std::optional<std::pair<size_t, Conflict>> {
        for (size_t i = 0; i < records.size(); ++i) {
            const LockedRecord& r = records[i];
            if (auto c = d->recordConflict(r.store, lockTableName(r.table), r.key, &depths[i]))
                return std::make_pair(i, *c);
        }
        return std::nullopt;
    };
    auto conflict = firstConflict();
    if (conflict) {
        d->purgeStale();
        conflict = firstConflict();
    }
    if (conflict) {
        t.commit();  // keep what the purge cleared
        const LockedRecord& r = records[conflict->first];
        refuseRecord(r.table, r.key, conflict->second.user, conflict->second.host);
    }
    const QString since = now();
    // The same record twice in the list counts twice, as two single locks would.
    QHash<QString, qint64> earlier;
    for (size_t i = 0; i < records.size(); ++i) {
        const LockedRecord& r = records[i];
        const QString tbl = lockTableName(r.table);
        qint64& seen = earlier[r.store + QChar(0x1f) + tbl + QChar(0x1f) + r.key];
        const qint64 depth = depths[i] + seen++;
        if (depth == 0)
            LockDatabase::Query(*d->db, "INSERT INTO record_lock VALUES(?1, ?2, ?3, ?4, 1, '', ?5)")
                .bind(1, r.store)
                .bind(2, tbl)
                .bind(3, r.key)
                .bind(4, d->sid)
                .bind(5, since)
                .run();
        else
            LockDatabase::Query(*d->db,
                                "UPDATE record_lock SET depth=depth+1 "
                                "WHERE store=?1 AND tbl=?2 AND rkey=?3")
                .bind(1, r.store)
                .bind(2, tbl)
                .bind(3, r.key)
                .run();
    }
    t.commit();
}

void LockRegistry::unlockRecord(const QString& store, const QString& table, const QString& key) {
    unlockRecords({{store, table, key}});
}

void LockRegistry::unlockRecords(const std::vector<LockedRecord>& records) {
    if (records.empty())
        return;
    LockDatabase::WriteTransaction t(*d->db);
    // The records of one table, in one statement when each key comes once.
    const auto release = [&](const std::vector<LockedRecord>& group) {
        // Mostly a walk's run of keys, given back as one range; the key list is made only when
        // that does not serve (a list holding a key twice is no such run either).
        if (group.size() >= 2 &&
            d->releaseRange(group.front().store, lockTableName(group.front().table), group))
            return;
        if (const std::optional<QString> keys =
                keyList(group, [](const QString& t) { return lockTableName(t); })) {
            // Each key once: those held once go, the others (mostly none) are held once less.
            // The session is tested on the rows found (+sid): found by the primary key, each row
            // is looked up once and removed from the session index alone.
            const QString tbl = lockTableName(group.front().table);
            const auto run = [&](const char* sql) {
                return LockDatabase::Query(*d->db, sql)
                    .bind(1, group.front().store)
                    .bind(2, tbl)
                    .bind(3, *keys)
                    .bind(4, d->sid)
                    .changes();
            };
            if (size_t(run("DELETE FROM record_lock WHERE store=?1 AND tbl=?2 AND +sid=?4 AND "
                           "depth<=1 AND rkey IN (SELECT value FROM json_each(?3))")) <
                group.size())
                run("UPDATE record_lock SET depth=depth-1 WHERE store=?1 AND tbl=?2 AND "
                    "+sid=?4 AND rkey IN (SELECT value FROM json_each(?3))");
            return;
        }
        for (const LockedRecord& r : group) {
            const QString tbl = lockTableName(r.table);
            // Mostly held once: then the entry goes in one statement.
            const auto run = [&](const char* sql) {
                return LockDatabase::Query(*d->db, sql)
                    .bind(1, r.store)
                    .bind(2, tbl)
                    .bind(3, r.key)
                    .bind(4, d->sid)
                    .changes();
            };
            if (run("DELETE FROM record_lock "
                    "WHERE store=?1 AND tbl=?2 AND rkey=?3 AND sid=?4 AND depth<=1") == 0)
                run("UPDATE record_lock SET depth=depth-1 "
                    "WHERE store=?1 AND tbl=?2 AND rkey=?3 AND sid=?4");
        }
    };
    // A transaction's held locks are mostly many of one table and a few of others (the
    // document's head): each table's go together.
    const LockedRecord& first = records.front();
    const QString firstTbl = lockTableName(first.table);
    if (std::all_of(records.begin(), records.end(), [&](const LockedRecord& r) {
            return r.store == first.store &&
                   (r.table == first.table || lockTableName(r.table) == firstTbl);
        })) {
        release(records);
    } else {
        std::vector<QString> order;
        QHash<QString, std::vector<LockedRecord>> groups;
        for (const LockedRecord& r : records) {
            const QString name = r.store + QChar(0x1f) + lockTableName(r.table);
            auto it = groups.find(name);
            if (it == groups.end()) {
                order.push_back(name);
                it = groups.insert(name, {});
            }
            it->push_back(r);
        }
        for (const QString& name : order)
            release(groups[name]);
    }
    t.commit();
}

std::optional<LockHolder> LockRegistry::recordHolder(const QString& store, const QString& table,
                                                     const QString& key) {
    LockHolder holder;
    QString holderSid;
    {
        LockDatabase::Query q(*d->db,
                              "SELECT l.sid, s.user_name, s.host, s.pid, l.status "
                              "FROM record_lock l JOIN session s ON s.sid=l.sid "
                              "WHERE l.store=?1 AND l.tbl=?2 AND l.rkey=?3");
        q.bind(1, store).bind(2, lockTableName(table)).bind(3, key);
        if (!q.next())
            return std::nullopt;
        holderSid = q.text(0);
        holder = {q.text(1), q.text(2), q.integer(3), q.text(4)};
    }
    if (holderSid != d->sid &&
        (!isSessionId(holderSid) || !LockSessionFile::isHeld(d->sessionPath(holderSid)))) {
        purgeStale();
        return std::nullopt;
    }
    return holder;
}

void LockRegistry::openTable(const QString& store, const QString& table, bool exclusive) {
    const QString tbl = lockTableName(table);
    LockDatabase::WriteTransaction t(*d->db);
    auto conflict = d->tableConflict(store, tbl, exclusive);
    if (conflict) {
        d->purgeStale();
        conflict = d->tableConflict(store, tbl, exclusive);
    }
    if (conflict) {
        t.commit();
        refuseTable(conflict->code, table, conflict->user, conflict->host);
    }
    LockDatabase::Query(*d->db,
                        "INSERT INTO table_use VALUES(?1, ?2, ?3, ?4, 1) "
                        "ON CONFLICT(store, tbl, sid, exclusive) DO UPDATE SET depth=depth+1")
        .bind(1, store)
        .bind(2, tbl)
        .bind(3, d->sid)
        .bind(4, qint64(exclusive ? 1 : 0))
        .run();
    t.commit();
}

void LockRegistry::closeTable(const QString& store, const QString& table, bool exclusive) {
    const QString tbl = lockTableName(table);
    LockDatabase::WriteTransaction t(*d->db);
    for (const char* sql : {"UPDATE table_use SET depth=depth-1 "
                            "WHERE store=?1 AND tbl=?2 AND sid=?3 AND exclusive=?4",
                            "DELETE FROM table_use "
                            "WHERE store=?1 AND tbl=?2 AND sid=?3 AND exclusive=?4 AND depth<=0"})
        LockDatabase::Query(*d->db, sql)
            .bind(1, store)
            .bind(2, tbl)
            .bind(3, d->sid)
            .bind(4, qint64(exclusive ? 1 : 0))
            .run();
    t.commit();
}

bool LockRegistry::inUseByOthers(const QString& store, const QString& table) {
    const QString tbl = lockTableName(table);
    auto othersOpen = [&] {
        LockDatabase::Query q(*d->db,
                              "SELECT 1 FROM table_use WHERE store=?1 AND tbl=?2 AND sid<>?3 "
                              "LIMIT 1");
        q.bind(1, store).bind(2, tbl).bind(3, d->sid);
        return q.next();
    };
    if (!othersOpen())
        return false;
    purgeStale();
    return othersOpen();
}

int LockRegistry::purgeStale() {
    LockDatabase::WriteTransaction t(*d->db);
    const int purged = d->purgeStale();
    t.commit();
    return purged;
}

}  // namespace vx::db
