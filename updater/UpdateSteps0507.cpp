// The first two steps: the due-date index of the open items, and credit notes merged into
// invoice corrections.
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/TableRebuild.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace vx::updater {

namespace {

// Each step here passes forEachClient a table name, a folder picker and a callback that converts
// one client. The callback does its writing inside run.runUnit and turns the outcome into a
// ClientResult: a default one after a cancel, otherwise one with the lines for the log.
// installUpdateSteps then ties the step numbers 1 to 13 to their functions, so a step takes effect
// only through its entry there.
QString clientLine(int id, const QString& text) {
    return QStringLiteral("Mandant ") + QString::number(id) + QStringLiteral(": ") + text;
}

QString clientTables(const core::MandantVerzeichnisse& v) {
    return v.clientFolder();
}

bool UpdateTo20507(StepRun& run) {
    const db::TableDef final = tableBuilder(QStringLiteral("OffenePosten"), 0);
    // The definition is taken from the built layout, so fields and kind have one source. addIndex
    // compares against exactly these when an index of that name is already there.
    const db::IndexDef* due = final.index(QStringLiteral("FaelligkeitIdx"));
    return run.forEachClient(
        QStringLiteral("OffenePosten"), clientTables,
        [&](const UpdaterClient& c, const QString& folder) {
            db::Database& db = *run.context().database();
            // The result of addIndex is not looked at: Added and Present both lead to the same
            // "ok" line, so a table that already has the index passes unchanged.
            const auto unit = run.runUnit(
                db::Database::cleanFolder(folder), QStringLiteral("OffenePosten"), {folder},
                [&] { addIndex(db, folder, QStringLiteral("OffenePosten"), *due); });
            if (unit == StepRun::Unit::Cancelled)
                return StepRun::ClientResult{};
            return StepRun::ClientResult{true, {clientLine(c.id, QStringLiteral("ok"))}};
        });
}

bool UpdateTo20508(StepRun& run) {
    // Returns true although nothing is converted, as an unchanged database is the expected outcome
    // in this case. No table is read or written on this path.
    if (run.context().sorvanta()) {
        run.headline(QStringLiteral("Update auf ") + run.versionText());
        run.log(QStringLiteral("Update auf ") + run.versionText());
        run.log(QStringLiteral("Dieses Update führt unter Sorvanta keine Veränderungen durch."));
        return true;
    }
    return run.forEachClient(
        QStringLiteral("Belege"), clientTables, [&](const UpdaterClient& c, const QString& folder) {
            db::Database& db = *run.context().database();
            const UpdaterSql sql(db.handle());
            const QString store = db.storeOf(folder, false);
            // Asked once before the unit and used again for the log lines below, so these report
            // the same case that the update followed.
            const bool positions = db.tableExists(folder, QStringLiteral("BelegPositionen"));
            // Both tables in one unit: the positions' rule must never meet former credit notes
            // that already carry the correction's kind.
            const auto unit = run.runUnit(
                db::Database::cleanFolder(folder), QStringLiteral("Belege+BelegPositionen"),
                {folder}, [&] {
                    // Within group 5 kind 8 becomes 7; a second run finds no 8 left there and
                    // changes nothing.
                    sql.exec(QStringLiteral("UPDATE %1 SET ArtID = 7 WHERE GruppeID = 5 AND "
                                            "ArtID = 8")
                                 .arg(UpdaterSql::qualified(store, QStringLiteral("Belege"))));
                    // SQL evaluates the right-hand sides on the row as it was, so the CASE still
                    // sees the former kind although the same statement sets it to 7. A row of kind
                    // 7 with empty ID2 and Menge 5 gets Geliefert 5; one of kind 8 gets NULL and
                    // then kind 7.
                    if (positions)
                        sql.exec(
                            QStringLiteral("UPDATE %1 SET Geliefert = CASE WHEN BelegArtID = 7 AND "
                                           "ID2 IS NULL AND Menge >= 0.001 THEN Menge END, "
                                           "BelegArtID = 7 WHERE BelegGruppeID = 5")
                                .arg(UpdaterSql::qualified(store,
                                                           QStringLiteral("BelegPositionen"))));
                });
            if (unit == StepRun::Unit::Cancelled)
                return StepRun::ClientResult{};
            StepRun::ClientResult r;
            r.lines << clientLine(c.id, QStringLiteral("Belege ok"));
            if (positions) {
                r.counted = true;
                r.lines << clientLine(c.id, QStringLiteral("Beleg-Positionen ok"));
            } else {
                r.lines << clientLine(
                    c.id, QStringLiteral("Tabelle \"BelegPositionen\" existiert nicht"));
            }
            return r;
        });
}

}  // namespace

void installUpdateSteps(StepDriver& driver) {
    driver.setStep(1, UpdateTo20507);
    driver.setStep(2, UpdateTo20508);
    driver.setStep(3, UpdateTo20515);
    driver.setStep(4, UpdateTo20517);
    driver.setStep(5, UpdateTo20519);
    driver.setStep(6, UpdateTo20520);
    driver.setStep(7, UpdateTo20524);
    driver.setStep(8, UpdateTo20526);
    driver.setStep(9, UpdateTo20529);
    // The numbers are the driver's step positions, not versions, so moving an entry changes which
    // routine a position runs.
    driver.setStep(10, UpdateTo20531);
    // Run combined, or from 2.05.33 on, the routine brings the shop export.
    const auto step33 = [](StepRun& run) { return UpdateTo20533(run, run.combined()); };
    // Positions 11 and 12 share one routine. combined() is asked when the step runs, not at
    // installation.
    driver.setStep(11, step33);
    driver.setStep(12, step33);
    driver.setStep(13, UpdateTo20538);
}

}  // namespace vx::updater
