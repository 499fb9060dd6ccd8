#pragma once

#include <QString>
#include <QStringList>

namespace vx::db {
class AbstractLockRegistry;
}

namespace vx::db::test {

// One command of the lock tests, run on a registry; the answer as one line of tab-separated
// fields. The helper process and the test itself speak the same language:
//   lock <store> <table> <key> [status]   unlock <store> <table> <key>
//   lockmany <store> <table> <key>...     -> taken <1|0 per key>
//   holder <store> <table> <key>          -> holder <user> <host> <pid> <status> | none
//   open|close <store> <table> shared|exclusive
//   inuse <store> <table>                 -> yes | no
//   purge                                 -> purged <count>
//   user <name>
// Success answers "ok"; a table-layer error "error <code> <holder user> <holder host>".
QString runLockCommand(AbstractLockRegistry& registry, const QStringList& command);

// The name of an error code as the answers spell it.
QString errorCodeName(int code);

}  // namespace vx::db::test
