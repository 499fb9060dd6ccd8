#pragma once

#include <QString>
#include <memory>

namespace vx::db {
class AbstractLockRegistry;
class Database;
}  // namespace vx::db

namespace vx::updater {

// The oldest database version the updater raises, and the version its last step reaches.
inline constexpr int kLowestSourceVersion = 20503;
inline constexpr int kHighestTargetVersion = 20538;

// "20538" -> "2.05.38"; the empty text when the number has no such form.
QString FormatVersion(int version);

// What the updater holds for one run: where the program's stores lie, the settings it reads at
// start and the program store with both global tables registered for its sole use. Nothing here
// shows a window; the one box it may show goes through the dialog service.
class UpdaterContext {
public:
    // `programFolder` empty: the program folder of the running program.
    explicit UpdaterContext(const QString& programFolder = {});
    ~UpdaterContext();
    UpdaterContext(const UpdaterContext&) = delete;
    UpdaterContext& operator=(const UpdaterContext&) = delete;

    // Ends with a separator.
    const QString& programFolder() const { return programFolder_; }

    // [System] Modus and AdresseInfo of Velmarix.ini; a missing file or key gives 0 and false.
    void ReadUpdaterIni();
    int modus() const { return modus_; }
    bool sorvanta() const { return modus_ == 4; }
    bool adresseInfo() const { return adresseInfo_; }

    // Opens the program store, never creating it, and takes Benutzer and Mandanten for this
    // process alone. No store or either table missing: code 1. Refused because another program
    // has them open: the refusal's own text in an error box, code 5.
    bool OpenUpdaterTables();
    // Gives both tables back; errors are of no interest any more.
    void CloseUpdaterTables();
    // The version of the administrator record: code 3 without that record, 2 below the lowest
    // source version (an empty field reads 0), 4 from the highest target version on.
    bool ReadDatabaseVersion();

    int startError() const { return startError_; }
    void setStartError(int code) { startError_ = code; }
    int currentVersion() const { return currentVersion_; }
    void setCurrentVersion(int version) { currentVersion_ = version; }
    // Whether ReadDatabaseVersion found a value to show.
    bool versionRead() const { return versionRead_; }

    // Open after OpenUpdaterTables succeeded.
    db::Database* database() const { return db_.get(); }
    // The schema alias of the program store.
    const QString& programStore() const { return programStore_; }

private:
    QString programFolder_;
    int modus_ = 0;
    bool adresseInfo_ = false;
    int startError_ = 0;
    int currentVersion_ = 0;
    bool versionRead_ = false;
    std::unique_ptr<db::Database> db_;
    std::unique_ptr<db::AbstractLockRegistry> locks_;
    QString programStore_;
    QString lockFolder_;
    bool held_ = false;
};

// The text of a start error code, as the window shows it.
QString startErrorText(int code, const QString& programFolder);

}  // namespace vx::updater
