#pragma once

#include <QByteArray>
#include <QString>

namespace vx::db::pgsql {

// The statement text the server runs: "?" placeholders numbered ($1, $2 …) in order, and
// quoted identifiers folded to lower case, since table and field names compare without case
// (literals are left as they are).
QByteArray statementText(const QString& sql);

// A filter fragment of the table layer in the server's dialect: "IS ?" and "IS NOT ?" as
// the null-safe comparisons, bare 1 and 0 conditions as truth values, the binary collation by
// its name here.
QString fragmentText(const QString& fragment);

// The name of the caseless German collation, as statements name it.
inline constexpr const char kGermanCi[] = "vx_shared.de_ci";
// The exact (code point) order of texts.
inline constexpr const char kExact[] = "ucs_basic";

}  // namespace vx::db::pgsql
