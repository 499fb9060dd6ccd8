#pragma once

#include <QChar>
#include <QString>

namespace vx::db {
class Table;
}

namespace vx::documents {

// Sets the marker of the document `belege` is editing (KennungIDa) from an address's marker
// string, one character per document kind; a middle dot or a string too short for the kind
// means no marker. `zuletzt` keeps the character taken (0 for none). The document is not saved.
void ApplyBelegKennung(db::Table& belege, const QString& kennungen, QChar& zuletzt);

}  // namespace vx::documents
