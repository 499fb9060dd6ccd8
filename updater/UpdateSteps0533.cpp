// Articles rebuilt with the sales flags and, with the shop export, its fields; then the
// appointments are held in the program folder for all clients and file-writing forms adjusted.
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/TableRebuild.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/DialogService.h"

#include <QDir>

namespace vx::updater {

namespace {

// Runs up to three conversions in a fixed order. With the shop export, makeAppointmentsGlobal
// first moves the appointment tables into the program store, and a false from it ends the step
// before an article is changed. Then the articles of each client's article folder are rebuilt, and
// with the export the forms of clients with their own database are updated right after. These are
// separate units, so what one has finished does not depend on the next. One reading of the
// settings supplies the switches for both the appointments and the articles.
QString clientLine33(int id, const QString& text) {
    return QStringLiteral("Mandant ") + QString::number(id) + QStringLiteral(": ") + text;
}

// The appointment tables of the first client with its own database (without one: the first
// client to convert) move into the program store. False when the step ends.
bool makeAppointmentsGlobal(StepRun& run, core::schema::SwitchSet switches) {
    UpdaterContext& ctx = run.context();
    db::Database& db = *ctx.database();
    // Must stay alive and unchanged to the end of the function, since source points into this
    // vector.
    const std::vector<UpdaterClient> clients =
        readClients(UpdaterSql(db.handle()), ctx.programStore());
    int own = 0;
    const UpdaterClient* source = nullptr;
    for (const UpdaterClient& c : clients) {
        if (!c.toConvert())
            continue;
        // The counter goes on after the first match because the total decides about the question
        // below. With clients A without and B and C with their own database, source is B and own
        // ends at 2.
        if (c.folders.EigeneDatenbank && own++ == 0)
            source = &c;
    }
    if (!source) {
        for (const UpdaterClient& c : clients) {
            if (c.toConvert()) {
                source = &c;
                break;
            }
        }
    }
    // Asked before this step has changed a table, so a no leaves the data as it was. With exactly
    // one such client the source is unambiguous and no question appears.
    if (own != 1 &&
        !ui::askYesNo(QStringLiteral(
            "Sie verwenden mehr als einen Mandanten mit eigener Datenbank!\nAb Version 2.05.36 "
            "werden alle Termine in einer globalen Tabelle im Programmverzeichnis geführt. Es "
            "können nur die Termine des ersten Hauptmandanten verwendet werden.\n\nSoll die "
            "Konvertierung dennoch durchgeführt werden?"))) {
        return false;
    }
    // No client is to be converted, so there is nothing to move, and the step goes on to the
    // articles.
    if (!source)
        return true;
    const QString from =
        ResolveMandantFolders(ctx.programFolder(), *source, ctx.adresseInfo()).clientFolder();
    const QString to = ctx.programFolder();
    // The extra switch applies to the layouts of the two appointment tables only; the caller's own
    // set stays as it is for the articles.
    const core::schema::SwitchSet global = switches | core::schema::TermineGlobal;
    QStringList kept;
    bool missing = false;
    try {
        const auto unit = run.runUnit(
            db::Database::cleanFolder(from), QStringLiteral("Termine+TerminArten"), {from, to},
            [&] {
                // Cleared inside the unit, so that a repeated call of this body would not add to
                // the results of an earlier one.
                kept.clear();
                missing = false;
                for (const QString& table :
                     {QStringLiteral("Termine"), QStringLiteral("TerminArten")}) {
                    // A table already in the program folder wins: nothing is merged into it, and
                    // the loop goes on with the other table, so one can be kept while the other is
                    // moved.
                    if (db.tableExists(to, table)) {
                        kept << table;
                        continue;
                    }
                    if (!QDir(from).exists() || db.storeOf(from, false).isEmpty() ||
                        !db.tableExists(from, table)) {
                        missing = true;
                        return;
                    }
                    const db::TableDef def = tableBuilder(table, global);
                    moveTable(db, from, to, table, def);
                    // The moved table now serves all clients, so rows without a client are given
                    // the source's. With source 3 an empty MandantID becomes 3, while a row that
                    // already says 2 keeps it. The field is looked up first because the statement
                    // would fail on a layout without it.
                    if (def.fieldIndex(QStringLiteral("MandantID")) >= 0)
                        UpdaterSql(db.handle())
                            .exec(QStringLiteral("UPDATE %1 SET MandantID = ? WHERE MandantID IS "
                                                 "NULL")
                                      .arg(UpdaterSql::qualified(ctx.programStore(), table)),
                                  {source->id});
                }
                if (missing)
                    throw db::DbError(db::ErrorCode::TableNotFound, QString());
            });
        if (unit == StepRun::Unit::Cancelled)
            return false;
    } catch (const db::DbError&) {
        // The log gets this fixed sentence; the engine's message is not passed on.
        run.LogUpdateError(
            QStringLiteral("Die Tabellen für die Termine konnten nicht verlegt werden!"), {});
        return false;
    }
    // Written only after the unit has ended normally, so a cancelled or failed move logs nothing
    // about kept tables.
    for (const QString& table : kept)
        run.log(
            QStringLiteral("Tabelle \"") + table +
            QStringLiteral("\" besteht bereits im Programmverzeichnis, die Tabelle von Mandant ") +
            QString::number(source->id) + QStringLiteral(" bleibt unverändert"));
    return true;
}

}  // namespace

bool UpdateTo20533(StepRun& run, bool withShopExport) {
    UpdaterContext& ctx = run.context();
    run.announce();
    run.setProgress(0, 0);
    const std::optional<core::IniFile> settings = readStepSettings(run);
    if (!settings)
        return false;
    const core::schema::SwitchSet switches = builderSwitches(*settings);
    // Comes before the article layout and loop because the user can still decline here.
    if (withShopExport && !makeAppointmentsGlobal(run, switches))
        return false;
    const db::TableDef final = CreateANeuArtikel(withShopExport, switches);
    // The sales flags are new only when the database is older than 2.05.33.
    const bool newSalesFlags = ctx.currentVersion() < 20533;
    const auto convertArticle = [&](CopyRow& r) {
        // At currentVersion 20531 the three flags start at 0. At 20533 they are left alone, since
        // setting them would overwrite the values the plan has just copied.
        if (newSalesFlags) {
            for (const char* f : {"Topseller", "Versandkostenfrei", "Abverkauf"})
                r[QLatin1String(f)] = 0;
        }
        // Depends on the same switch the layout was built with, so the field is written only when
        // the export is wanted.
        if (withShopExport)
            r[QStringLiteral("ShopStatusA")] = 0;
    };
    return run.forEachClient(
        QStringLiteral("Artikel"),
        [](const core::MandantVerzeichnisse& v) { return v.articleFolder(); },
        [&](const UpdaterClient& c, const QString& folder) {
            db::Database& db = *ctx.database();
            // Set for each client because two different headlines alternate within the loop, this
            // one and the one for the forms.
            run.headline(QStringLiteral("Update auf ") + run.versionText() +
                         QStringLiteral(" - Mandant ") + QString::number(c.id) +
                         QStringLiteral(" Artikel"));
            const auto unit = run.runUnit(
                db::Database::cleanFolder(folder), QStringLiteral("Artikel"), {folder}, [&] {
                    replaceTable(db, folder, QStringLiteral("Artikel"), final, convertArticle,
                                 QStringLiteral("ANeu"),
                                 {QStringLiteral("Fehler beim Löschen der Artikel-Altdateien"),
                                  QStringLiteral("Fehler beim Umbenennen der Artikel-Neudateien")});
                });
            if (unit == StepRun::Unit::Cancelled)
                return StepRun::ClientResult{};
            StepRun::ClientResult r{true, {clientLine33(c.id, QStringLiteral("Artikel ok"))}};
            // The forms lie in the data folder, which can differ from the article folder being
            // visited, so it is resolved separately.
            const QString data =
                ResolveMandantFolders(ctx.programFolder(), c, ctx.adresseInfo()).dataFolder();
            // Clients without their own database are passed over, so they do not touch forms in a
            // data folder they share. Folder and store are tested before the table is looked up.
            // An absent forms table is no error: the article result is returned as it stands.
            if (!withShopExport || !c.folders.EigeneDatenbank || !QDir(data).exists() ||
                db.storeOf(data, false).isEmpty() ||
                !db.tableExists(data, QStringLiteral("Formulare")))
                return r;
            run.headline(QStringLiteral("Update auf ") + run.versionText() +
                         QStringLiteral(" - Mandant ") + QString::number(c.id) +
                         QStringLiteral(" Formulare"));
            const QString store = db.storeOf(data, false);
            // A unit of its own, named after the data folder, as the forms may be in another store
            // than the articles.
            const auto forms = run.runUnit(
                db::Database::cleanFolder(data), QStringLiteral("Formulare"), {data}, [&] {
                    // Only forms with DateiAusgabe 1 are changed. The values are constants, so
                    // running the statement twice gives the same rows.
                    UpdaterSql(db.handle())
                        .exec(QStringLiteral("UPDATE %1 SET PosDruckenBis = 1, "
                                             "PosZusammenhalten = 1, TabText1 = NULL, TabText2 = "
                                             "NULL, TabText3 = NULL WHERE DateiAusgabe = 1")
                                  .arg(UpdaterSql::qualified(store, QStringLiteral("Formulare"))));
                });
            if (forms == StepRun::Unit::Cancelled)
                return StepRun::ClientResult{};
            return r;
        },
        false);
}

}  // namespace vx::updater
