/*
 * Opens a separate cursor for a table known by its catalogue name: the catalogue entry and the
 * current schema switches give the folder, and the table's existence is checked before anything is
 * opened.
 */
#include "accounting/payables/KatalogCursor.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace vx::accounting::payables {

std::unique_ptr<db::Table> katalogCursor(TDatenModul& dm, const QString& name) {
    const core::schema::CatalogueEntry* e = core::schema::Catalogue::instance().byTable(name);
    if (!e || !dm.database())
        return nullptr;
    const QString folder = core::tableFolder(*e, core::schemaSwitches(), dm.tableFolders());
    // Checked before the cursor is created, so a missing table ends in nullptr instead of an
    // attempt to open it.
    if (!dm.database()->tableExists(folder, e->tableName()))
        return nullptr;
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(folder);
    t->setTableName(e->tableName());
    t->open();
    return t;
}

}  // namespace vx::accounting::payables
