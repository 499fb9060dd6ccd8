// Articles made ready for the web shop: an index on the shop status and consistent shop,
// shop status and production values.
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/TableRebuild.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"

#include "platform/db/Database.h"

namespace vx::updater {

bool UpdateTo20531(StepRun& run) {
    UpdaterContext& ctx = run.context();
    const db::TableDef final =
        tableBuilder(QStringLiteral("Artikel"), builderSwitches(ctx.programFolder()));
    const db::IndexDef shopIdx = *final.index(QStringLiteral("ShopIdx"));
    // An article is left alone when all three values are set and agree; every other one gets
    // its empty values as 0 and the shop status its switch asks for.
    const QString update = QStringLiteral(
        "UPDATE %1 SET Produktion = COALESCE(Produktion, 0), Shop = COALESCE(Shop, 0), "
        "ShopStatus = CASE WHEN COALESCE(Shop, 0) <> 0 THEN 5 ELSE 0 END "
        "WHERE NOT COALESCE(Shop IS NOT NULL AND ShopStatus IS NOT NULL AND Produktion IS NOT "
        "NULL AND ((Shop = 0 AND ShopStatus = 0) OR (Shop = 1 AND ShopStatus = 5) OR Shop NOT "
        "IN (0, 1)), 0)");
    return run.forEachClient(
        QStringLiteral("Artikel"),
        [](const core::MandantVerzeichnisse& v) { return v.articleFolder(); },
        [&](const UpdaterClient& c, const QString& folder) {
            db::Database& db = *ctx.database();
            const QString store = db.storeOf(folder, false);
            const auto unit = run.runUnit(
                db::Database::cleanFolder(folder), QStringLiteral("Artikel"), {folder}, [&] {
                    addIndex(db, folder, QStringLiteral("Artikel"), shopIdx);
                    UpdaterSql(db.handle())
                        .exec(update.arg(UpdaterSql::qualified(store, QStringLiteral("Artikel"))));
                });
            if (unit == StepRun::Unit::Cancelled)
                return StepRun::ClientResult{};
            return StepRun::ClientResult{
                true,
                {QStringLiteral("Mandant ") + QString::number(c.id) + QStringLiteral(": ok")}};
        });
}

}  // namespace vx::updater
