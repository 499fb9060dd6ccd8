/*
 * Derives what a document head decides elsewhere: its own status group, and the header copies its
 * positions carry. Both copying paths, the single statement and the loop, run over kKopfKopien, so
 * a field pair added there reaches both.
 */
#include "documents/BelegStatusFelder.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/BelegRegeln.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QStringList>
#include <QVariantList>
#include <iterator>

namespace vx::documents {

void statusGruppeSetzen(db::Table& kopf) {
    kopf.fieldByName(QStringLiteral("StatusGruppe"))
        .setValue(GetStatusForBelegArt(kopf.fieldByName(QStringLiteral("ArtID")).asInteger(),
                                       kopf.fieldByName(QStringLiteral("Status")).asInteger()));
}

void positionKopfdatenKopieren(db::Table& position, db::Table& kopf) {
    for (const KopfKopie& k : kKopfKopien) {
        const db::Field& quelle = kopf.fieldByName(QString::fromLatin1(k.beleg));
        db::Field& ziel = position.fieldByName(QString::fromLatin1(k.position));
        // A blank head field blanks the copy too; otherwise the position would keep the value of
        // an earlier save.
        if (quelle.isNull())
            ziel.clear();
        else
            ziel.setValue(quelle.value());
    }
}

void positionenKopfdatenAbgleichen(TDatenModul& dm, db::Table& kopf) {
    const int gruppe = kopf.fieldByName(QStringLiteral("GruppeID")).asInteger();
    const int id = kopf.fieldByName(QStringLiteral("ID")).asInteger();
    // A cursor of its own leaves TBelegPositionen on its row; only the folder is taken from there.
    db::Table pos(*dm.database());
    pos.setFolder(dm.TBelegPositionen->folder());
    pos.setTableName(QStringLiteral("BelegPositionen"));
    pos.open();
    pos.setRange({gruppe, id}, {gruppe, id});
    // One statement for all positions where the store allows it; else one by one.
    QStringList felder;
    // Names and values are filled in the same loop, since updateAll pairs them by place.
    QVariantList werte;
    for (const KopfKopie& k : kKopfKopien) {
        felder << QString::fromLatin1(k.position);
        werte << kopf.fieldByName(QString::fromLatin1(k.beleg)).value();
    }
    if (pos.updateAll(QString(), felder, werte).has_value())
        return;
    // Reached only when updateAll returned no value, so each row is edited and posted singly.
    for (pos.first(); !pos.eof(); pos.next()) {
        pos.edit();
        positionKopfdatenKopieren(pos, kopf);
        pos.post();
    }
}

}  // namespace vx::documents
