#pragma once

#include "core/protocol/FieldProtocol.h"
#include "core/protocol/RecordKind.h"
#include "platform/db/TableEvent.h"

#include <QString>
#include <functional>

namespace vx::db {
class DbError;
class Table;
enum class ErrorAction;
}  // namespace vx::db

namespace vx::core {

class FieldProtocol;

// True after its own message when files of the archive are linked to the record, which stops
// its deletion.
using LinkCheck = std::function<bool(int recordKind, db::Table& record)>;

struct ChangeProtocolOptions {
    bool onEdit = true;
    bool onDelete = true;
    // Whether the save was stamped as an edit; edits are recorded only then (always when empty).
    std::function<bool(db::Table&)> stamped;
    // Entries the history must never hold (the field and its stored value as text, with the
    // record being saved or deleted); empty keeps every entry.
    ProtocolLeaveOut leaveOut = {};
};

// The rule names the shared rules install under; a table's own rules may install beside them.
namespace rule {
inline constexpr const char* Audit = "audit";
inline constexpr const char* Links = "links";
inline constexpr const char* PostError = "postError";
inline constexpr const char* Comparison = "protocol.comparison";
}  // namespace rule

// The shared post-error handler: a key violation shows "Es existiert bereits ein Eintrag mit
// dieser Kennung!" and abandons the save, the record staying in edit.
void duplicateKeyPostError(db::Table& table, const db::DbError& error, db::ErrorAction& action);

// The rules most tables share, installed into the table's events by name and phase, so that
// they compose with the table's own rules and installing again replaces instead of wrapping:
//   TableRules(t).auditStamps().linkCheck(RecordKind::Anrede, check)
//       .changeProtocol(RecordKind::Anrede, protocol);
class TableRules {
public:
    explicit TableRules(db::Table& table) : table_(table) {}

    // The shared audit stamps: new records get who and when they were recorded, edits who and
    // when they were changed (stamp phase of onNewRecord and beforePost).
    TableRules& auditStamps();
    // Only the edit stamp; the table's new-record rule stamps itself.
    TableRules& editStamp();
    // Refuses a deletion while the file archive links files to the record (check phase).
    TableRules& linkCheck(RecordKind kind, LinkCheck check);
    // The shared post-error handler: a key violation says so and the record stays in edit.
    TableRules& duplicateKeyMessage();
    // Keeps the history of the table's records as `kind`, comparing with the stored record
    // through a cursor of its own that follows the table's folder. `protocol` must outlive the
    // table's rules.
    TableRules& changeProtocol(RecordKind kind, const FieldProtocol& protocol,
                               ChangeProtocolOptions options = {});
    // Takes the change protocol and its comparison cursor away again.
    TableRules& removeChangeProtocol();

private:
    db::Table& table_;
};

}  // namespace vx::core
