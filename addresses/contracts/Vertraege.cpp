/*
 * Builds the filter for the contracts an employee may read, and deletes a contract with its
 * dependent rows. Contracts are rows of Belege with a negative GruppeID, the number of the
 * document group with its sign turned. Deletion works on cursors opened for the purpose, commits
 * once, and then refreshes the data module's tables, which share the data.
 */
#include "addresses/contracts/Vertraege.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <QStringList>
#include <memory>

namespace vx::addresses {

namespace {

// A cursor of its own on `name` in the folder of the document positions; nullptr when the
// client has no such table.
std::unique_ptr<db::Table> eigene(TDatenModul& dm, const QString& name, const QString& index) {
    // A separate cursor lets the deletion set ranges and move without disturbing the tables the
    // forms are showing.
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(dm.TBelegPositionen->folder());
    t->setTableName(name);
    try {
        t->open();
    } catch (const db::DbError& e) {
        // Just the missing table is turned into nullptr; other errors go on to the caller.
        if (e.code() == db::ErrorCode::TableNotFound)
            return nullptr;
        throw;
    }
    t->setIndexName(index);
    return t;
}

// Deletes the rows of (gruppe, id) that `t` shows in the range of its index.
void loeschen(db::Table* t, int gruppe, int id) {
    if (!t)
        return;
    // Both ends of the range are the same key, so it holds exactly the rows of one contract.
    // Deleting moves the cursor on to the next row, so the loop needs no next() and ends when the
    // range is empty.
    t->setRange({gruppe, id}, {gruppe, id});
    for (t->first(); !t->isEmpty();)
        t->deleteRecord();
}

}  // namespace

// Index 0 is not looked at. With lesen[1] and lesen[4] set the result is "GruppeID=-1 or
// GruppeID=-4"; with all ten or none set it is empty.
QString vertragsFilter(const std::array<bool, 11>& lesen) {
    QStringList teile;
    for (int g = 1; g <= 10; ++g)
        if (lesen[size_t(g)])
            teile << QStringLiteral("GruppeID=-%1").arg(g);
    if (teile.isEmpty() || teile.size() == 10)
        return {};
    return teile.join(QStringLiteral(" or "));
}

bool VertragLoeschen(TDatenModul& dm, int gruppe, int id, int adresse) {
    std::unique_ptr<db::Table> kopf = eigene(dm, QStringLiteral("Belege"), QString());
    if (!kopf || gruppe >= 0 || !kopf->findKey({gruppe, id}))
        return false;
    // VertragMonat is null as long as the contract has not run. This is tested on the row just
    // found, before anything is deleted.
    if (!kopf->fieldByName(QStringLiteral("VertragMonat")).isNull()) {
        ui::showError(
            QStringLiteral("Verträge, die bereits einmal ausgeführt wurden, können "
                           "nicht gelöscht werden und müssen gekündigt werden!"));
        return false;
    }
    std::unique_ptr<db::Table> positionen = eigene(dm, QStringLiteral("BelegPositionen"), {});
    std::unique_ptr<db::Table> verteiler =
        eigene(dm, QStringLiteral("BelegVerteiler"), QStringLiteral("BelegIdx"));
    std::unique_ptr<db::Table> verteilerPos =
        eigene(dm, QStringLiteral("BelegVerteilerPos"), QStringLiteral("BelegPosIdx"));
    std::unique_ptr<db::Table> verteilerMengen =
        eigene(dm, QStringLiteral("BelegVerteilerPosM"), QStringLiteral("BelegPosIdx"));
    // The dependent rows go first and the head row last, all under one commit. A table the client
    // does not have is a nullptr here, which loeschen skips.
    db::Transaction tx(*dm.database());
    for (db::Table* t :
         {positionen.get(), verteiler.get(), verteilerPos.get(), verteilerMengen.get()})
        loeschen(t, gruppe, id);
    kopf->deleteRecord();
    tx.commit();
    core::ReportError(QStringLiteral("Adresse"), QString::number(adresse),
                      QStringLiteral("Vertrag von Anwender gelöscht: %1-%2").arg(gruppe).arg(id),
                      true);
    // The rows were deleted through other cursors, so the open tables of the data module have to
    // read again to lose them.
    for (db::Table* t : {dm.TAdresseBelege, dm.TBelege, dm.TBelegPositionen})
        if (t && t->isOpen())
            t->refresh();
    return true;
}

}  // namespace vx::addresses
