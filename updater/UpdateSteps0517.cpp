// The three global tables of the program folder rebuilt: clients, tasks, working-time rounding.
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/TableRebuild.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace vx::updater {

namespace {

// Rebuilds tables that exist once in the program folder, so no loop over the clients is involved.
// A step announces itself through startGlobal, fills this structure with its names, texts and row
// function, and hands it to rebuildGlobal, which runs replaceTable as one unit and reports
// database errors. The step's return value is then that of rebuildGlobal, except where an absent
// table ends the step early with true.
struct GlobalRebuild {
    QString table;
    QString tempName;
    QString closing;
    RowFunction rowFn;
    RebuildFailures failures;
};

// Rebuilds one table of the program store as one unit. A missing table has been handled by the
// caller.
bool rebuildGlobal(StepRun& run, const GlobalRebuild& g) {
    UpdaterContext& ctx = run.context();
    db::Database& db = *ctx.database();
    const QString folder = ctx.programFolder();
    // Building the layout, counting and rebuilding all sit inside the try block, so a DbError from
    // any of them, such as a change of kind the copy plan refuses, is reported in the same way.
    try {
        const db::TableDef def = tableBuilder(g.table, builderSwitches(folder));
        // The count serves the progress display alone; the copy itself does not depend on it.
        const int rows = UpdaterSql(db.handle())
                             .value(QStringLiteral("SELECT count(*) FROM %1")
                                        .arg(UpdaterSql::qualified(ctx.programStore(), g.table)))
                             .toInt();
        run.setProgress(0, rows);
        const auto unit = run.runUnit(db::Database::cleanFolder(folder), g.table, {folder}, [&] {
            replaceTable(db, folder, g.table, def, g.rowFn, g.tempName, g.failures);
        });
        // A cancel ends the step without an error entry, unlike the DbError below; both return
        // false.
        if (unit == StepRun::Unit::Cancelled)
            return false;
        run.setProgress(rows, rows);
    } catch (const db::DbError& e) {
        run.LogUpdateError(QString(), e.message());
        return false;
    }
    run.log(QStringLiteral("-"));
    run.log(g.closing);
    run.log({});
    // Asked after the rebuild and its closing lines, so a false ends the run but does not take
    // back the new table.
    return run.continues();
}

void startGlobal(StepRun& run, const QString& headline) {
    run.headline(headline);
    run.log(QStringLiteral("Update auf ") + run.versionText());
    // The row count is not known yet; rebuildGlobal sets the real range later.
    run.setProgress(0, 0);
}

bool programHas(StepRun& run, const QString& table) {
    return run.context().database()->tableExists(run.context().programFolder(), table);
}

}  // namespace

bool UpdateTo20517(StepRun& run) {
    const QString headline = QStringLiteral("Update auf 2.05.17");
    startGlobal(run, headline);
    GlobalRebuild g;
    g.table = QStringLiteral("Mandanten");
    g.tempName = QStringLiteral("MandNeu");
    g.closing = QStringLiteral("Tabelle Mandanten aktualisiert");
    // Booking-lock records keep both options empty. The next step reads the clients afresh.
    g.rowFn = [](CopyRow& r) {
        // An empty ID converts to 0 and so counts as not positive. A row with ID 4 gets 0 in both
        // fields, one with ID -4 keeps what the copy plan gave it.
        if (r.old(QStringLiteral("ID")).toLongLong() > 0) {
            r[QStringLiteral("BriefbogenDruck")] = 0;
            r[QStringLiteral("RechnungsPerMail")] = 0;
        }
    };
    // The members are filled by position: the text for a failed drop first, then the one for a
    // failed rename.
    g.failures = {QStringLiteral("Fehler beim Löschen der Mandanten-Altdateien"),
                  QStringLiteral("Fehler beim Umbenennen der Mandanten-Neudateien")};
    return rebuildGlobal(run, g);
}

bool UpdateTo20519(StepRun& run) {
    const QString headline = QStringLiteral("Update auf 2.05.19 - Aufgaben erweitern");
    startGlobal(run, headline);
    if (!programHas(run, QStringLiteral("Aufgaben"))) {
        // The program creates the task table itself when it first needs it.
        run.log(QStringLiteral("Tabelle \"Aufgaben\" existiert nicht"));
        return true;
    }
    GlobalRebuild g;
    g.table = QStringLiteral("Aufgaben");
    g.tempName = QStringLiteral("AufgabenNeu");
    g.closing = QStringLiteral("Tabelle Aufgaben aktualisiert");
    // Task 12 starts with GruppePos 12, so sorting by the new field first gives the order of the
    // IDs.
    g.rowFn = [](CopyRow& r) { r[QStringLiteral("GruppePos")] = r.old(QStringLiteral("ID")); };
    g.failures = {QStringLiteral("Fehler beim Löschen der Aufgaben-Altdateien"),
                  QStringLiteral("Fehler beim Umbenennen der Aufgaben-Neudateien")};
    return rebuildGlobal(run, g);
}

bool UpdateTo20520(StepRun& run) {
    const QString headline =
        QStringLiteral("Update auf 2.05.20 - Rundungswerte Arbeitszeiten erweitern");
    startGlobal(run, headline);
    if (!programHas(run, QStringLiteral("AZRundung"))) {
        // Shows the progress as complete, since no rebuild follows that would move it.
        run.setProgress(1, 1);
        return true;
    }
    GlobalRebuild g;
    g.table = QStringLiteral("AZRundung");
    g.tempName = QStringLiteral("AZRundungNeu");
    g.closing = QStringLiteral("Tabelle Arbeitszeit-Rundunswerte aktualisiert");
    // Runs for each row without a condition, so both fields hold 0 afterwards and never NULL.
    g.rowFn = [](CopyRow& r) {
        r[QStringLiteral("RundenAnfang")] = 0;
        r[QStringLiteral("RundenEnde")] = 0;
    };
    g.failures = {QStringLiteral("Fehler beim Löschen der Rundung-Altdateien"),
                  QStringLiteral("Fehler beim Umbenennen der Rundungs-Neudateien")};
    return rebuildGlobal(run, g);
}

}  // namespace vx::updater
