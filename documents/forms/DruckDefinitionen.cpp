/*
 * Collects key and name of the print definitions in one pass over the table; a closed table yields
 * an empty list.
 */
#include "documents/forms/DruckDefinitionen.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::documents {

QList<std::pair<QString, QString>> druckDefinitionen(db::Table& druck) {
    QList<std::pair<QString, QString>> out;
    if (!druck.isOpen())
        return out;
    const db::ControlsGuard ruhig(druck);
    const db::ViewGuard zurueck(druck);
    // A filter or range still set on the table would hide definitions from the loop.
    druck.setFiltered(false);
    druck.cancelRange();
    for (druck.first(); !druck.eof(); druck.next())
        out.append({druck.fieldByName(QStringLiteral("IDa")).asString(),
                    druck.fieldByName(QStringLiteral("Bezeichnung")).asString()});
    return out;
}

}  // namespace vx::documents
