/*
 * Chooses the text of one allocation row: the missing target is tested first, then the two
 * negative codes, then the item number.
 */
#include "accounting/payments/BuchText.h"

namespace vx::accounting::payments {

QString BuchText(const BuchTextDaten& d) {
    if (!d.OffenePostenID)
        return d.Bankverbindung ? QStringLiteral("überwiesen") : QStringLiteral("ausbezahlt");
    const int id = *d.OffenePostenID;
    if (id == -1)
        return QStringLiteral("Mahngebühren");
    if (id == -2)
        return QStringLiteral("Überzahlung");
    QString text = QStringLiteral("OP-Nr. ") + QString::number(id);
    // Other codes are not written; they show as their number.
    if (d.mitBeleg && id > 0)
        text += d.gefunden ? QStringLiteral(", Beleg-Nr. ") + d.BelegID
                           : QStringLiteral(" - nicht gefunden -");
    return text;
}

}  // namespace vx::accounting::payments
