// Open items rebuilt with net and VAT amounts, their VAT keys and the date they were paid.
#include "updater/OpenItemSplit.h"
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/UpdaterContext.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QDir>

namespace vx::updater {

namespace {

// Each client's open items are rebuilt by rebuildOpenItems from the client's own tables and a VAT
// rate table that may lie elsewhere. The callback first settles the VAT folder, then checks the
// three source tables and throws for a missing one, and only then opens the unit, so such a client
// is left unchanged. The folder, store and table checks run in that order, each guarding the next.
bool hasTable(db::Database& db, const QString& folder, const QString& table) {
    return QDir(folder).exists() && !db.storeOf(folder, false).isEmpty() &&
           db.tableExists(folder, table);
}

// Takes the name as shown to the user, which may differ from the table's real name, as with
// MwStSätze for MwStSaetze.
db::DbError missingTable(const QString& shownName) {
    return db::DbError(
        db::ErrorCode::TableNotFound,
        QStringLiteral("Tabelle \"") + shownName + QStringLiteral("\" existiert nicht"), shownName);
}

}  // namespace

bool UpdateTo20515(StepRun& run) {
    UpdaterContext& ctx = run.context();
    const db::TableDef final =
        tableBuilder(QStringLiteral("OffenePosten"), builderSwitches(ctx.programFolder()));
    return run.forEachClient(
        QStringLiteral("OffenePosten"),
        [](const core::MandantVerzeichnisse& v) { return v.clientFolder(); },
        [&](const UpdaterClient& c, const QString& folder) {
            db::Database& db = *ctx.database();
            const core::MandantVerzeichnisse v =
                ResolveMandantFolders(ctx.programFolder(), c, ctx.adresseInfo());
            const QString vatFolder = c.folders.EigeneMwStSaetze ? folder : v.dataFolder();
            // The full check is needed here because the VAT folder can be another one than the
            // folder being visited; the two payment tables are looked up in the visited folder
            // itself.
            if (!hasTable(db, vatFolder, QStringLiteral("MwStSaetze")))
                throw missingTable(QStringLiteral("MwStSätze"));
            if (!db.tableExists(folder, QStringLiteral("Zahlungen")))
                throw missingTable(QStringLiteral("Zahlungen.DB"));
            if (!db.tableExists(folder, QStringLiteral("ZahlungBuchungen")))
                throw missingTable(QStringLiteral("ZahlungBuchungen"));
            // Both folders are named because the rebuild works with both stores. With own VAT
            // rates the two entries are the same folder.
            const auto unit = run.runUnit(db::Database::cleanFolder(folder),
                                          QStringLiteral("OffenePosten"), {folder, vatFolder},
                                          [&] { rebuildOpenItems(db, folder, vatFolder, final); });
            if (unit == StepRun::Unit::Cancelled)
                return StepRun::ClientResult{};
            return StepRun::ClientResult{true,
                                         {QStringLiteral("Mandant ") + QString::number(c.id) +
                                          QStringLiteral(": Offene Posten ok")}};
        },
        false);
}

}  // namespace vx::updater
