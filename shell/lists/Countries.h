#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::shell {

// The two-letter ISO code of a country; empty, after a message, when the country is unknown or
// has none, and empty for an empty key.
QString GetLandISOCode(db::Table& laender, const QString& landIDa);
QString GetLandISOCode(const QString& landIDa);

}  // namespace vx::shell
