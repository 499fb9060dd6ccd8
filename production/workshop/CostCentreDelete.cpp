/*
 * Deletes a cost centre's performance rows and then its work processes, both under one
 * transaction. The commit is reached only when both tables are done, since an exception leaves the
 * function before it.
 */
#include "production/workshop/CostCentreDelete.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

namespace vx::production {

namespace {

void deleteRows(TDatenModul& dm, const QString& name, int kostenstelleId) {
    db::Table t(*dm.database());
    t.setFolder(core::catalogueFolder(name, core::schemaSwitches(), dm.tableFolders()));
    t.setTableName(name);
    t.open();
    t.setRange({kostenstelleId}, {kostenstelleId});
    // Each delete moves the remaining rows up, so the loop returns to the first row until the
    // range is empty.
    for (t.first(); !t.isEmpty(); t.first())
        t.deleteRecord();
}

}  // namespace

bool DeleteKostenstelleArbeitsvorgaenge(TDatenModul& dm, int kostenstelleId) {
    db::Transaction save(*dm.database());
    deleteRows(dm, QStringLiteral("Leistungen"), kostenstelleId);
    deleteRows(dm, QStringLiteral("KostAvg"), kostenstelleId);
    save.commit();
    return true;
}

}  // namespace vx::production
