// The last step: form text modules with their multilingual switch, article texts per language
// into the general language table, article revenue tables rebuilt empty, and with working times
// held for all clients the time tables moved into the program folder.
#include "updater/ArticleTexts.h"
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/TableRebuild.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"

#include "core/settings/IniFile.h"
#include "platform/db/Backend.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <set>
#include <tuple>

namespace vx::updater {

namespace {

// Gives the heading text for a client, for example "Mandant 3" for id 3; the headlines and the
// error log share it.
QString clientText38(int id) {
    return QStringLiteral("Mandant ") + QString::number(id);
}

// The three tests run in this order so that a missing folder or one without a store ends the check
// early. storeOf gets false and answers with an empty name where there is no store, and only then
// is the table looked up.
bool storeHas(db::Database& db, const QString& folder, const QString& table) {
    return QDir(folder).exists() && !db.storeOf(folder, false).isEmpty() &&
           db.tableExists(folder, table);
}

// The form text modules of the program folder, one row per key, the first of a key kept.
bool convertFormTexts(StepRun& run, core::schema::SwitchSet switches) {
    UpdaterContext& ctx = run.context();
    db::Database& db = *ctx.database();
    const QString folder = ctx.programFolder();
    const QString table = QStringLiteral("FormularTBS");
    // A program folder without this table has nothing to convert, which counts as success and lets
    // the step go on to the clients.
    if (!db.tableExists(folder, table))
        return true;
    run.headline(QStringLiteral("Update auf 2.05.38 - Formular-Textbausteine"));
    QStringList dropped;
    try {
        const auto unit = run.runUnit(db::Database::cleanFolder(folder), table, {folder}, [&] {
            // Starts the list afresh with the unit's body, so it holds only the duplicates of the
            // latest pass through it.
            dropped.clear();
            const std::optional<db::TableDef> old = db.describe(folder, table);
            const UpdaterSql sql(db.handle());
            const QString qualified = UpdaterSql::qualified(ctx.programStore(), old->name);
            const QString rid = UpdaterSql::quoted(db::Backend::ridColumn(*old));
            std::set<QString> seen;
            QVariantList gone;
            // Rows come in record id order, so the lowest id of each key stays. With ids 1 "A", 2
            // "B" and 3 "A", only 3 lands in gone. The ids are collected first and deleted after
            // the read, so the table does not change under the open query.
            sql.each(QStringLiteral("SELECT %1, IDa FROM %2 ORDER BY %1").arg(rid, qualified), {},
                     [&](const std::vector<QVariant>& r) {
                         if (seen.insert(r[1].toString()).second)
                             return;
                         gone << r[0];
                         dropped << QStringLiteral("Formular-Textbaustein \"") + r[1].toString() +
                                        QStringLiteral(
                                            "\" doppelt vorhanden, weitere Zeile "
                                            "verworfen");
                     });
            // Has to happen before replaceTable, which copies what is still in the old table;
            // otherwise the duplicates would travel into the new layout.
            for (const QVariant& r : gone)
                sql.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(qualified, rid), {r});
            // Rebuilds the table from the definition for the current switches. The row callback
            // sets Multilingual to 0, so texts carried over start with the switch off.
            replaceTable(
                db, folder, table, tableBuilder(table, switches),
                [](CopyRow& row) { row[QStringLiteral("Multilingual")] = 0; },
                QStringLiteral("FormularTBSNeu"),
                {QStringLiteral("Die alten Formular-Textbausteine konnten nicht gelöscht werden"),
                 QStringLiteral("Die neuen Formular-Textbausteine konnten nicht umbenannt "
                                "werden")});
        });
        // A cancelled unit ends the step without an error entry; a DbError, in contrast, is logged
        // below. Both return false, so the caller does not begin with the clients.
        if (unit == StepRun::Unit::Cancelled)
            return false;
    } catch (const db::DbError& e) {
        run.LogUpdateError(QStringLiteral("Konvertierung Formular-Textbausteine"), e.message());
        return false;
    }
    // The duplicates are reported only once the unit is through, so a failed or cancelled
    // conversion does not claim discarded rows.
    for (const QString& line : dropped)
        run.log(line);
    run.log(QStringLiteral("-"));
    run.log(QStringLiteral("Tabelle Formular-Textbausteine aktualisiert"));
    run.log({});
    return true;
}

// The client's article texts into the language table of its data folder, in one unit.
StepRun::Unit moveClientTexts(StepRun& run, const UpdaterClient& c, const QString& articles,
                              const QString& data, core::schema::SwitchSet switches,
                              QStringList& lines) {
    db::Database& db = *run.context().database();
    const db::TableDef languages = tableBuilder(QStringLiteral("Sprachen"), switches);
    // The unit is keyed by the cleaned article folder and "ArtikelSprachen". UpdateTo20538 asks
    // doneBefore with the same pair, so the two must change together. Both folders are listed
    // because the texts leave one and enter the other, and they may be the same folder.
    return run.runUnit(db::Database::cleanFolder(articles), QStringLiteral("ArtikelSprachen"),
                       {articles, data},
                       [&] { lines = moveArticleTexts(db, articles, data, c.id, languages); });
}

// The time tables a client's folders hold move into the program store, in the layouts they
// have there; a table already there stays where it is. The production stages go with the cost
// centres, where the program opens them.
StepRun::Unit moveTimeTables(StepRun& run, const UpdaterClient& c,
                             const core::MandantVerzeichnisse& v,
                             core::schema::SwitchSet switches) {
    UpdaterContext& ctx = run.context();
    db::Database& db = *ctx.database();
    const QString program = ctx.programFolder();
    // Pairs each table with the folder it comes from: the two time recording tables lie in the
    // client folder, the other four in the data folder.
    const std::pair<const char*, QString> tables[] = {
        {"Kostenstellen", v.dataFolder()},  {"KostAvg", v.dataFolder()},
        {"Leistungen", v.dataFolder()},     {"Zeiterfassung", v.clientFolder()},
        {"ZeitMaterial", v.clientFolder()}, {"ProduktionsStufen", v.dataFolder()},
    };
    // Collects the folders the unit works on: the program folder first, then each source that
    // really gives up a table, entered once even if several tables come from it.
    QStringList folders{program};
    bool any = false;
    for (const auto& [table, from] : tables) {
        if (storeHas(db, from, QLatin1String(table)) &&
            !db.tableExists(program, QLatin1String(table))) {
            any = true;
            if (!folders.contains(from))
                folders << from;
        }
    }
    // With nothing to move no unit is started. The caller only looks for Cancelled, so this answer
    // simply lets it go on.
    if (!any)
        return StepRun::Unit::DoneBefore;
    // The bit is set here whatever the caller passed, so the definitions are the ones for time
    // tables shared by all clients.
    const core::schema::SwitchSet global = switches | core::schema::ZeitGlobal;
    return run.runUnit(
        db::Database::cleanFolder(v.dataFolder()), QStringLiteral("Zeiterfassung"), folders, [&] {
            for (const auto& [name, from] : tables) {
                const QString table = QLatin1String(name);
                // Repeats the test of the first loop, because any only says that at least one
                // table has to move; the others must be skipped one by one. It also keeps a table
                // already in the program folder from being touched.
                if (!storeHas(db, from, table) || db.tableExists(program, table))
                    continue;
                const db::TableDef def = tableBuilder(table, global);
                moveTable(db, from, program, table, def);
                // Rows from a single client's store may carry no client number, and in the shared
                // table they would belong to nobody. Rows without one get this client's id, say 2,
                // while numbers already set stay. Definitions without the field are left out, as
                // the UPDATE would fail on them.
                if (def.fieldIndex(QStringLiteral("MandantID")) >= 0)
                    UpdaterSql(db.handle())
                        .exec(QStringLiteral("UPDATE %1 SET MandantID = ? WHERE MandantID IS NULL")
                                  .arg(UpdaterSql::qualified(ctx.programStore(), table)),
                              {c.id});
            }
        });
}

}  // namespace

// Converts the form texts once, then goes through the client list twice. False comes back for
// unreadable settings, a failed or cancelled form text conversion, a run that may not continue, or
// a language installation in which no client's texts were moved.
bool UpdateTo20538(StepRun& run) {
    UpdaterContext& ctx = run.context();
    db::Database& db = *ctx.database();
    run.announce();
    run.headline(QStringLiteral("Update auf 2.05.38 - Artikel-Sprachen übernehmen"));
    run.setProgress(0, 0);
    // Needed before anything is changed, since the switches that shape the new tables are derived
    // from these settings.
    const std::optional<core::IniFile> settings = readStepSettings(run);
    if (!settings)
        return false;
    // Only used for the final check; the article texts move wherever their table exists, whatever
    // this setting says.
    const bool languages =
        settings->readBool(QStringLiteral("System"), QStringLiteral("Sprachen"), false);
    const core::schema::SwitchSet switches = builderSwitches(*settings);
    const bool timeGlobal = (switches & core::schema::ZeitGlobal) != 0;
    if (!convertFormTexts(run, switches))
        return false;

    const std::vector<UpdaterClient> clients =
        readClients(UpdaterSql(db.handle()), ctx.programStore());
    int count = 0;
    int position = 0;
    // The maximum is twice the client count because each client is passed in both rounds, though
    // handled in one at most: 5 clients give 10 steps.
    run.setProgress(0, int(clients.size()) * 2);
    // Clients with their own database first, so that theirs lead the shared tables.
    for (const bool ownDatabase : {true, false}) {
        for (const UpdaterClient& c : clients) {
            // This break, like the others below, leaves only the inner loop. The second round can
            // still begin, and this test decides at its first client whether it does any work.
            if (!run.continues())
                break;
            // Counted before the filter below, so skipped clients move the bar too and it reaches
            // its maximum after two full rounds.
            run.setProgress(++position, int(clients.size()) * 2);
            if (!c.toConvert() || c.folders.EigeneDatenbank != ownDatabase)
                continue;
            const core::MandantVerzeichnisse v =
                ResolveMandantFolders(ctx.programFolder(), c, ctx.adresseInfo());
            const QString data = v.dataFolder();
            // A client whose data folder is missing is logged as an error and ends the round,
            // before any of its tables is touched.
            if (!QDir(data).exists()) {
                run.LogUpdateError(clientText38(c.id), QStringLiteral("Verzeichnis \"") +
                                                           QDir::toNativeSeparators(data) +
                                                           QStringLiteral("\" existiert nicht"));
                break;
            }
            run.headline(QStringLiteral("Update auf 2.05.38 - ") + clientText38(c.id));
            const QString articles = v.articleFolder();
            try {
                // Three cases: the table is there and is moved; it is gone but its unit is on
                // record, which still counts; or the client never had one and is not counted.
                // Without the second case a resumed run could end with a count of 0 and fail the
                // check at the end.
                if (storeHas(db, articles, QStringLiteral("ArtikelSprachen"))) {
                    QStringList lines;
                    const auto unit = moveClientTexts(run, c, articles, data, switches, lines);
                    if (unit == StepRun::Unit::Cancelled)
                        break;
                    for (const QString& line : lines)
                        run.log(line);
                    ++count;
                } else if (run.doneBefore(db::Database::cleanFolder(articles),
                                          QStringLiteral("ArtikelSprachen"))) {
                    // Moved by an interrupted run of this step.
                    ++count;
                }
                // The old table is dropped and created empty in one unit, so both belong to the
                // same piece of work. Its rows are not carried over, and the notice kept here
                // tells the user so.
                if (storeHas(db, articles, QStringLiteral("ArtikelUmsatz"))) {
                    const auto unit = run.runUnit(
                        db::Database::cleanFolder(articles), QStringLiteral("ArtikelUmsatz"),
                        {articles}, [&] {
                            db.dropTable(articles, QStringLiteral("ArtikelUmsatz"));
                            db.createTable(articles,
                                           tableBuilder(QStringLiteral("ArtikelUmsatz"), switches));
                            run.keepNotice(kRevenueNotice);
                        });
                    if (unit == StepRun::Unit::Cancelled)
                        break;
                }
                // Runs last for a client, and only in the first round with shared time tables.
                // Since moveTimeTables skips what the program folder already has, the first client
                // in key order with a given table supplies it.
                if (ownDatabase && timeGlobal &&
                    moveTimeTables(run, c, v, switches) == StepRun::Unit::Cancelled)
                    break;
            } catch (const db::DbError& e) {
                // A database error is logged under the client's name and ends the round; units
                // finished earlier for other clients are not undone here.
                run.LogUpdateError(clientText38(c.id), e.message());
                break;
            }
        }
    }
    // Catches the breaks above that ended the run, before the count is judged, so a stopped run
    // does not also report that no client was updated.
    if (!run.continues())
        return false;
    // A count of 0 is an error only where languages are switched on; without them it is normal
    // that no client has such texts.
    if (languages && count == 0) {
        run.LogUpdateError(
            QStringLiteral(
                "Bei keinem Mandanten konnte das Update auf Version 2.05.38 durchgeführt werden!"),
            {});
        return false;
    }
    run.log(QStringLiteral("-"));
    // The number covers clients whose article texts were moved now or earlier, so of 3 clients
    // with one lacking the table it reports 2.
    run.log(QString::number(count) + QStringLiteral(" Mandanten aktualisiert"));
    run.log({});
    return true;
}

}  // namespace vx::updater
