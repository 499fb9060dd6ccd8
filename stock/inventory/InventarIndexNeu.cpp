/*
 * Refills the keyword index from the inventory table as a job and registers that job under its
 * action number. The run walks the items with a shared cursor and writes their words through
 * UpdateSuchIndex into an exclusive one. The commit comes last, so leaving earlier by return or
 * exception skips it.
 */
#include "stock/inventory/InventarIndexNeu.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/settings/Switches.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "stock/inventory/SuchIndex.h"

#include <stdexcept>

namespace vx::stock {

namespace {

QString ordnerVon(TDatenModul& dm, const QString& tabelle) {
    return core::catalogueFolder(tabelle, core::schemaSwitches(), dm.tableFolders());
}

std::unique_ptr<db::Table> indexCursor(TDatenModul& dm, const QString& tabelle, bool exklusiv) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setTableName(tabelle);
    t->setFolder(ordnerVon(dm, tabelle));
    t->setExclusive(exklusiv);
    t->open();
    return t;
}

}  // namespace

void InventarIndexNeu(TDatenModul& dm, batch::JobContext& job) {
    const QString indexName = QStringLiteral("InventarIndex");
    std::unique_ptr<db::Table> inventar = indexCursor(dm, QStringLiteral("Inventar"), false);
    job.SetHeadline(QStringLiteral("Inventar-Suchindex erstellen"));
    job.SetMaximum(int(inventar->recordCount()));
    job.SetPosition(0);
    int anzahl = 0;
    QString fehler;
    // Locals are destroyed in reverse order: on an early exit the exclusive index cursor goes
    // first, then this transaction, then the item cursor.
    db::Transaction neu(*dm.database());
    // Emptying needs the table unused; the cursor that refills it then holds it alone.
    dm.database()->emptyTable(ordnerVon(dm, indexName), indexName);
    std::unique_ptr<db::Table> index = indexCursor(dm, indexName, true);
    for (inventar->first(); !inventar->eof() && job.jobOk(); inventar->next()) {
        job.Step();
        // The table was just emptied, so plain adding is enough. Passing `fehler` brings the
        // message back here, and the first item that fails ends the run.
        UpdateSuchIndex(*index, SuchIndexHinzu, inventar->fieldByName("IDa").asString(),
                        inventar->fieldByName("SuchBegriffe").asString(),
                        inventar->fieldByName("ID").asInteger(), &fehler);
        if (!fehler.isEmpty())
            throw std::runtime_error(fehler.toStdString());
        ++anzahl;
    }
    // An aborted job also ends the loop. Returning here leaves the refill uncommitted and Counter1
    // unset.
    if (!job.jobOk())
        return;
    neu.commit();
    job.state().Counter1 = anzahl;
}

bool registerInventarJobs(batch::ActionRegistry& registry, TDatenModul& dm) {
    // The job keeps a reference to `dm`, so it must be removed from the registry before `dm` is
    // destroyed.
    return registry.add(kAktionInventarIndex, batch::actionOwner(kAktionInventarIndex),
                        [&dm](batch::JobContext& job) { InventarIndexNeu(dm, job); }) ==
           batch::ActionRegistry::Refusal::None;
}

void removeInventarJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionInventarIndex);
}

}  // namespace vx::stock
