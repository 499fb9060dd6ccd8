// Addresses gain the accounting contacts taken from the dunning contacts; documents are rebuilt,
// with their export status when the run goes on to 2.05.29.
#include "updater/AddressContacts.h"
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/TableRebuild.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <set>

namespace vx::updater {

namespace {

QString clientLine26(int id, const QString& text) {
    return QStringLiteral("Mandant ") + QString::number(id) + QStringLiteral(": ") + text;
}

RebuildFailures rebuildTexts(const QString& what) {
    return {QStringLiteral("Fehler beim Löschen der %1-Altdateien").arg(what),
            QStringLiteral("Fehler beim Umbenennen der %1-Neudateien").arg(what)};
}

// The client's addresses; false when the step must end (the error was reported). Addresses
// only clients without tables of their own reach (`shared`) are converted by the first of them
// and may be missing.
bool convertAddresses(StepRun& run, const UpdaterClient& c, const QString& folder,
                      const db::TableDef& final, StepRun::ClientResult& result, bool shared) {
    UpdaterContext& ctx = run.context();
    db::Database& db = *ctx.database();
    const QString table = QStringLiteral("Adressen");
    if (shared && (!QDir(folder).exists() || db.storeOf(folder, false).isEmpty() ||
                   !db.tableExists(folder, table) ||
                   run.doneBefore(db::Database::cleanFolder(folder), table)))
        return true;
    if (!QDir(folder).exists()) {
        run.LogUpdateError(QStringLiteral("Mandant ") + QString::number(c.id),
                           QStringLiteral("Verzeichnis \"") + QDir::toNativeSeparators(folder) +
                               QStringLiteral("\" existiert nicht"));
        return false;
    }
    if (db.storeOf(folder, false).isEmpty() || !db.tableExists(folder, table)) {
        run.LogUpdateError(QStringLiteral("Mandant ") + QString::number(c.id),
                           QStringLiteral("Tabelle \"Adressen\" existiert nicht"));
        return false;
    }
    run.headline(QStringLiteral("Update auf ") + run.versionText() + QStringLiteral(" - Mandant ") +
                 QString::number(c.id) + QStringLiteral(" Adressen"));
    const auto unit = run.runUnit(db::Database::cleanFolder(folder), table, {folder}, [&] {
        replaceTable(db, folder, table, final, takeAccountingContacts, QStringLiteral("ANeu"),
                     rebuildTexts(table));
    });
    if (unit == StepRun::Unit::Cancelled)
        return false;
    ++result.alsoCounted;
    result.lines << clientLine26(c.id, QStringLiteral("Adressen ok"));
    return true;
}

// The documents of every client to convert, and the addresses where they lie; `withExport`
// builds the 2.05.29 layout.
bool convertAddressesAndDocuments(StepRun& run, bool withExport) {
    UpdaterContext& ctx = run.context();
    const std::optional<core::IniFile> settings = readStepSettings(run);
    if (!settings)
        return false;
    const core::schema::SwitchSet switches = builderSwitches(*settings);
    const db::TableDef addresses = tableBuilder(QStringLiteral("Adressen"), switches);
    const db::TableDef documents =
        withExport ? tableBuilder(QStringLiteral("Belege"), switches) : CreateBNeu20526(switches);
    const auto addressFolderOf = [&](const UpdaterClient& c) {
        return QDir::cleanPath(
            ResolveMandantFolders(ctx.programFolder(), c, ctx.adresseInfo()).addressFolder());
    };
    const auto ownsAddresses = [](const UpdaterClient& c) {
        return c.folders.EigeneDatenbank || c.folders.EigeneAdressen;
    };
    // The address locations a client with tables of its own converts.
    std::set<QString> owned;
    for (const UpdaterClient& c :
         readClients(UpdaterSql(ctx.database()->handle()), ctx.programStore())) {
        if (c.toConvert() && ownsAddresses(c))
            owned.insert(addressFolderOf(c));
    }
    const bool ok = run.forEachClient(
        QStringLiteral("Belege"),
        [](const core::MandantVerzeichnisse& v) { return v.clientFolder(); },
        [&](const UpdaterClient& c, const QString& folder) {
            StepRun::ClientResult r;
            // Addresses only in the first step, where a client owns them; a location several
            // clients own is converted once, and so is one that only clients without tables of
            // their own share.
            const QString addressFolder = addressFolderOf(c);
            const bool shared = !ownsAddresses(c) && !owned.count(addressFolder);
            if (run.version() == 20526 && (ownsAddresses(c) || shared)) {
                if (!convertAddresses(run, c, addressFolder, addresses, r, shared))
                    return StepRun::ClientResult{};
            }
            run.headline(QStringLiteral("Update auf ") + run.versionText() +
                         QStringLiteral(" - Mandant ") + QString::number(c.id) +
                         QStringLiteral(" Belege"));
            db::Database& db = *ctx.database();
            const QString table = QStringLiteral("Belege");
            const auto unit = run.runUnit(db::Database::cleanFolder(folder), table, {folder}, [&] {
                replaceTable(
                    db, folder, table, documents,
                    [&](CopyRow& row) {
                        if (withExport)
                            row[QStringLiteral("StatusExport")] = 0;
                    },
                    QStringLiteral("BNeu"), rebuildTexts(table));
            });
            if (unit == StepRun::Unit::Cancelled)
                return StepRun::ClientResult{};
            r.counted = true;
            r.lines << clientLine26(c.id, QStringLiteral("Belege ok"));
            return r;
        },
        false);
    return ok;
}

}  // namespace

bool UpdateTo20526(StepRun& run) {
    run.announce();
    run.headline(QStringLiteral("Update auf 2.05.26 - Sachbearbeiter in Adressen und Belege"));
    run.setProgress(0, 0);
    if (run.combined())
        run.setClosingLine(
            QStringLiteral("beschleunigtes Update auf Version 2.05.29 durchgeführt"));
    if (!convertAddressesAndDocuments(run, run.combined()))
        return false;
    if (run.combined())
        run.headline(QStringLiteral("Beschleunigtes Update auf Version 2.05.29"));
    return true;
}

bool UpdateTo20529(StepRun& run) {
    run.announce();
    run.headline(QStringLiteral("Update auf 2.05.29 - Export-Status in Belege"));
    run.setProgress(0, 0);
    return convertAddressesAndDocuments(run, true);
}

}  // namespace vx::updater
