#pragma once

#include <QString>
#include <utility>

namespace vx::db {
class Table;
}

namespace vx::addresses {

// Name1 as the lists show it: the comma-separated parts in reverse order ("Meier, Hans" ->
// "Hans Meier"), with exactly four parts in the order 3 2 4 1; semicolons become commas.
QString Name1Umgestellt(const QString& name1);

// The two name lines of a couple for a letter: when both share their family name, one line
// "Hans und Eva Meier" and an empty second; otherwise the first name's parts joined by blanks
// with " und" appended, and the second name as it stands.
std::pair<QString, QString> NamenVerbinden(const QString& name1, const QString& name2);

// The one-line text of address `id` ("Name1,  Name2,  Strasse,  Plz Ort"), read by key through
// `adressen` (a cursor of the caller's own on the address table); "Adresse-Nr. " + id when
// there is none.
QString adresseText(db::Table& adressen, int id, bool mitName2);

}  // namespace vx::addresses
