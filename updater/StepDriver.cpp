/*
 * Runs a database update from the current version to a chosen one. ButtonRunClick checks the
 * target, asks about the backup, opens the log, then hands each due step a StepRun and stamps the
 * new version once the step succeeds. runUnit commits a piece of work together with a marker row,
 * so a later run can skip what is finished. Errors meet in LogUpdateError, which clears the
 * continue_ flag that the client loop watches. At the end kept notices are shown, and the marker
 * table is dropped once it is empty.
 */
#include "updater/StepDriver.h"

#include "updater/UpdateUi.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <QDir>

namespace vx::updater {

namespace {

// One row per finished unit, in the program store.
const QString kMarkers = QStringLiteral("_UpdateFortschritt");
// Notices for the end of a run sit among the markers under a version no step reaches, so that
// neither the start of a run nor a stamp clears them.
constexpr int kNoticeVersion = 99999;
const QString kNoticePlace = QStringLiteral("Hinweis");

QString markerTable(UpdaterContext& ctx) {
    return UpdaterSql::qualified(ctx.programStore(), kMarkers);
}

QString clientText(int id) {
    return QStringLiteral("Mandant ") + QString::number(id);
}

}  // namespace

// --- one step ------------------------------------------------------------------------------

StepRun::StepRun(StepDriver& driver, int version, bool combined)
    : driver_(driver), version_(version), combined_(combined) {}

UpdaterContext& StepRun::context() {
    return driver_.context();
}

QString StepRun::versionText() const {
    return FormatVersion(version_);
}

void StepRun::log(const QString& line) {
    driver_.log().line(line);
}

void StepRun::headline(const QString& text) {
    driver_.ui().showHeadline(text);
}

void StepRun::LogUpdateError(const QString& context, const QString& detail) {
    driver_.LogUpdateError(context, detail);
}

// Shows and logs the title once per StepRun, so a step may call it before forEachClient, which
// calls it again.
void StepRun::announce() {
    if (announced_)
        return;
    announced_ = true;
    const QString title = QStringLiteral("Update auf ") + versionText();
    headline(title);
    log(title);
}

// Remembers both values because progressStep counts on from them.
void StepRun::setProgress(int position, int maximum) {
    progress_ = position;
    maximum_ = maximum;
    driver_.ui().setProgress(position, maximum);
}

bool StepRun::continues() const {
    return driver_.continues();
}

// Looks for the unit's marker. Place and tables are compared as whole strings, so a step has to
// pass the same texts in each run to be recognised.
bool StepRun::doneBefore(const QString& place, const QString& tables) {
    UpdaterContext& ctx = context();
    return UpdaterSql(ctx.database()->handle())
        .value(QStringLiteral("SELECT 1 FROM %1 WHERE Version = ? AND Ort = ? AND Tabelle = ?")
                   .arg(markerTable(ctx)),
               {version_, place, tables})
        .isValid();
}

// Does one unit of a step at most once across runs. Exceptions from the work pass to the caller,
// and no marker is committed then.
StepRun::Unit StepRun::runUnit(const QString& place, const QString& tables,
                               const QStringList& folders, const std::function<void()>& work) {
    UpdaterContext& ctx = context();
    db::Database& db = *ctx.database();
    const UpdaterSql sql(db.handle());
    const QVariantList marker{version_, place, tables};
    if (doneBefore(place, tables))
        return Unit::DoneBefore;
    // Stores cannot be attached once the transaction is open.
    for (const QString& f : folders)
        db.storeOf(f, false);
    // Repeats the unit when the user asks to cancel and then declines. The work may therefore run
    // several times: the rollback undoes its database changes, but not what it changed in captured
    // variables.
    for (;;) {
        db::Transaction t(db);
        work();
        // In the same transaction as the work, so a crash leaves either both or neither; a marker
        // without its work would make the next run skip the unit.
        sql.exec(QStringLiteral("INSERT INTO %1 (Version, Ort, Tabelle) VALUES (?, ?, ?)")
                     .arg(markerTable(ctx)),
                 marker);
        if (!driver_.ui().cancelRequested()) {
            t.commit();
            return Unit::Done;
        }
        // Rolled back before the question, so that no transaction stays open while the box waits.
        t.rollback();
        if (ui::askYesNo(QStringLiteral("Konvertierung abbrechen?"))) {
            LogUpdateError(QStringLiteral("Abbruch druch Benutzer!"), {});
            return Unit::Cancelled;
        }
    }
}

// Stores a notice to be shown after the run. The same notice is kept only once, and when called
// inside a unit's work it is rolled back with that unit.
void StepRun::keepNotice(const QString& what) {
    UpdaterContext& ctx = context();
    UpdaterSql(ctx.database()->handle())
        .exec(QStringLiteral("INSERT OR IGNORE INTO %1 (Version, Ort, Tabelle) VALUES (?, ?, ?)")
                  .arg(markerTable(ctx)),
              {kNoticeVersion, kNoticePlace, what});
}

// Moves the bar by one, stopping at the maximum. A confirmed cancel goes through LogUpdateError,
// which makes continues() false and so ends the client loop.
void StepRun::progressStep() {
    if (progress_ < maximum_)
        ++progress_;
    driver_.ui().setProgress(progress_, maximum_);
    if (driver_.ui().cancelRequested() && ui::askYesNo(QStringLiteral("Konvertierung abbrechen?")))
        LogUpdateError(QStringLiteral("Abbruch druch Benutzer!"), {});
}

// Runs convert for each client to be converted and answers whether the step may go on. An error at
// one client ends the loop and the step; a missing folder or table does so only when
// missingIsNotice is false.
bool StepRun::forEachClient(
    const QString& table, const std::function<QString(const core::MandantVerzeichnisse&)>& folderOf,
    const std::function<ClientResult(const UpdaterClient&, const QString&)>& convert,
    bool missingIsNotice) {
    UpdaterContext& ctx = context();
    const QString title = QStringLiteral("Update auf ") + versionText();
    announce();
    // Clears a stop left from earlier in the step, which would end the loop before the first
    // client.
    driver_.setContinue(true);
    const std::vector<UpdaterClient> clients =
        readClients(UpdaterSql(ctx.database()->handle()), ctx.programStore());
    progress_ = 0;
    maximum_ = int(clients.size());
    driver_.ui().setProgress(progress_, maximum_);
    int count = 0;
    for (const UpdaterClient& c : clients) {
        if (!continues())
            break;
        // Clients not to be converted still move the progress, since the maximum counts them.
        if (c.toConvert()) {
            const QString folder =
                folderOf(ResolveMandantFolders(ctx.programFolder(), c, ctx.adresseInfo()));
            // As a notice the client is only logged and the loop goes on; as an error the flag is
            // cleared and the loop stops.
            const auto missing = [&](const QString& what) {
                if (missingIsNotice)
                    log(clientText(c.id) + QStringLiteral(": ") + what);
                else
                    LogUpdateError(clientText(c.id), what);
            };
            db::Database& db = *ctx.database();
            if (!QDir(folder).exists()) {
                missing(QStringLiteral("Verzeichnis \"") + QDir::toNativeSeparators(folder) +
                        QStringLiteral("\" existiert nicht"));
            } else if (db.storeOf(folder, false).isEmpty() || !db.tableExists(folder, table)) {
                missing(QStringLiteral("Tabelle \"") + table +
                        QStringLiteral("\" existiert nicht"));
            } else {
                headline(title + QStringLiteral(" - ") + clientText(c.id));
                try {
                    const ClientResult r = convert(c, folder);
                    // alsoCounted is added even when counted is false, so the total need not equal
                    // the number of clients handled.
                    if (r.counted)
                        ++count;
                    count += r.alsoCounted;
                    for (const QString& line : r.lines)
                        log(line);
                } catch (const db::DbError& e) {
                    // Caught here so that the message names the client; the step still ends.
                    LogUpdateError(clientText(c.id), e.message());
                }
            }
        }
        // Skipped after an error, so that no cancel question follows the error box.
        if (continues())
            progressStep();
    }
    if (!continues())
        return false;
    // Also reached when the list is empty or each client was passed over with a notice: a step
    // that converted nobody fails, and its version is not stamped.
    if (count == 0) {
        LogUpdateError(QStringLiteral("Bei keinem Mandanten konnte das Update auf Version ") +
                           versionText() + QStringLiteral(" durchgeführt werden!"),
                       {});
        return false;
    }
    log(QStringLiteral("-"));
    log(QString::number(count) + QStringLiteral(" Mandanten aktualisiert"));
    if (!closingLine_.isEmpty())
        log(closingLine_);
    log({});
    return continues();
}

// --- the run -------------------------------------------------------------------------------

StepDriver::StepDriver(UpdaterContext& context, UpdateUi& ui) : ctx_(context), ui_(ui) {
    // The context and UI references are already set here, so the callee gets a driver it can use.
    installUpdateSteps(*this);
}

// Takes the index of the target version, starting at 0. The early exits before the log is opened
// change nothing in the database.
StepDriver::Outcome StepDriver::ButtonRunClick(int position) {
    if (position < 0 || position >= int(kTargetVersions.size()))
        return Outcome::NotStarted;
    const int target = kTargetVersions[position];
    if (target == ctx_.currentVersion()) {
        ui::showInformation(QStringLiteral("Ihre Datenbank entspricht bereits der Ziel-Version!"));
        return Outcome::NotStarted;
    }
    if (target < ctx_.currentVersion()) {
        ui::showError(
            QStringLiteral("Ziel-Version kleiner als aktuelle Version!\nDer "
                           "Velmarix-Updater unterstützt kein Downgrade."));
        return Outcome::NotStarted;
    }
    ui::MessageRequest backup;
    backup.kind = ui::MessageKind::Warning;
    backup.text = QStringLiteral(
        "Da ein unvollständiges Update, z.B. durch einen Stromausfall\ndie Datenbank irreparabel "
        "beschädigen kann, ist es wichtig,\ndass Sie zuvor eine Datensicherung durchgeführt "
        "haben!\n\nUpdate jetzt durchführen?");
    backup.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    if (ui::dialogs().message(backup) != ui::DialogResult::Yes)
        return Outcome::NotStarted;
    // Opened only after the confirmation, so a declined run leaves no entry.
    if (!log_.open(ctx_.programFolder(), ctx_.currentVersion())) {
        ui::showError(log_.errorText());
        return Outcome::NotStarted;
    }
    ui_.runStarted();
    bool ok = true;
    // A failure here skips all steps but still passes through the common end below.
    try {
        clearOldMarkers();
    } catch (const db::DbError& e) {
        LogUpdateError(QString(), e.message());
        ok = false;
    }
    int k = 0;
    // k counts steps from 1 while position counts from 0: position 2 runs k = 1, 2 and 3, using
    // the indexes 0 to 2. Versions already reached are passed over.
    while (ok && position >= k) {
        ++k;
        if (kTargetVersions[k - 1] <= ctx_.currentVersion())
            continue;
        // Steps 8 and 11 go on to the next version at once when the target lies beyond it.
        const bool combined = (k == 8 && position > 7) || (k == 11 && position > 10) || k == 12;
        // Each step starts with a clear flag.
        continue_ = true;
        // Combined, the article routine works as 2.05.34 from the start.
        StepRun run(*this, kTargetVersions[k == 11 && combined ? k : k - 1], combined);
        bool stepOk = false;
        // An empty slot is reported as an error, so the run stops there instead of stamping a
        // version nobody converted to.
        if (steps_[k - 1]) {
            try {
                stepOk = steps_[k - 1](run);
            } catch (const db::DbError& e) {
                LogUpdateError(QStringLiteral("Update auf ") + run.versionText(), e.message());
            }
        } else {
            LogUpdateError(QStringLiteral("Update auf ") + run.versionText(),
                           QStringLiteral("Dieser Schritt ist in diesem Updater nicht enthalten."));
        }
        // Leaves before the stamp; versions stamped by earlier steps stay valid.
        if (!stepOk) {
            ok = false;
            break;
        }
        // A combined step covers two versions. With position 9, step 8 raises k to 9, index 8 is
        // stamped, and the loop goes on with step 10.
        if ((k == 8 || k == 11) && combined)
            ++k;
        ok = StoreDatabaseVersion(kTargetVersions[k - 1]);
    }
    // The end is signalled and notices are shown after a failed run as well, since finished units
    // may have left some.
    ui_.runEnded(ok);
    try {
        showKeptNotices();
        dropMarkersWhenNone();
    } catch (const db::DbError&) {
        // Left for the next run, which clears what it finds.
    }
    log_.close();
    return ok ? Outcome::Succeeded : Outcome::Failed;
}

void StepDriver::clearOldMarkers() {
    const UpdaterSql sql(ctx_.database()->handle());
    // Created on demand, because the table is dropped once it has no rows. The primary key is what
    // lets keepNotice ignore repeats.
    sql.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Version INTEGER NOT NULL, Ort TEXT "
                            "NOT NULL, Tabelle TEXT NOT NULL, PRIMARY KEY (Version, Ort, Tabelle))")
                 .arg(markerTable(ctx_)));
    // Markers up to the current version belong to stamped steps. Those above it come from a step
    // that was broken off and must stay, or its finished units would run again.
    sql.exec(QStringLiteral("DELETE FROM %1 WHERE Version <= ?").arg(markerTable(ctx_)),
             {ctx_.currentVersion()});
}

void StepDriver::showKeptNotices() {
    const UpdaterSql sql(ctx_.database()->handle());
    const QString where =
        QStringLiteral(" FROM %1 WHERE Version = ? AND Ort = ?").arg(markerTable(ctx_));
    const QVariantList at{kNoticeVersion, kNoticePlace};
    QStringList kept;
    sql.each(QStringLiteral("SELECT Tabelle") + where, at,
             [&](const std::vector<QVariant>& r) { kept << r[0].toString(); });
    if (kept.contains(kRevenueNotice))
        ui::showInformation(
            QStringLiteral("Die Tabellen für den Artikel-Umsatz wurden im Zuge des Updates "
                           "überschrieben!\nErneuern Sie die Umsätze über den Menüpunkt "
                           "\"Inventur / Artikel-Umsatz neu buchen\" in der Artikel-Übersicht."));
    // Deleted after the box was closed, so a notice interrupted while showing comes again at the
    // next chance.
    if (!kept.isEmpty())
        sql.exec(QStringLiteral("DELETE") + where, at);
}

// Shows notices that an interrupted run could not show itself. Failures stay silent here.
void StepDriver::showNoticesLeftBehind() {
    try {
        // The table is normally absent, and querying it then would throw, so the schema is asked
        // first.
        if (!ctx_.database() ||
            !UpdaterSql(ctx_.database()->handle())
                 .value(QStringLiteral("SELECT 1 FROM %1.sqlite_schema WHERE name = ?")
                            .arg(UpdaterSql::quoted(ctx_.programStore())),
                        {kMarkers})
                 .isValid())
            return;
        showKeptNotices();
        dropMarkersWhenNone();
    } catch (const db::DbError&) {
        // Nothing to tell then; the bookkeeping stays for a later start.
    }
}

// Any remaining marker, whether of an unfinished step or a notice, keeps the table.
void StepDriver::dropMarkersWhenNone() {
    const UpdaterSql sql(ctx_.database()->handle());
    if (!sql.value(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(markerTable(ctx_))).isValid())
        sql.exec(QStringLiteral("DROP TABLE %1").arg(markerTable(ctx_)));
}

// Records the version in the database, then in the context and the display. Nothing outside the
// database changes unless the commit succeeds.
bool StepDriver::StoreDatabaseVersion(int version) {
    db::Database& db = *ctx_.database();
    const UpdaterSql sql(db.handle());
    try {
        db::Transaction t(db);
        const int changed = sql.exec(
            QStringLiteral("UPDATE %1 SET VersionInfo = ? WHERE ID = 1")
                .arg(UpdaterSql::qualified(ctx_.programStore(), QStringLiteral("Benutzer"))),
            {version});
        // SQLite counts matched rows even when the value stays the same, so zero means there is no
        // row with ID 1.
        if (changed == 0) {
            // Ends the transaction before the error box opens.
            t.rollback();
            LogUpdateError(QString(),
                           QStringLiteral("Mitarbeiter Nr. 1 (Administrator) nicht gefunden!"));
            return false;
        }
        // The step's units are all done once its version is stamped, a combined step's too.
        sql.exec(QStringLiteral("DELETE FROM %1 WHERE Version <= ?").arg(markerTable(ctx_)),
                 {version});
        t.commit();
    } catch (const db::DbError& e) {
        LogUpdateError(QStringLiteral("Version vermerken ") + FormatVersion(version), e.message());
        return false;
    }
    // The run loop compares later steps with this value.
    ctx_.setCurrentVersion(version);
    ui_.showVersion(version);
    return true;
}

// The single way an error stops a step: clears the flag, logs a blank line and the error, then
// shows the box. The log is written first, so the entry exists while the box waits. An empty
// detail is left out of both.
void StepDriver::LogUpdateError(const QString& context, const QString& detail) {
    continue_ = false;
    log_.line({});
    log_.line(QStringLiteral("Update-Fehler: ") + context);
    if (!detail.isEmpty())
        log_.line(detail);
    ui::showError(QStringLiteral("Update-Fehler: ") + context +
                  (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail));
}

}  // namespace vx::updater
