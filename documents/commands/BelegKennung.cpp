#include "documents/commands/BelegKennung.h"

#include "documents/FeldZugriff.h"

namespace vx::documents {

void ApplyBelegKennung(db::Table& belege, const QString& kennungen, QChar& zuletzt) {
    const QChar keine(0x00B7);
    const QString alle = kennungen + QString(13, keine);
    const int art = feld(belege, "ArtID").asInteger();
    const QChar c = art >= 1 ? alle.at(art - 1) : keine;
    if (c == keine) {
        zuletzt = QChar(0);
        feld(belege, "KennungIDa").clear();
        return;
    }
    zuletzt = c;
    feld(belege, "KennungIDa").setValue(QString(c));
}

}  // namespace vx::documents
