#pragma once

#include <QString>

namespace vx::shell {

// The display name of a record kind, singular or plural; "- unbekannt - (n)" for a code the
// program does not know. `freeTable` names the table the print engine has open as its free
// table (kind 69), empty when it has none.
QString RecordKindName(int kind, bool plural, const QString& freeTable = {});

}  // namespace vx::shell
