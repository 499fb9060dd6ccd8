/*
 * Guards the start of an update run: it finds the program store, takes sole use of two tables and
 * checks that the stored version is one the updater can raise. OpenUpdaterTables has to succeed
 * before ReadDatabaseVersion can read anything, as both work on the same database object. Each
 * failure leaves a code in startError_, which startErrorText turns into the message. Closing, also
 * done by the destructor, gives the tables back before the database goes.
 */
#include "updater/UpdaterContext.h"

#include "updater/UpdaterSql.h"

#include "core/datamodule/ProgramVersion.h"
#include "core/settings/IniFile.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockRegistry.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>

namespace vx::updater {

namespace {

const QString kBenutzer = QStringLiteral("Benutzer");
const QString kMandanten = QStringLiteral("Mandanten");

// Makes the path absolute and ends it with one slash, so file names can be appended directly:
// "C:/Data" becomes "C:/Data/", while the root "C:/" stays as it is.
QString withSeparator(QString folder) {
    folder = QDir(folder).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString quotedFolder(const QString& folder) {
    return QLatin1Char('"') + folder + QLatin1Char('"');
}

}  // namespace

QString FormatVersion(int version) {
    // Numbers up to 0 give no text; 0 is what an empty version field reads as.
    if (version <= 0)
        return {};
    return core::VersionToText(version);
}

UpdaterContext::UpdaterContext(const QString& programFolder)
    : programFolder_(withSeparator(programFolder.isEmpty() ? os::programFolder() : programFolder)) {
}

UpdaterContext::~UpdaterContext() {
    CloseUpdaterTables();
}

void UpdaterContext::ReadUpdaterIni() {
    core::IniFile ini;
    ini.load(programFolder_ + QStringLiteral("Velmarix.ini"));
    modus_ = ini.readInt(QStringLiteral("System"), QStringLiteral("Modus"), 0);
    adresseInfo_ = ini.readBool(QStringLiteral("System"), QStringLiteral("AdresseInfo"), false);
}

bool UpdaterContext::OpenUpdaterTables() {
    // Opening a folder without a store would leave an empty one behind.
    const QString storeFile = programFolder_ + db::Database::storeFileName();
    if (!QFileInfo(storeFile).isFile()) {
        startError_ = 1;
        return false;
    }
    try {
        db_ = std::make_unique<db::Database>(programFolder_);
        programStore_ = db_->storeOf(programFolder_, false);
        // A store that lacks either table is treated like no store at all: the database is closed
        // again and code 1 set.
        if (programStore_.isEmpty() || !db_->tableExists(programFolder_, kBenutzer) ||
            !db_->tableExists(programFolder_, kMandanten)) {
            db_.reset();
            startError_ = 1;
            return false;
        }
        // Velmarix holds Benutzer while it runs: our sole use keeps it out, and it keeps us out.
        lockFolder_ = db_->folderOfStore(programStore_);
        locks_ = std::make_unique<db::LockRegistry>(programFolder_, core::windowsUserName());
        // Comes before the two requests below, so that entries it clears away cannot cause a
        // refusal.
        locks_->purgeStale();
        locks_->openTable(lockFolder_, kBenutzer, true);
        // If Mandanten is refused, Benutzer is already taken but held_ is still false, so
        // CloseUpdaterTables would not release it. It is given back here and the error passed on
        // to the outer handler.
        try {
            locks_->openTable(lockFolder_, kMandanten, true);
        } catch (...) {
            locks_->closeTable(lockFolder_, kBenutzer, true);
            throw;
        }
        held_ = true;
        return true;
    } catch (const db::DbError& e) {
        // The lock registry goes before the database, as in CloseUpdaterTables. Code 5 covers each
        // DbError raised in this block, including one from opening the store.
        locks_.reset();
        db_.reset();
        ui::showError(e.message());
        startError_ = 5;
        return false;
    }
}

void UpdaterContext::CloseUpdaterTables() {
    // held_ is true only when both tables were taken. Afterwards it is false and both pointers are
    // empty, so a second call, such as the destructor's, does nothing. Exceptions are swallowed
    // because one leaving a destructor would end the program.
    if (held_ && locks_) {
        try {
            locks_->closeTable(lockFolder_, kMandanten, true);
            locks_->closeTable(lockFolder_, kBenutzer, true);
        } catch (...) {
        }
    }
    held_ = false;
    locks_.reset();
    db_.reset();
}

bool UpdaterContext::ReadDatabaseVersion() {
    // Code 3 is set in advance, so each early return below leaves it standing without setting it
    // again.
    startError_ = 3;
    versionRead_ = false;
    if (!db_)
        return false;
    try {
        const UpdaterSql sql(db_->handle());
        const auto rows = sql.rows(QStringLiteral("SELECT VersionInfo FROM %1 WHERE ID = 1")
                                       .arg(UpdaterSql::qualified(programStore_, kBenutzer)));
        if (rows.empty())
            return false;
        const QVariant v = rows.front().front();
        // UpdaterSql delivers integers as LongLong, so a version stored as text or as a fraction
        // is refused with code 3. NULL is let through and read as 0, which then leads to code 2.
        if (!v.isNull() && v.typeId() != QMetaType::LongLong)
            return false;
        currentVersion_ = v.isNull() ? 0 : int(v.toLongLong());
        // Set before the range checks, so a version that is too old or too new can still be shown.
        versionRead_ = true;
    } catch (const db::DbError&) {
        return false;
    }
    // The accepted range includes the lower bound and excludes the upper: 20502 gives code 2,
    // 20503 and 20537 pass, 20538 gives code 4.
    if (currentVersion_ < kLowestSourceVersion) {
        startError_ = 2;
        return false;
    }
    if (currentVersion_ >= kHighestTargetVersion) {
        startError_ = 4;
        return false;
    }
    startError_ = 0;
    return true;
}

QString startErrorText(int code, const QString& programFolder) {
    switch (code) {
        case 1:
            return QStringLiteral("Im Verzeichnis ") + quotedFolder(programFolder) +
                   QStringLiteral(" konnte keine Velmarix-Datenbank gefunden werden!");
        case 2:
            return QStringLiteral(
                       "Diese Version von Velmarix ist zu alt.\nDieser Updater "
                       "benötigt zumindest Version ") +
                   FormatVersion(kLowestSourceVersion);
        case 3:
            return QStringLiteral(
                "Die vorliegende Version von Velmarix ist nicht kompatibel mit diesem Updater!");
        case 4:
            return QStringLiteral(
                "Die vorliegende Version von Velmarix hat die höchste Stufe "
                "dieses Updaters erreicht oder überschritten!");
        case 5:
            return QStringLiteral("Die Velmarix-Datenbank im Verzeichnis ") +
                   quotedFolder(programFolder) +
                   QStringLiteral(" konnte nicht exklusiv geöffnet werden!");
        // Also reached for code 0, so ask for the text only after a failure.
        default:
            return QStringLiteral("Unbekannter Fehler!");
    }
}

}  // namespace vx::updater
