/*
 * Copies the sender data of an export line out of the client record the table's cursor stands on,
 * without moving that cursor.
 */
#include "shipping/ups/UpsFirmData.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::shipping::ups {

UpsSender UpsSenderDesMandanten(db::Table& mandanten, const QString& homeCountry) {
    UpsSender s;
    s.land = homeCountry;
    // With no record to read, only the country is set and mandant stays 0.
    if (!mandanten.isOpen() || mandanten.isEmpty())
        return s;
    const auto text = [&mandanten](const char* f) {
        return mandanten.fieldByName(QLatin1String(f)).asString();
    };
    s.mandant = mandanten.fieldByName(QStringLiteral("ID")).asInteger();
    s.name1 = text("Name1");
    s.name2 = text("Name2");
    s.strasse = text("Strasse");
    s.plz = text("Plz");
    s.ort = text("Ort");
    s.eMail = text("EMail");
    s.ustID = text("UStID");
    return s;
}

}  // namespace vx::shipping::ups
