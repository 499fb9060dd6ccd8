/*
 * Supplies what lock registries built on this class share: the name a table is locked under, a
 * lock attempt on many records, and the refusals shown to the user. The attempt goes through the
 * virtual lockRecord and unlockRecord, so a derived registry has to provide only those. The
 * refusals always throw.
 */
#include "platform/db/AbstractLockRegistry.h"

namespace vx::db {

namespace {

// A holder whose session left no name, or whose session is gone already, is named unknown.
QString userOrUnknown(const QString& user) {
    return user.isEmpty() ? QStringLiteral("einem unbekannten Benutzer") : user;
}
QString hostOrUnknown(const QString& host) {
    return host.isEmpty() ? QStringLiteral("einem unbekannten Rechner") : host;
}

}  // namespace

QString AbstractLockRegistry::lockTableName(const QString& table) {
    QString t = table.trimmed();
    // Trimming comes first, or a blank after the extension would hide it: " Kunden.DB " becomes
    // "kunden".
    if (t.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        t.chop(3);
    return t.toLower();
}

std::vector<bool> AbstractLockRegistry::tryLockRecords(const std::vector<LockedRecord>& records) {
    return tryLockEach(
        records, [this](const LockedRecord& r) { lockRecord(r.store, r.table, r.key); },
        [this](const LockedRecord& r) { unlockRecord(r.store, r.table, r.key); });
}

QString AbstractLockRegistry::shownKey(const QString& key) {
    QString shown = key;
    shown.replace(QChar(0x1f), QLatin1Char('/'));
    return shown;
}

void AbstractLockRegistry::refuseRecord(const QString& table, const QString& key,
                                        const QString& user, const QString& host) {
    // All four texts go into one arg call, so a "%2" inside a key is not filled in. The error
    // itself carries the user and host as given, even when empty.
    throw DbError(ErrorCode::RecordLocked,
                  QStringLiteral("Der Datensatz %1 in %2 wird von %3 auf %4 bearbeitet.")
                      .arg(shownKey(key), table, userOrUnknown(user), hostOrUnknown(host)),
                  table, user, host);
}

void AbstractLockRegistry::refuseTable(ErrorCode code, const QString& table, const QString& user,
                                       const QString& host) {
    const QString text =
        code == ErrorCode::TableExclusive
            ? QStringLiteral("Die Tabelle %1 wird von %2 auf %3 exklusiv verwendet.")
            : QStringLiteral("Die Tabelle %1 ist von %2 auf %3 geöffnet.");
    throw DbError(code, text.arg(table, userOrUnknown(user), hostOrUnknown(host)), table, user,
                  host);
}

}  // namespace vx::db
