/*
 * Picks one character of an address's marker string by document kind and writes it to the edited
 * document, clearing the field when there is none.
 */
#include "documents/commands/BelegKennung.h"

#include "documents/FeldZugriff.h"

namespace vx::documents {

QChar BelegKennungDerArt(const QString& kennungen, int art) {
    const QChar keine(0x00B7);
    // With "AB" and kind 3, the dot at index 2 gives null.
    const QString alle = kennungen + QString(13, keine);
    const QChar c = art >= 1 && art <= alle.size() ? alle.at(art - 1) : keine;
    return c == keine ? QChar(0) : c;
}

void ApplyBelegKennung(db::Table& belege, const QString& kennungen, QChar& zuletzt) {
    zuletzt = BelegKennungDerArt(kennungen, feld(belege, "ArtID").asInteger());
    if (zuletzt.isNull())
        feld(belege, "KennungIDa").clear();
    else
        feld(belege, "KennungIDa").setValue(QString(zuletzt));
}

}  // namespace vx::documents
