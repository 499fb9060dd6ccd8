/*
 * Brings the stored format of the assignment rows into line with the article table. The walk looks
 * up two numbers for the article of a row and writes the row only when its format differs. No
 * transaction is opened here, so rows posted before a failure are not taken back.
 */
#include "stock/warehouse/LagerFormate.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <algorithm>
#include <cmath>

namespace vx::stock {

using db::Table;

bool FormateAbgleichen(TDatenModulLager& m) {
    Table& link = m.TLagerArtikelLink;
    Table* artikel = m.dm().TArtikelLink;
    // Without an article table, or with the link view closed, the result is false and no message
    // appears.
    if (!artikel || !link.isOpen())
        return false;
    db::ControlsGuard ruhe(link);
    try {
        for (db::SnapshotWalk walk(link, db::SnapshotWalk::EditEach); walk.next();) {
            const QString ida = link.fieldByName("ArtikelIDa").asString();
            const QVariantList werte = artikel->lookup(
                QStringLiteral("IDa"), {ida}, QStringLiteral("Multiplikator;AufmassTypID"));
            if (werte.size() < 2) {
                ui::showError(QStringLiteral("Artikel Nummer \"") + ida +
                              QStringLiteral("\" nicht gefunden!"));
                continue;
            }
            const long a = std::lround(werte.at(0).toDouble());
            const long b = std::lround(werte.at(1).toDouble());
            // The values are rounded before they are sorted: 2.6 and 4.2 become 3 and 4, so Laenge
            // is 4 and Breite is 3.
            const long laenge = std::max(a, b), breite = std::min(a, b);
            // An empty field does not count as equal, whatever number it reads as, so such a row
            // is still written.
            if (link.fieldByName("Laenge").asInteger() == laenge &&
                link.fieldByName("Breite").asInteger() == breite &&
                !link.fieldByName("Laenge").isNull() && !link.fieldByName("Breite").isNull())
                continue;
            link.edit();
            link.fieldByName("Laenge").setValue(int(laenge));
            link.fieldByName("Breite").setValue(int(breite));
            link.post();
        }
    } catch (const db::DbError&) {
        // An edit that failed before its post is still pending and would keep the view out of
        // browse state.
        if (link.state() != db::State::Browse)
            link.cancel();
        ui::showError(QStringLiteral("Fehler beim Abgleich der Formate mit der Artikeldatei!"));
        return false;
    }
    return true;
}

}  // namespace vx::stock
