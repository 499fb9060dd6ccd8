#pragma once

#include <QStringView>
#include <string_view>

struct sqlite3;

namespace vx::db {

// Name of the collation of the secondary indexes.
inline constexpr const char kGermanCollation[] = "DE_CI";

// Compares two texts without case in German order: umlauts and other accented Latin letters sort
// as their base letter (ß as "ss", æ as "ae"); only when two texts agree in that are they ordered
// by their accents (plain before accented), so that only texts differing in case compare equal.
// Returns <0, 0 or >0. ASCII text is compared without any allocation or table beyond a byte map.
int compareGerman(std::string_view utf8a, std::string_view utf8b);
int compareGerman(QStringView a, QStringView b);

// Registers the collation on a connection. Throws DbError(Sql) when SQLite refuses it.
void registerGermanCollation(sqlite3* db);

}  // namespace vx::db
