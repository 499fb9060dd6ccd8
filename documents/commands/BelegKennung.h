#pragma once

#include <QChar>
#include <QString>

namespace vx::db {
class Table;
}

namespace vx::documents {

// The marker of document kind `art` in an address's marker string, one character per kind; a
// middle dot, a string too short for the kind or no kind at all give a null character.
QChar BelegKennungDerArt(const QString& kennungen, int art);

// Sets the marker of the document `belege` is editing (KennungIDa) from an address's marker
// string. `zuletzt` keeps the character taken (0 for none). The document is not saved.
void ApplyBelegKennung(db::Table& belege, const QString& kennungen, QChar& zuletzt);

}  // namespace vx::documents
