#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::shell {

// Whether a caller's record is being edited: only then does its picker open a list in take
// mode and take the choice over.
bool isEditing(const db::Table& caller);

// Puts the key taken in a list into the caller's field: only while the caller's record is
// being edited and something was taken (`takeResult` not empty, or not the list's start
// value). True when the field was set.
bool uebernehmeAuswahl(db::Table& caller, const QString& field, const QString& takeResult);
bool uebernehmeAuswahl(db::Table& caller, const QString& field, int takeResult, int startValue);

}  // namespace vx::shell
