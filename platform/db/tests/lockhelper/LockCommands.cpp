/*
 * Turns one command, already split into fields, into a call on a lock registry, and its result or
 * error into a single line of answer. The verb and the number of fields together choose the call.
 * Calls with nothing to report fall through to the common "ok" at the end; the others return their
 * own line from inside the try.
 */
#include "platform/db/tests/lockhelper/LockCommands.h"

#include "platform/db/DbError.h"
#include "platform/db/LockRegistry.h"

namespace vx::db::test {

QString errorCodeName(int code) {
    switch (ErrorCode(code)) {
        case ErrorCode::RecordLocked:
            return "RecordLocked";
        case ErrorCode::TableInUse:
            return "TableInUse";
        case ErrorCode::TableExclusive:
            return "TableExclusive";
        case ErrorCode::StoreUnavailable:
            return "StoreUnavailable";
        case ErrorCode::Sql:
            return "Sql";
        case ErrorCode::StoreBusy:
            return "StoreBusy";
        // A code without a name here is answered as its number.
        default:
            return QString::number(code);
    }
}

QString runLockCommand(AbstractLockRegistry& registry, const QStringList& command) {
    // value() yields an empty string for an absent field, so these can be read before the count is
    // checked. command[3] is used only where the count suffices.
    const QString verb = command.value(0);
    const QString store = command.value(1);
    const QString table = command.value(2);
    try {
        if (verb == "lock" && command.size() >= 4) {
            registry.lockRecord(store, table, command[3], command.value(4));
        } else if (verb == "lockmany" && command.size() >= 4) {
            // The keys given, in one go: answers "taken" and a 1 or 0 per key.
            std::vector<LockedRecord> records;
            // The keys start at index 3. With two keys of which only the first could be taken, the
            // answer is taken, 1, 0, separated by tabs.
            for (qsizetype i = 3; i < command.size(); ++i)
                records.push_back({store, table, command[i]});
            QStringList out{"taken"};
            for (const bool taken : registry.tryLockRecords(records))
                out << (taken ? "1" : "0");
            return out.join('\t');
        } else if (verb == "unlock" && command.size() == 4) {
            registry.unlockRecord(store, table, command[3]);
        } else if (verb == "holder" && command.size() == 4) {
            const auto h = registry.recordHolder(store, table, command[3]);
            if (!h)
                return "none";
            return QStringList{"holder", h->user, h->host, QString::number(h->pid), h->status}.join(
                '\t');
        } else if ((verb == "open" || verb == "close") && command.size() == 4) {
            const bool exclusive = command[3] == "exclusive";
            if (verb == "open")
                registry.openTable(store, table, exclusive);
            else
                registry.closeTable(store, table, exclusive);
        } else if (verb == "inuse" && command.size() == 3) {
            return registry.inUseByOthers(store, table) ? "yes" : "no";
        } else if (verb == "purge" && command.size() == 1) {
            return "purged\t" + QString::number(registry.purgeStale());
        } else if (verb == "user" && command.size() == 2) {
            registry.setUserName(command[1]);
        } else {
            // A known verb with the wrong number of fields ends here too, for instance unlock
            // without a key.
            return "unknown command: " + command.join(' ');
        }
    } catch (const DbError& e) {
        return QStringList{"error", errorCodeName(int(e.code())), e.holderUser(), e.holderHost()}
            .join('\t');
    }
    return "ok";
}

}  // namespace vx::db::test
