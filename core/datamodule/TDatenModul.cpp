/*
 * Holds the central table objects of the program and moves them from client to client.
 * DatenModulCreate opens the store and the lock service, makes the table objects and opens the
 * global tables; after that, MandantOeffnen or OpenTables opens the client's tables, and
 * ProgrammBeenden closes them. The rows of datenModulRows() say which tables and modules take part
 * and in what order. The folder strings, Mandant and TabellenOffen are shared state: folders
 * change first, then SetDatabaseNames moves the tables, then they open.
 */
#include "core/datamodule/TDatenModul.h"

#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/DatenModulRows.h"
#include "core/datamodule/FieldAdjustments.h"
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/StoreChoice.h"
#include "core/datamodule/SubsystemTables.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/protocol/FieldProtocol.h"
#include "core/records/NumberRanges.h"
#include "core/records/TableRules.h"
#include "core/records/UtilityRoutines.h"
#include "core/schema/CreateActions.h"
#include "core/schema/FieldCaptions.h"
#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/Table.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FileHelpers.h"
#include "platform/ui/SystemHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using namespace vx;
using namespace vx::core;

namespace {

// The module made last. It is not owned here: the constructor enters it and the destructor takes
// it out, so DatenModul() answers null outside its lifetime.
TDatenModul* g_instance = nullptr;

QString errorText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const db::DbError*>(&e))
        return db->message();
    return QString::fromLocal8Bit(e.what());
}

// Texts meant for ReportError separate their parts with "|"; those for ui::showError use line
// breaks. DatenModulCreate converts one into the other where it shows the same text itself.
QString damagedStoreText(const QString& programDir, const QString& cause) {
    return QStringLiteral("Die Datenbank im Programmordner \"") + programDir +
           QStringLiteral("\" ist beschädigt: ") + cause +
           QStringLiteral(
               ".|Sie wird nicht neu angelegt und bleibt unverändert. Stellen Sie sie "
               "aus einer Datensicherung wieder her.");
}

// Every save to a store that can only be read fails: say so once, when the store is opened.
void warnReadOnlyStores(db::Database& db, const QStringList& folders) {
    QStringList readOnly;
    // Several table classes can share one folder, so the same path may come more than once and
    // must be named only once. A folder without a store file is passed over before the database is
    // asked about it.
    for (const QString& folder : folders) {
        const QString clean = db::Database::cleanFolder(folder);
        if (clean.isEmpty() || readOnly.contains(clean) ||
            !QFileInfo::exists(QDir(clean).filePath(db::Database::storeFileName())))
            continue;
        if (db.isReadOnly(clean))
            readOnly << clean;
    }
    if (readOnly.isEmpty())
        return;
    ui::showWarning(QStringLiteral("Die Datenbank in \"") +
                    readOnly.join(QStringLiteral("\", \"")) +
                    QStringLiteral("\" kann nur gelesen werden!\nÄnderungen können nicht "
                                   "gespeichert werden. Wenden Sie sich an Ihren "
                                   "Systemadministrator."));
}

// Null when the catalogue does not know the name; callers must test for it.
const schema::CatalogueEntry* entryOf(const QString& tableName) {
    return schema::Catalogue::instance().byTable(tableName);
}

}  // namespace

namespace vx::core {

// Evaluates the two start arguments for the lock folder: "NDX=" names it directly, "ND=" proposes
// a candidate. When an argument is repeated, the last one counts. Without `setNetDir` only the
// direct folder is returned and the candidate stays empty, so no question is asked.
NetzwerkOrdnerWahl networkControlFolder(const QStringList& arguments, const QString& programDir,
                                        bool setNetDir) {
    NetzwerkOrdnerWahl wahl;
    QString candidate = programDir;
    for (const QString& arg : arguments) {
        if (arg.startsWith(QLatin1String("NDX=")))
            wahl.direct = arg.mid(4);
        else if (arg.startsWith(QLatin1String("ND=")))
            candidate = arg.mid(3);
    }
    if (!setNetDir)
        return wahl;
    // "ND=?" asks the user whether to take the program folder. A "No" leaves the candidate empty,
    // and the caller then sets nothing.
    if (candidate == QLatin1String("?")) {
        const bool yes = ui::askYesNo(QStringLiteral("Paradox-NetDir auf \"") + programDir +
                                      QStringLiteral("\" setzen?"));
        candidate = yes ? programDir : QString();
    }
    wahl.candidate = candidate;
    return wahl;
}

}  // namespace vx::core

// One entry of the opening plan: either a table or a client module. steps() must match the number
// of times the progress is really advanced for the entry, because OpenTables adds these up to the
// length of the bar.
struct TDatenModul::OpenStep {
    db::Table* table = nullptr;
    QString text;
    ClientModule* module = nullptr;
    bool moduleOneStep = false;  // the module opens without steps of its own: one step for it
    QString statusText;          // shown before a one-step module opens
    int steps() const {
        if (table || moduleOneStep)
            return 1;
        return module ? module->openSteps() : 0;
    }
};

TDatenModul* DatenModul() {
    return g_instance;
}

// Opens nothing: db_ stays empty until DatenModulCreate. The data folder already gets its default
// below the program folder, so that the path strings can be used before a client is chosen.
TDatenModul::TDatenModul(const QString& programDir)
    : settings_(std::make_unique<ClientSettings>()),
      Mandant(settings_->Mandant),
      programDir_(QDir::cleanPath(programDir.isEmpty() ? os::programFolder() : programDir)),
      bookingLock_(std::make_unique<BookingLock>(*this)) {
    g_instance = this;
    folders_.Datenpfad = QDir(programDir_).filePath(QStringLiteral("Daten")) + QLatin1Char('/');
    Datenpfad = folders_.Datenpfad;
}

TDatenModul::~TDatenModul() {
    // The lock record lives in a global table: give it back while that is still open.
    bookingLock_.reset();
    // The client's tables close before the global ones, and both while the database and the table
    // objects still exist.
    if (db_) {
        ProgrammBeenden();
        DatenModulDestroy();
    }
    releaseRecordRules();
    createActions_.reset();
    // The data sources point at the tables and the tables use the database, so they are destroyed
    // in that order.
    sources_.clear();
    tables_.clear();
    fieldProtocol_.reset();
    // The database holds only a plain pointer to the lock service, which is therefore taken away
    // before either is destroyed. The service in turn refers to the registry, which goes last.
    if (db_)
        db_->setLockService(nullptr);
    db_.reset();
    lockService_.reset();
    lockRegistry_.reset();
    if (g_instance == this)
        g_instance = nullptr;
}

// Makes the table objects and, except for TReport, a data source for each. Only tables of the
// program folder get their folder here; the client tables get theirs from SetDatabaseNames, once a
// client is known.
void TDatenModul::createTables() {
    for (const DatenModulRow& row : datenModulRows()) {
        if (row.isModule())
            continue;
        auto t = std::make_unique<db::Table>(*db_, QString::fromUtf8(row.objectName));
        t->setTableName(QString::fromUtf8(row.table));
        if (row.programFolder)
            t->setFolder(programDir_);
        if (row.duplicateKeyMessage)
            TableRules(*t).duplicateKeyMessage();
        // The row names a member of this class, so this line is what fills pointers such as
        // TBenutzer. Until then they must not be used.
        this->*row.object = t.get();
        sources_.push_back(std::make_unique<db::DataSource>(t.get()));
        tables_.push_back(std::move(t));
    }
    // Built in the same order as subsystemTables_, since openSteps finds the object of an entry by
    // its index.
    subsystemObjects_.clear();
    for (const SubsystemTable& extra : subsystemTables_) {
        auto t = std::make_unique<db::Table>(*db_, extra.objectName);
        t->setTableName(extra.table);
        if (extra.duplicateKeyMessage)
            TableRules(*t).duplicateKeyMessage();
        subsystemObjects_.push_back(t.get());
        sources_.push_back(std::make_unique<db::DataSource>(t.get()));
        tables_.push_back(std::move(t));
    }
    // TReport gets no table name, folder or data source here, and as it stands in no row it is not
    // part of the opening and closing by position.
    auto report = std::make_unique<db::Table>(*db_, QStringLiteral("TReport"));
    TReport = report.get();
    tables_.push_back(std::move(report));
}

// The tables that move with the client: those of the program folder, the modules and TReport are
// left out. SetDatabaseNames points just these at new folders.
std::vector<db::Table*> TDatenModul::clientTables() const {
    std::vector<db::Table*> list;
    for (const DatenModulRow& row : datenModulRows()) {
        if (!row.isModule() && !row.programFolder)
            list.push_back(this->*row.object);
    }
    list.insert(list.end(), subsystemObjects_.begin(), subsystemObjects_.end());
    return list;
}

// Must be called before DatenModulCreate, because createTables makes one object for each entry. An
// entry added later would have no object, and openSteps would read past the end of
// subsystemObjects_.
void TDatenModul::addSubsystemTables(const SubsystemTables& tables) {
    subsystemTables_.insert(subsystemTables_.end(), tables.tables().begin(), tables.tables().end());
}

// Searches by object name, such as "TLaender", not by the name of the table in the store. TReport
// and the subsystems' tables are found too; an unknown name gives null.
db::Table* TDatenModul::table(const QString& objectName) const {
    for (const auto& t : tables_) {
        if (t->objectName().compare(objectName, Qt::CaseInsensitive) == 0)
            return t.get();
    }
    return nullptr;
}

// Null for a table without a source, as TReport is.
db::DataSource* TDatenModul::dataSource(const db::Table* table) const {
    for (const auto& s : sources_) {
        if (s->dataSet() == table)
            return s.get();
    }
    return nullptr;
}

// For messages only: a table the catalogue does not know is shown under its own name with ".DB"
// added.
QString TDatenModul::fileNameOf(const db::Table& table) {
    if (const schema::CatalogueEntry* e = entryOf(table.tableName()))
        return e->fileName();
    return table.tableName() + QStringLiteral(".DB");
}

// Compares the object, not the name, so another table object over the same table gets 0. The flag
// is the state of the switch at DatenModulCreate.
int TDatenModul::Tag(const db::Table& table) const {
    return artikelLoseTag_ && &table == TArtikelLose ? kArtikelLoseTag : 0;
}

// Stores the bare pointer and takes no ownership. An installed module must stay alive as long as
// this object or be replaced by null before, because the destructor still closes the modules
// through ProgrammBeenden.
void TDatenModul::installClientModule(ClientModuleSlot slot, ClientModule* module) {
    modules_[size_t(slot)] = module;
}

ClientModule* TDatenModul::module(ClientModuleSlot slot) const {
    return modules_[size_t(slot)];
}

// Runs in fixed stages: lock folder, store, locks, table objects with their rules, check of the
// global tables, opening. Each stage needs the one before it. A stage that fails tells the user
// and ends with false, and apart from an unusable lock folder it also marks the settings with
// DatenbankFehlt when there are any.
bool TDatenModul::DatenModulCreate(const QStringList& arguments) {
    const Switches& sw = switches();
    TDatenModulIni* ini = DatenModulIni();
    // Everything about a client is cleared first, so that a repeated start does not carry over the
    // folders of the last one.
    Mandant = MandantWerte{};
    folders_ = MandantVerzeichnisse{};
    folders_.Datenpfad = QDir(programDir_).filePath(QStringLiteral("Daten")) + QLatin1Char('/');
    Datenpfad = folders_.Datenpfad;
    Mandantpfad.clear();
    Adressenpfad.clear();
    AdressInfopfad.clear();
    Artikelpfad.clear();

    // The network control folder holds the registry of record locks between processes.
    try {
        const NetzwerkOrdnerWahl wahl =
            networkControlFolder(arguments, programDir_, ini && ini->System.SetNetDir);
        // A direct folder wins over the candidate for the locks, yet the candidate is still set as
        // NetDir. With "NDX=/locks" and SetNetDir on, the program folder becomes NetDir while
        // netDir_ stays "/locks". Without "NDX=" the candidate is used for the locks too, but only
        // if setting it succeeded.
        netDir_ = !wahl.direct.isEmpty() ? wahl.direct : programDir_;
        if (!wahl.candidate.isEmpty()) {
            if (ui::setParadoxNetDir(wahl.candidate)) {
                if (wahl.direct.isEmpty())
                    netDir_ = wahl.candidate;
            } else {
                ui::showError(QStringLiteral("Das Verzeichnis für die Netzwerkkontrolldatei "
                                             "konnte nicht auf \"") +
                              wahl.candidate + QStringLiteral("\" gesetzt werden!"));
            }
        }
    } catch (...) {
    }

    // The stores are files in their folders unless the settings name a database server.
    IniFile settingsFile;
    settingsFile.load(QDir(programDir_).filePath(QStringLiteral("Velmarix.ini")));
    const std::optional<db::PgSettings> server = databaseServer(settingsFile);
    bool newDatabase = false;
    if (server) {
        try {
            db_ = openServerStores(*server, programDir_);
            // On a server no file can show whether the store is new, so a program folder without
            // tables counts as new. A failure of this query is handled like a failed connection.
            newDatabase = db_->tableNames(programDir_).isEmpty();
        } catch (const std::exception& e) {
            // Without a database, ProgrammBeenden, OpenTables and DatenModulDestroy return at
            // once, so they can still be called after the failed start.
            db_.reset();
            if (ini)
                ini->DatenbankFehlt = true;
            ui::showError(QStringLiteral("Die von Velmarix benötigte Datenbank auf dem Server \"") +
                          db::describeServer(*server) +
                          QStringLiteral("\" konnte nicht geöffnet werden!\n") + errorText(e) +
                          QStringLiteral("\nWenden Sie sich an Ihren Systemadministrator."));
            return false;
        }
    } else {
        // A store that exists is never rebuilt: an emptied file stays as it is for its recovery.
        const QFileInfo store(QDir(programDir_).filePath(db::Database::storeFileName()));
        // Asked before the store is opened, so that a file made by opening it cannot pass for an
        // old one. The size is tested here as well, because SQLite accepts an empty file as a
        // valid database without tables.
        newDatabase = !store.exists();
        if (!newDatabase && store.size() == 0) {
            if (ini)
                ini->DatenbankFehlt = true;
            ReportError(QStringLiteral("DatenModulCreate"), QStringLiteral("Tabellen"),
                        damagedStoreText(programDir_, QStringLiteral("die Datei ist leer")));
            return false;
        }
        try {
            db_ = std::make_unique<db::Database>(programDir_);
        } catch (const std::exception& e) {
            if (ini)
                ini->DatenbankFehlt = true;
            ui::showError(
                QStringLiteral("Die von Velmarix benötigte Datenbank im Programmordner \"") +
                programDir_ + QStringLiteral("\" konnte nicht geöffnet werden!\n") + errorText(e) +
                QStringLiteral("\nWenden Sie sich an Ihren Systemadministrator."));
            return false;
        }
    }
    // Without the lock registry two processes could edit one record: no table opens then.
    try {
        if (server) {
            // On the server beside the stores: its locks end with a workstation's session.
            lockService_ = openServerLocks(*server, programDir_, windowsUserName());
        } else {
            QDir().mkpath(netDir_);
            lockRegistry_ = std::make_unique<db::LockRegistry>(
                netDir_, windowsUserName(), db::LockRegistry::Unusable::RecreateWhenUnused);
            // The service only refers to the registry, so lockRegistry_ must outlive it. On the
            // server path lockRegistry_ stays empty, as the service owns its registry there.
            lockService_ = std::make_unique<db::RegistryLockService>(*lockRegistry_);
            if (const QString aside = lockRegistry_->setAsideFile(); !aside.isEmpty())
                ReportError(QStringLiteral("DatenModulCreate"), QStringLiteral("NetDir"),
                            QStringLiteral("Die beschädigte Sperrverwaltung im "
                                           "Netzwerk-Kontrollverzeichnis \"") +
                                netDir_ +
                                QStringLiteral("\" wurde neu angelegt.|Die beschädigte Datei "
                                               "wurde unter \"") +
                                QDir::toNativeSeparators(aside) + QStringLiteral("\" aufbewahrt."));
        }
        // Set before a table opens, so that the first one already works with locks.
        db_->setLockService(lockService_.get());
        // The engine's messages name a field as the windows show it.
        db_->setFieldCaptions(&schema::fieldCaption);
        // A save that waited in vain for another program's write: the user may wait again.
        db_->setBusyQuestion([](const db::DbError& e) {
            ui::MessageRequest ask;
            ask.kind = ui::MessageKind::Error;
            ask.text = e.message() + QStringLiteral("\nErneut versuchen?");
            ask.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
            return ui::dialogs().message(ask) == ui::DialogResult::Yes;
        });
    } catch (const std::exception& e) {
        // A folder this user may not write is the administrator's to mend, not a restart's.
        const QFileInfo sessions(QDir(netDir_).filePath(QStringLiteral("Sitzungen")));
        // Decides which advice ends the message. Both the folder and, if it exists, "Sitzungen" in
        // it must be writable for the advice to close the programs and start again; otherwise the
        // user is sent to the administrator.
        const bool writable =
            QFileInfo(netDir_).isWritable() && (!sessions.exists() || sessions.isWritable());
        const QString text =
            QStringLiteral("Die Sperrverwaltung im Netzwerk-Kontrollverzeichnis \"") + netDir_ +
            QStringLiteral(
                "\" kann nicht verwendet werden. Ohne sie werden keine "
                "Tabellen geöffnet.|") +
            errorText(e) +
            (writable ? QStringLiteral("|Beenden Sie alle Velmarix-Programme und starten Sie "
                                       "Velmarix erneut.")
                      : QStringLiteral("|Wenden Sie sich an Ihren Systemadministrator."));
        // Logged where it can be, told once: the log may lie in the folder that cannot be
        // written.
        ReportError(QStringLiteral("DatenModulCreate"), QStringLiteral("NetDir"), text, true);
        ui::showError(QString(text).replace(QLatin1Char('|'), QLatin1Char('\n')));
        lockRegistry_.reset();
        db_.reset();
        return false;
    }

    // The order matters from here on: field adjustments, create actions and record rules need the
    // table objects, and CheckGlobalTables passes on createActions_. All of it is in place before
    // the first table opens, so that rules tied to opening take effect.
    createTables();
    installFieldAdjustments(*this, switches(), ini);
    artikelLoseTag_ = switches().System.ArtikelLose;
    createActions_ = std::make_unique<schema::CreateActions>(*db_);
    createActions_->TELLink = TELLink;
    createActions_->context.folders.program = programDir_;
    createActions_->context.switches = schemaSwitches();
    installRecordRules();
    TStichworte->setFilter(QStringLiteral("Aktiv=1"));
    TStichworte->setFiltered(true);
    TAnsprechpartner->setFilter(QStringLiteral("Aktiv=1"));
    TAnsprechpartner->setFiltered(true);
    // Unlike the two tables above, no setFiltered follows: the condition is only stored here.
    TBenutzer->setFilter(QStringLiteral("Aktiv=1"));

    try {
        CheckGlobalTables(newDatabase);
    } catch (const std::exception& e) {
        if (ini)
            ini->DatenbankFehlt = true;
        ReportError(QStringLiteral("DatenModulCreate"), QStringLiteral("CheckGlobalTables"),
                    errorText(e));
        return false;
    }

    // The employee table first, once more when it fails (stale locks are gone by then).
    // A table of an older layout is refused: the updater adds what it lacks.
    auto openCurrent = [](db::Table* t) {
        // A table that fails the layout check throws although it is already open. The handler at
        // the end closes it through DatenModulDestroy.
        t->open();
        requireCurrentLayout(*t);
    };
    try {
        try {
            openCurrent(TBenutzer);
        } catch (const db::DbError& e) {
            // A missing field would still be missing at a second try, so this error goes straight
            // to the outer handler.
            if (e.code() == db::ErrorCode::FieldNotFound)
                throw;
            openCurrent(TBenutzer);
        }
        for (const DatenModulRow& row : datenModulRows()) {
            db::Table* t = row.isModule() ? nullptr : this->*row.object;
            // TBenutzer is open already and is passed over, as are modules, rows that belong to
            // another moment of opening and rows whose condition is off.
            if (!t || t == TBenutzer || row.openAt != OpenAt::Start || !row.opens())
                continue;
            // The desk of the main window enables its controls.
            if (t == TBenutzerAufgaben)
                t->disableControls();
            openCurrent(t);
        }
    } catch (const std::exception& e) {
        if (ini)
            ini->DatenbankFehlt = true;
        ReportError(QStringLiteral("DatenModulCreate"), QStringLiteral("TBenutzer"),
                    errorText(e) + QStringLiteral("|Fehler beim Öffnen der Tabellen!"));
        // Some tables may be open by now; they are closed again, so that a failed start leaves
        // none behind.
        DatenModulDestroy();
        return false;
    }
    warnReadOnlyStores(*db_, {programDir_});
    Q_UNUSED(sw);
    return true;
}

// Closes the global tables in the order of their endPosition. Only rows with a table object may
// carry such a position, since the object is read without a test for modules. A table that fails
// to close is reported and the rest still follow.
void TDatenModul::DatenModulDestroy() {
    if (!db_)
        return;
    for (const DatenModulRow* row : rowsBy(&DatenModulRow::endPosition)) {
        db::Table* t = this->*row->object;
        try {
            if (t)
                t->close();
        } catch (const std::exception& e) {
            ReportError(QStringLiteral("DatenModulDestroy"), t->objectName(), errorText(e), true);
        }
    }
}

// Tells a new store from a damaged one. In a new store missing tables are simply created; in an
// existing one a lost table means damage, and the exception ends the start.
void TDatenModul::CheckGlobalTables(bool newDatabase) {
    TDatenModulIni* ini = DatenModulIni();
    const bool extra = ini && (ini->System.Protokoll || ini->System.ExtraFelder);
    if (!newDatabase) {
        // This must come before the creation below, which would otherwise fill the gap with empty
        // tables and hide the loss.
        const QStringList lost = lostGlobalTables(*db_, programDir_, extra);
        if (!lost.isEmpty())
            throw db::DbError(
                db::ErrorCode::TableNotFound,
                damagedStoreText(programDir_, QStringLiteral("es fehlen die Tabellen ") +
                                                  lost.join(QStringLiteral(", "))));
    }
    createMissingGlobalTables(*db_, programDir_, extra, schemaSwitches(), createActions_.get());
}

// Without a current record, the defaults are returned: ID 0 and no folders of its own. The paths
// computed from that use "0/" as the client's sub-folder.
MandantOrdnerDaten TDatenModul::currentMandantRecord() const {
    MandantOrdnerDaten m;
    if (!TMandanten || !TMandanten->isOpen() || TMandanten->isEmpty())
        return m;
    m.ID = TMandanten->fieldByName(QStringLiteral("ID")).asInteger();
    // Kept as a variant, so that a null stays a null for resolveDatenVerzeichnis, which then takes
    // the default folder.
    m.DatenVerzeichnis = TMandanten->fieldByName(QStringLiteral("DatenVerzeichnis")).value();
    m.EigeneDatenbank = TMandanten->fieldByName(QStringLiteral("EigeneDatenbank")).asBoolean();
    m.EigeneAdressen = TMandanten->fieldByName(QStringLiteral("EigeneAdressen")).asBoolean();
    m.EigeneArtikel = TMandanten->fieldByName(QStringLiteral("EigeneArtikel")).asBoolean();
    m.EigeneMwStSaetze = TMandanten->fieldByName(QStringLiteral("EigeneMwStSaetze")).asBoolean();
    return m;
}

// The paths exist twice, in folders_ and in the separate strings, and must change together; this
// is the place for it. The tables stay where they are until SetDatabaseNames runs.
void TDatenModul::applyFolders(const MandantVerzeichnisse& v, bool eigeneMwStSaetze) {
    folders_ = v;
    Datenpfad = v.Datenpfad;
    Mandantpfad = v.Mandantpfad;
    Adressenpfad = v.Adressenpfad;
    AdressInfopfad = v.AdressInfopfad;
    Artikelpfad = v.Artikelpfad;
    Mandant.EigeneMwStSaetze = eigeneMwStSaetze;
}

void TDatenModul::SetMandantVerzeichnisse() {
    SetMandantVerzeichnisse(currentMandantRecord());
}

void TDatenModul::SetMandantVerzeichnisse(const MandantOrdnerDaten& mandant) {
    applyFolders(computeMandantVerzeichnisse(programDir_, mandant, switches().System.AdresseInfo),
                 mandant.EigeneMwStSaetze);
    // Two folders are enough: the address, address info and article folders are each either the
    // data folder or the client's. With "3/" for the addresses, for example, they lie in the
    // client folder.
    ui::ensureDirectory(folders_.dataFolder(), QStringLiteral("die Daten"));
    ui::ensureDirectory(folders_.clientFolder(), QStringLiteral("die Mandantendaten"));
}

schema::TableFolders TDatenModul::tableFolders() const {
    QString dpd;
    if (const TDatenModulIni* ini = DatenModulIni())
        dpd = QString(ini->Belege.DPDImport).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return vx::core::tableFolders(programDir_, folders_, Mandant.EigeneMwStSaetze, dpd);
}

// Points the client tables at the folders last applied. It must run after each change of folders
// and before the tables open, as OpenTables does it.
void TDatenModul::SetDatabaseNames() {
    const schema::TableFolders folders = tableFolders();
    const schema::SwitchSet sw = schemaSwitches();
    for (db::Table* t : clientTables())
        pointAtFolder(*t, catalogueFolder(t->tableName(), sw, folders));
    // A table created on demand (a shared table first used, a list's own) goes where the
    // active client's tables are, also when this start created none of them.
    if (createActions_) {
        createActions_->context.folders = folders;
        createActions_->context.switches = sw;
        createActions_->context.currentUserId = toolsGlobals().CurrentUserID;
    }
    // Limits both position tables to records with an ID2 below 1 each time the folders are set,
    // which also replaces a filter set in the meantime.
    for (db::Table* t : {TBelegPositionen, TBelegPosSumme}) {
        t->setFilter(QStringLiteral("ID2<1"));
        t->setFiltered(true);
    }
}

// Builds the plan before anything opens, so that the length of the progress bar is known and the
// conditions are asked once. The sequence is that of the rows, followed by the subsystems' tables.
std::vector<TDatenModul::OpenStep> TDatenModul::openSteps() {
    std::vector<OpenStep> steps;
    for (const DatenModulRow& row : datenModulRows()) {
        if (row.openAt != OpenAt::Client || row.moduleFoldersOnly || !row.opens())
            continue;
        if (!row.isModule())
            steps.push_back(
                OpenStep{this->*row.object, QString::fromUtf8(row.openText), nullptr, false, {}});
        else if (row.moduleStatusText)
            steps.push_back(OpenStep{
                nullptr, {}, module(row.module), true, QString::fromUtf8(row.moduleStatusText)});
        else if (ClientModule* m = module(row.module))
            steps.push_back(OpenStep{nullptr, {}, m, false, {}});
    }
    for (size_t i = 0; i < subsystemTables_.size(); ++i) {
        const SubsystemTable& extra = subsystemTables_[i];
        if (!extra.openWhen || extra.openWhen())
            steps.push_back(OpenStep{subsystemObjects_[i], extra.openText, nullptr, false, {}});
    }
    return steps;
}

// Serves both closing orders: the member pointer selects closePosition or endPosition. Rows with 0
// do not take part. Positions should differ, because std::sort gives no fixed order to equal ones.
std::vector<const DatenModulRow*> TDatenModul::rowsBy(int DatenModulRow::*position) {
    std::vector<const DatenModulRow*> rows;
    for (const DatenModulRow& row : datenModulRows()) {
        if (row.*position > 0)
            rows.push_back(&row);
    }
    std::sort(rows.begin(), rows.end(), [position](const DatenModulRow* a, const DatenModulRow* b) {
        return a->*position < b->*position;
    });
    return rows;
}

// Opens one table with up to two attempts, then checks its layout and advances the bar. After a
// failure of the second attempt or of the layout check, the error is reported here and thrown
// again, so the caller must still stop the whole opening. Without a status object the table opens
// silently.
void TDatenModul::OpenTableMitStatus(db::Table& table, const QString& text) {
    const QString statusText =
        QStringLiteral("Tabelle: ") + fileNameOf(table) + QLatin1Char(' ') + text;
    if (status_) {
        status_->setStatusText(statusText);
        status_->processEvents();
    }
    try {
        table.open();
    } catch (const db::DbError& first) {
        // The message box also serves as a pause: the second attempt starts only after the user
        // has closed it.
        ui::showInformation(first.message() + QLatin1Char('\n') +
                            QString::number(int(first.code())));
        // The lock registry has dropped the locks of dead processes meanwhile.
        try {
            table.open();
        } catch (const std::exception& second) {
            ReportError(QStringLiteral("OpenTable"), {},
                        errorText(second) + QLatin1Char('|') + statusText, true);
            throw;
        }
    }
    // A table of an older layout is refused: the updater adds what it lacks.
    try {
        requireCurrentLayout(table);
    } catch (const db::DbError& e) {
        // The table is open at this point and is closed first, so that nothing can work on the
        // outdated layout.
        table.close();
        ReportError(QStringLiteral("OpenTable"), {}, e.message() + QLatin1Char('|') + statusText,
                    true);
        throw;
    }
    if (status_) {
        // The bar being full already means that the plan counted too few steps. This is only
        // reported; the table stays open and the work goes on.
        if (status_->progressPosition() >= status_->progressMaximum())
            ReportError(QStringLiteral("OpenTable"), {},
                        QStringLiteral("OpenTable ProgressBar.Max erreicht!"), true);
        status_->stepProgress();
    }
}

// Opens all tables of the client whose folders are applied, or none: an exception leads to
// ProgrammBeenden and false. TabellenOffen is true only after the whole plan has succeeded.
bool TDatenModul::OpenTables() {
    TabellenOffen = false;
    if (!db_)
        return false;
    bool ok = false;
    try {
        SetDatabaseNames();
        const std::vector<OpenStep> steps = openSteps();
        // Starts at 1 for the closing step after the plan. Two tables, a one-step module and a
        // module with five steps give 1 + 2 + 1 + 5 = 9.
        int maximum = 1;
        for (const OpenStep& s : steps)
            maximum += s.steps();
        if (status_)
            status_->startProgress(maximum);
        for (const OpenStep& s : steps) {
            if (s.table) {
                OpenTableMitStatus(*s.table, s.text);
                if (s.table == TProduktionsStufen) {
                    // For client 3 the filter reads "InfoCode<1 or InfoCode=3": the shared stages
                    // and the client's own. It depends on Mandant.ID, which must therefore be set
                    // before OpenTables.
                    TProduktionsStufen->setFilter(QStringLiteral("InfoCode<1 or InfoCode=") +
                                                  QString::number(Mandant.ID));
                    TProduktionsStufen->setFiltered(true);
                }
            } else if (s.moduleOneStep) {
                if (status_) {
                    status_->setStatusText(s.statusText);
                    status_->processEvents();
                }
                if (s.module) {
                    s.module->setDatabaseNames(*this);
                    s.module->openTables(*this);
                }
                if (status_)
                    status_->stepProgress();
            } else if (s.module) {
                // No stepProgress here: the module has announced its own number of steps with
                // openSteps() and has to advance the bar itself.
                s.module->setDatabaseNames(*this);
                s.module->openTables(*this);
            }
        }
        for (const DatenModulRow& row : datenModulRows()) {
            // These modules are only pointed at the folders and not opened, and they do not count
            // in the length of the bar.
            if (row.moduleFoldersOnly && row.opens()) {
                if (ClientModule* m = module(row.module))
                    m->setDatabaseNames(*this);
            }
        }
        if (status_)
            status_->stepProgress();
        TabellenOffen = true;
        ok = true;
    } catch (const std::exception& e) {
        // A message box shows "&" as it stands: doubled, it would show twice.
        ReportError(QStringLiteral("OpenTables"), {},
                    errorText(e) + QStringLiteral("|Fehler beim Öffnen der Tabellen!"));
        // TabellenOffen is still false here, so the tables opened so far are closed without
        // calling the clientTablesClosing hook.
        ProgrammBeenden();
    }
    if (status_)
        status_->finishProgress(ok);
    return ok;
}

// Reports a failure with its position and does not throw, so a caller can go on to the next table.
// Null and closed tables are passed over.
void TDatenModul::closeTable(db::Table* table, int position) {
    try {
        if (table && table->isOpen())
            table->close();
    } catch (const std::exception& e) {
        ReportError(
            QStringLiteral("ProgrammBeenden"), QString::number(position),
            errorText(e) + QStringLiteral("|Fehler an Position ") + QString::number(position));
    }
}

// Closes the client's tables and modules by closePosition, then those of the subsystems. It may be
// called again or after a partial opening, as closed tables are skipped.
void TDatenModul::ProgrammBeenden() {
    if (!db_)
        return;
    // The hook runs while the tables are still open, so that it can work on them, and only after a
    // complete opening.
    if (TabellenOffen && hooks_.clientTablesClosing)
        hooks_.clientTablesClosing();
    TabellenOffen = false;
    // Every table is closed even when one fails, so that none stays on the previous client.
    for (const DatenModulRow* row : rowsBy(&DatenModulRow::closePosition)) {
        const int position = row->closePosition;
        if (!row->isModule()) {
            closeTable(this->*row->object, position);
            continue;
        }
        ClientModule* m = module(row->module);
        if (!m || !row->closes())
            continue;
        try {
            m->closeTables();
        } catch (const std::exception& e) {
            ReportError(
                QStringLiteral("ProgrammBeenden"), QString::number(position),
                errorText(e) + QStringLiteral("|Fehler an Position ") + QString::number(position));
        }
    }
    // The subsystems' tables continue the numbering for the messages: with 40 closing rows the
    // first one is reported as position 41.
    int position = int(rowsBy(&DatenModulRow::closePosition).size());
    for (db::Table* t : subsystemObjects_)
        closeTable(t, ++position);
}

// Changes to another client and goes back to the previous one when that fails. The answer is true
// only for the new client; false is also returned when the previous one was opened again.
bool TDatenModul::MandantOeffnen(const MandantOrdnerDaten& mandant) {
    // Folders and client values are copied before anything changes, since the steps below
    // overwrite both.
    const MandantVerzeichnisse previous = folders_;
    const MandantWerte previousMandant = Mandant;
    const bool wasOpen = TabellenOffen;
    ProgrammBeenden();
    // The ID is needed before the tables open, because OpenTables puts it into a filter.
    Mandant.ID = mandant.ID;
    SetMandantVerzeichnisse(mandant);
    if (OpenTables()) {
        const schema::TableFolders f = tableFolders();
        warnReadOnlyStores(*db_, {f.data, f.client, f.address, f.addressInfo, f.article});
        // Set only once the tables are open, so a failed change leaves the old number in place.
        toolsGlobals().CurrentMandantID = mandant.ID;
        // No counter of the previous client's address owner until this client's settings
        // are loaded.
        refreshNumberContext(false);
        if (hooks_.clientTablesOpened)
            hooks_.clientTablesOpened();
        return true;
    }
    // Folders and Mandant must both be back before the second OpenTables, which takes the paths
    // from one and the ID for the filter from the other.
    applyFolders(previous, previousMandant.EigeneMwStSaetze);
    Mandant = previousMandant;
    refreshNumberContext(true);
    // The previous client's tables come back, and with them what works on them.
    if (wasOpen && OpenTables() && hooks_.clientTablesOpened)
        hooks_.clientTablesOpened();
    return false;
}

// Uses the same openWhen condition as openSteps, so that a subsystem's table due to be opened has
// also been checked.
std::vector<CheckItem> TDatenModul::checkItems() const {
    std::vector<CheckItem> items = tablesToCheck(CheckConditions::current());
    for (const SubsystemTable& extra : subsystemTables_) {
        if (!extra.openWhen || extra.openWhen())
            items.push_back({extra.table, 0});
    }
    return items;
}

// Creates the missing tables of the current client record. The open tables are closed for it and
// not opened again, so the caller has to call OpenTables afterwards.
void TDatenModul::CheckTables(bool ask) {
    ProgrammBeenden();
    SetMandantVerzeichnisse();
    SetDatabaseNames();
    // A new client lacks its tables by nature, so everything is created without asking.
    // NeuerMandant holds for one check only and is reset after a failure as well.
    int answer = (ask && !NeuerMandant) ? AnswerNotAsked : AnswerYesToAll;
    try {
        createMissingTables(*db_, checkItems(), tableFolders(), schemaSwitches(), answer,
                            createActions_.get());
    } catch (...) {
        NeuerMandant = false;
        throw;
    }
    NeuerMandant = false;
}

// Does the check for a client that need not be the active one. The paths stay in local variables
// and the open tables are left alone, in contrast to the overload above.
void TDatenModul::CheckTables(const MandantOrdnerDaten& mandant, bool ask) {
    const MandantVerzeichnisse v =
        computeMandantVerzeichnisse(programDir_, mandant, switches().System.AdresseInfo);
    ui::ensureDirectory(v.dataFolder(), QStringLiteral("die Daten"));
    ui::ensureDirectory(v.clientFolder(), QStringLiteral("die Mandantendaten"));
    QString dpd;
    if (const TDatenModulIni* ini = DatenModulIni())
        dpd = QString(ini->Belege.DPDImport).replace(QLatin1Char('\\'), QLatin1Char('/'));
    int answer = (ask && !NeuerMandant) ? AnswerNotAsked : AnswerYesToAll;
    // What is created on demand afterwards still goes to the active client's folders.
    const std::optional<schema::CreationContext> active =
        createActions_ ? std::optional(createActions_->context) : std::nullopt;
    const auto restore = [this, &active] {
        if (active)
            createActions_->context = *active;
    };
    try {
        createMissingTables(*db_, checkItems(),
                            vx::core::tableFolders(programDir_, v, mandant.EigeneMwStSaetze, dpd),
                            schemaSwitches(), answer, createActions_.get());
    } catch (...) {
        restore();
        NeuerMandant = false;
        throw;
    }
    restore();
    NeuerMandant = false;
}

void TDatenModul::TAnredenPostError(db::Table& table, const db::DbError& error,
                                    db::ErrorAction& action) {
    duplicateKeyPostError(table, error, action);
}

// Reads the version from the record with key 1. When the link table is closed or has no such
// record, the version stays empty, and checkDatabaseVersion reports the missing administrator.
bool TDatenModul::CheckDatabaseVersion() {
    std::optional<int> version;
    if (TBenutzerLink && TBenutzerLink->isOpen()) {
        db::ViewGuard guard(*TBenutzerLink);
        // A range, a filter or another index could hide the record or give the key another
        // meaning, so all three are removed before the search.
        TBenutzerLink->cancelRange();
        TBenutzerLink->setFiltered(false);
        TBenutzerLink->setIndexName({});
        if (TBenutzerLink->findKey({1}))
            version = TBenutzerLink->fieldByName(QStringLiteral("VersionInfo")).asInteger();
    }
    return checkDatabaseVersion(version);
}

// Moves a table to another folder and replaces one of the same name there. A missing source gives
// false without a report; a failed move is reported and also gives false.
bool TDatenModul::RelocateTableFiles(const QString& sourceFolder, const QString& targetFolder,
                                     const QString& tableName) {
    if (!db_ || !db_->tableExists(sourceFolder, tableName))
        return false;
    try {
        QDir().mkpath(targetFolder);
        // The target's table is dropped first, to make room for the one that is moved in.
        if (db_->tableExists(targetFolder, tableName))
            db_->dropTable(targetFolder, tableName);
        db_->moveTable(sourceFolder, targetFolder, tableName);
        return true;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("RelocateTableFiles"), tableName, errorText(e), true);
        return false;
    }
}

// Opens the smaller set of tables for the time terminal instead of the full plan. TabellenOffen is
// not set and exceptions are not caught here, so the caller has to handle a failure;
// CloseZusatzTabellen closes these tables again.
void TDatenModul::OpenTablesZeit() {
    const Switches& sw = switches();
    // Answers null when the feature is off or no module is installed, which lets the code below
    // test both with one condition.
    auto point = [this](ClientModuleSlot slot, bool on) {
        ClientModule* m = on ? module(slot) : nullptr;
        if (m)
            m->setDatabaseNames(*this);
        return m;
    };
    if (ClientModule* m = point(ClientModuleSlot::Auftrag, sw.EditionAuftrag))
        m->openTerminalTables(*this);
    SetDatabaseNames();
    // The lists are only pointed at the client's folders; their tables are not opened here.
    point(ClientModuleSlot::Listen, true);
    ClientModule* arbeitszeit = point(ClientModuleSlot::Arbeitszeit, sw.System.AnAbMelden);
    ClientModule* arbeitsvorgang = point(ClientModuleSlot::Arbeitsvorgang, sw.System.ArbVorgaenge);
    for (db::Table* t :
         {TELLink, TELSelect, TAdressenLink, TAnsLink, TKostenstellen, TZeiterfassung, TLaender})
        OpenTableMitStatus(*t);
    if (arbeitszeit)
        arbeitszeit->openTables(*this);
    if (arbeitsvorgang)
        arbeitsvorgang->openTables(*this);
    if (sw.System.ProdStufen)
        OpenTableMitStatus(*TProduktionsStufen);
}

// Closes what OpenTablesZeit has opened. Each failure is reported with its position and the
// remaining tables and modules are still closed.
void TDatenModul::CloseZusatzTabellen() {
    const Switches& sw = switches();
    int position = 0;
    auto closeModule = [&](ClientModuleSlot slot, bool on) {
        // Counted before the test, so a module that is switched off keeps its number in the
        // messages.
        ++position;
        ClientModule* m = on ? module(slot) : nullptr;
        if (!m)
            return;
        try {
            m->closeTables();
        } catch (const std::exception& e) {
            ReportError(QStringLiteral("CloseZusatzTabellen"), QString::number(position),
                        errorText(e));
        }
    };
    closeModule(ClientModuleSlot::Auftrag, sw.EditionAuftrag);
    if (sw.System.ProdStufen)
        closeTable(TProduktionsStufen, ++position);
    closeModule(ClientModuleSlot::Arbeitsvorgang, sw.System.ArbVorgaenge);
    closeModule(ClientModuleSlot::Arbeitszeit, sw.System.AnAbMelden);
    // Closed whenever such a module is installed, without asking a switch, although OpenTablesZeit
    // does not open it itself.
    closeModule(ClientModuleSlot::Zeit, true);
    for (db::Table* t :
         {TLaender, TZeiterfassung, TKostenstellen, TAnsLink, TAdressenLink, TELLink, TELSelect})
        closeTable(t, ++position);
}
