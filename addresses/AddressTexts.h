#pragma once

#include <QString>

namespace vx::addresses {

// Name1 as the lists show it: the comma-separated parts in reverse order ("Meier, Hans" ->
// "Hans Meier"), with exactly four parts in the order 3 2 4 1; semicolons become commas.
QString Name1Umgestellt(const QString& name1);

// The document groups 1 .. 10 by name, for the question before an address is deleted.
QString belegGruppeName(int gruppe);

}  // namespace vx::addresses
