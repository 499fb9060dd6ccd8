/*
 * Finds the material lines booked on one order position and withdraws a line from it. The document
 * a line belongs to decides the way out: its status says whether stock was already booked, in
 * which case the caller's callback does the withdrawal, else the record is deleted directly. The
 * cursor handed out belongs to the caller.
 */
#include "worktime/entries/AuftragMaterial.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::worktime {

std::unique_ptr<db::Table> AuftragMaterialZeilen(TDatenModul& dm, db::Table& position) {
    const core::schema::CatalogueEntry* e =
        core::schema::Catalogue::instance().byTable(QStringLiteral("AuftragMaterial"));
    if (!e || !dm.database())
        return nullptr;
    const QString folder = core::tableFolder(*e, core::schemaSwitches(), dm.tableFolders());
    if (!dm.database()->tableExists(folder, e->tableName()))
        return nullptr;
    auto t = std::make_unique<db::Table>(*dm.database(), QStringLiteral("TAuftragMaterial"));
    t->setFolder(folder);
    t->setTableName(e->tableName());
    t->setIndexName(QStringLiteral("BelegIdx"));
    t->open();
    // The key is read once, here. When `position` moves to another record the range stays on the
    // old one, so a new cursor has to be fetched.
    const QVariantList key = {position.fieldByName("BelegGruppeID").value(),
                              position.fieldByName("BelegID").value(),
                              position.fieldByName("Barcode").value()};
    t->setRange(key, key);
    return t;
}

std::optional<bool> MaterialBelegGebucht(TDatenModul& dm, db::Table& material) {
    db::Table* belege = dm.TBelegeLink;
    const QVariantList found = belege && belege->isOpen()
                                   ? belege->lookup(QStringLiteral("GruppeID;ID"),
                                                    {material.fieldByName("BelegGruppeID").value(),
                                                     material.fieldByName("BelegID").value()},
                                                    QStringLiteral("ID;Status"))
                                   : QVariantList();
    // ID is asked for along with Status as proof of a hit. A link cursor that is absent or closed
    // gives the same empty list and so the same message.
    if (found.isEmpty() || found[0].isNull()) {
        ui::showError(QStringLiteral("Zugehörigen Beleg nicht gefunden!"));
        return std::nullopt;
    }
    // Both limits are exclusive: status 3 and 19 count as booked, 2 and 20 do not. A null status
    // converts to 0 and is not booked.
    const int status = found[1].toInt();
    return status > 2 && status < 20;
}

bool MaterialEntziehen(
    TDatenModul& dm, db::Table& material,
    const std::function<void(db::Table& material, double menge)>& zurueckbuchen) {
    const std::optional<bool> gebucht = MaterialBelegGebucht(dm, material);
    if (!gebucht)
        return false;
    if (!*gebucht) {
        material.deleteRecord();
        return true;
    }
    // Stock moves only through the order module's booking.
    if (!zurueckbuchen)
        return false;
    // The line is not deleted here, since the callback has to do that as well. Without a callback
    // a booked line stays and the result is false.
    zurueckbuchen(material, material.fieldByName("Menge").asFloat());
    return true;
}

}  // namespace vx::worktime
