#pragma once

#include "core/clientsettings/DisplayFormats.h"
#include "core/clientsettings/MandantEinstellungen.h"
#include "core/datamodule/ClientModule.h"
#include "core/datamodule/DatenModulHooks.h"
#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/OpenStatus.h"
#include "core/datamodule/SubsystemTables.h"
#include "core/schema/Catalogue.h"
#include "core/tools/JobLog.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vx::core::schema {
class CreateActions;
}

namespace vx::core {
struct CheckItem;
struct DatenModulRow;
class BelegCopyView;
class BookingLock;
class ClientRules;
class ClientSettings;
class FieldProtocol;
class NumberRanges;
class ProtocolSave;
struct EmployeeRuleState;
}  // namespace vx::core

namespace vx::db {
class Database;
class DataSource;
class DbError;
class LockRegistry;
class LockService;
class Table;
enum class ErrorAction;
}  // namespace vx::db

namespace vx::core {

// The network control folder the command line and the settings ask for: "ND=" names the
// candidate, "NDX=" the folder itself; with System.SetNetDir a candidate "?" asks whether the
// program folder is to be used, and no candidate means the program folder. Empty: none asked.
struct NetzwerkOrdnerWahl {
    QString direct;     // from "NDX=", set even without System.SetNetDir
    QString candidate;  // from "ND=" (or the program folder)
};
NetzwerkOrdnerWahl networkControlFolder(const QStringList& arguments, const QString& programDir,
                                        bool setNetDir);

}  // namespace vx::core

// The central data module: its table objects over the stores of the program folder and the
// active client's folders, the folder strings of the active client, and the opening and closing
// of the per-client tables. It owns the record rules of its employee, client and counter tables,
// the held client settings, the number ranges and the booking lock. One instance at a time,
// reached through DatenModul().
class TDatenModul {
    // First of all members: Mandant refers into it.
    std::unique_ptr<vx::core::ClientSettings> settings_;

public:
    // `programDir` empty: the program folder of the process.
    explicit TDatenModul(const QString& programDir = {});
    ~TDatenModul();
    TDatenModul(const TDatenModul&) = delete;
    TDatenModul& operator=(const TDatenModul&) = delete;

    // The start-up: opens the stores, sets the network control folder, creates the missing
    // global tables and opens them. False when the program cannot go on (DatenbankFehlt of the
    // settings module is then set when the store cannot be used); the reason has been shown.
    bool DatenModulCreate(const QStringList& arguments = {});
    // Closes the global tables.
    void DatenModulDestroy();

    // The five folder strings from the current TMandanten record, or from the given fields; the
    // data folder and the client folder are created when missing.
    void SetMandantVerzeichnisse();
    void SetMandantVerzeichnisse(const vx::core::MandantOrdnerDaten& mandant);
    // Points every per-client table at its folder.
    void SetDatabaseNames();
    // Opens every per-client table of the active client; false after the report, with all of
    // them closed again.
    bool OpenTables();
    // Closes every per-client table and the client tables of the other subsystems' modules.
    void ProgrammBeenden();
    // Makes `mandant` the active client: closes, re-points and opens. When the opening fails
    // the previous client's folders come back and its tables are opened again.
    bool MandantOeffnen(const vx::core::MandantOrdnerDaten& mandant);

    // The table set of the time-recording terminal.
    void OpenTablesZeit();
    void CloseZusatzTabellen();

    // Opens one table with the status text "Tabelle: " + file + " " + `text`, one retry and a
    // progress step. A second failure is logged and passes on.
    void OpenTableMitStatus(vx::db::Table& table, const QString& text = {});
    // Creates the missing global tables of the program folder without asking. In a store that
    // existed before (`newDatabase` false) a global table it lost is reported (thrown) instead,
    // before anything is created.
    void CheckGlobalTables(bool newDatabase = false);
    // Creates the missing tables of the client on which TMandanten stands: closes and re-points
    // the client's tables first (the caller reopens them), asks unless `ask` is false or a new
    // client is being saved. Engine errors pass to the caller.
    void CheckTables(bool ask);
    // The same for another client, given by its fields: the active client's folders and open
    // tables stay as they are.
    void CheckTables(const vx::core::MandantOrdnerDaten& mandant, bool ask);

    // Shared post-error handler: a key violation shows "Es existiert bereits ein Eintrag mit
    // dieser Kennung!" and abandons the save, the record staying in edit.
    static void TAnredenPostError(vx::db::Table& table, const vx::db::DbError& error,
                                  vx::db::ErrorAction& action);

    // The version check on employee 1 of TBenutzerLink.
    bool CheckDatabaseVersion();

    // Moves a table between two folders' stores; the table is never lost: it either lies in the
    // target afterwards or still in the source.
    bool RelocateTableFiles(const QString& sourceFolder, const QString& targetFolder,
                            const QString& tableName);

    // Where the opening shows its progress (not owned; nullptr: nowhere).
    void setOpenStatus(vx::core::OpenStatus* status) { status_ = status; }
    vx::core::OpenStatus* openStatus() const { return status_; }
    // The table objects the other subsystems add; before DatenModulCreate.
    void addSubsystemTables(const vx::core::SubsystemTables& tables);
    // A table object by its name, the module's own or one a subsystem added; nullptr: none.
    vx::db::Table* table(const QString& objectName) const;
    // Another subsystem's module whose tables open and close with the client's (not owned).
    void installClientModule(vx::core::ClientModuleSlot slot, vx::core::ClientModule* module);
    vx::core::ClientModule* module(vx::core::ClientModuleSlot slot) const;

    vx::db::Database* database() const { return db_.get(); }
    // The table-creation actions the checks run; the owners of employees and clients install
    // their new-record rules here. nullptr before DatenModulCreate.
    vx::core::schema::CreateActions* createActions() const { return createActions_.get(); }
    QString programDir() const { return programDir_; }
    vx::core::MandantVerzeichnisse Verzeichnisse() const { return folders_; }
    vx::core::schema::TableFolders tableFolders() const;
    QString NetzwerkOrdner() const { return netDir_; }
    vx::db::DataSource* dataSource(const vx::db::Table* table) const;
    // The table code of a table object for the field change log (the lot table's while lots
    // were switched on at the start), 0 for the others.
    int Tag(const vx::db::Table& table) const;
    // The file name of a table object's table ("Adressen.DB").
    static QString fileNameOf(const vx::db::Table& table);

    // Folder strings of the active client.
    QString Datenpfad, Mandantpfad, Adressenpfad, AdressInfopfad, Artikelpfad;
    bool TabellenOffen = false;
    // Set while a new client record is being inserted; the next check creates without asking.
    bool NeuerMandant = false;
    int SuchCodeVariante = 0;
    // The held values of the active client (ID -1: none chosen yet): one record with the client
    // settings, so that the folders and the settings never disagree about the client.
    using MandantWerte = vx::core::MandantEinstellungen;
    MandantWerte& Mandant;

    // The held client settings and their load.
    vx::core::ClientSettings& clientSettings() const { return *settings_; }
    // Loads the settings of the client on which TMandanten stands (the caller has set
    // Mandant.ID and Mandant.Farbe) and points the number ranges at it. Table objects of other
    // modules that get display formats are found through `more`. False when the main client
    // the record names does not exist.
    bool SetEinstellungen(bool terminalModus = false, vx::core::TableByObject more = {});

    // The counters of MandantNummern for the active client; nullptr before DatenModulCreate.
    vx::core::NumberRanges* numberRanges() const { return numberRanges_.get(); }
    // The booking lock of the active client.
    vx::core::BookingLock& bookingLock() const { return *bookingLock_; }
    // The second view of the documents used while documents are copied; nullptr before
    // DatenModulCreate.
    vx::core::BelegCopyView* belegCopyView() const { return copyView_.get(); }
    // The rules of the client records, installed for the module's lifetime; nullptr before
    // DatenModulCreate.
    vx::core::ClientRules* clientRules() const { return clientRules_.get(); }
    // The field change protocol; nullptr while the protocol switch was off at the start.
    const vx::core::FieldProtocol* fieldProtocol() const { return fieldProtocol_.get(); }
    // The per-run text log of a batch or export job, kept open in UniqueFileText: while the
    // file archive is active a file named by UniqueStampText in its static folder, else `name`
    // in the program folder; its head names the logged-in employee. False after the report.
    bool UniqueFile(const QString& name);
    vx::core::JobLog UniqueFileText;
    QString UniqueFileName;
    // The last day of the payments export and of the incoming-invoice journal: the next preset
    // of their date dialogs in every open-items window of the run; invalid: today.
    QDate FibuBisDatum;
    // The name of employee `id` for display; "Mitarbeiter-Nr. " + id when there is none.
    QString MitarbeiterText(int id) const;
    // The calendar window in its delivery-date view; nothing while the calendar is not present.
    void ShowFormKalender();

    // What the modules above give the record rules; they may install it at any time.
    vx::core::DatenModulHooks& hooks() { return hooks_; }
    // The state the employee rules keep between an edit and its save.
    std::shared_ptr<vx::core::EmployeeRuleState> employeeRuleState() const {
        return employeeState_;
    }

    // The table objects; their tables, folders and parts in the opening and closing are the
    // rows of datenModulRows(). The global tables of the program folder:
    vx::db::Table *TBenutzer = nullptr, *TBenutzerLink = nullptr, *TMandanten = nullptr,
                  *TMLock = nullptr, *TMandantBanken = nullptr, *TMandantNummern = nullptr,
                  *TAufgaben = nullptr, *TAufgabenBezug = nullptr, *TBenutzerAufgaben = nullptr,
                  *TDruckJob = nullptr, *TTelefonIndex = nullptr, *TExtraFelderLink = nullptr;
    // The tables of the active client:
    vx::db::Table *TELLink = nullptr, *TELSelect = nullptr, *TAnreden = nullptr,
                  *TZahlungsbedingungen = nullptr, *TLieferbedingungen = nullptr,
                  *TWaehrungen = nullptr, *TLaender = nullptr, *TTextbausteine = nullptr,
                  *TSprachen = nullptr, *TArtikelSprachen = nullptr, *TFormulare = nullptr,
                  *TDruck = nullptr, *TDruckPositionen = nullptr, *TMwStSaetze = nullptr,
                  *TBelege = nullptr, *TBelegeLink = nullptr, *TBelegAdressen = nullptr,
                  *TBelegPositionen = nullptr, *TArtikelBelegPositionen = nullptr,
                  *TBelegPosSumme = nullptr, *TBelegPosTermin = nullptr, *TBelegPosLink = nullptr,
                  *TProjekte = nullptr, *TProjekteLink = nullptr, *TAdresseBelege = nullptr,
                  *TOffenePosten = nullptr, *TOffenePostenZahlungen = nullptr,
                  *TMahnungen = nullptr, *TOPMahn = nullptr, *TZahlungen = nullptr,
                  *TZahlungenMahn = nullptr, *TZahlungBuchungen = nullptr, *TKasse = nullptr,
                  *TUmsatz = nullptr, *TZeiterfassung = nullptr, *TAdressen = nullptr,
                  *TAdressenLink = nullptr, *TAnsprechpartner = nullptr, *TAnsLink = nullptr,
                  *TZusatzadressen = nullptr, *TBankverbindungen = nullptr,
                  *TAdressenIndex = nullptr, *TStichworte = nullptr, *TStichworteLink = nullptr,
                  *TAdresseStichworte = nullptr, *TAdresseStichworteLink = nullptr,
                  *TAdresseInfos = nullptr, *TArtikel = nullptr, *TArtikelLink = nullptr,
                  *TArtikelNummer = nullptr, *TArtikelCode = nullptr, *TArtikelCodeWerte = nullptr,
                  *TArtikelGehoertZu = nullptr, *TArtikelUmsatz = nullptr,
                  *TArtikelUmsatzBook = nullptr, *TWarengruppen = nullptr, *TSuchCode = nullptr,
                  *TRabatte = nullptr, *TRabatteLookup = nullptr, *TBaugruppen = nullptr,
                  *TArtikelLose = nullptr, *TArtikelLieferanten = nullptr,
                  *TPreiseinheiten = nullptr, *TArtikelIndex = nullptr, *TPreisfindung = nullptr,
                  *TKostenstellen = nullptr, *TProduktionsStufen = nullptr,
                  *TArtikelWaehrungen = nullptr;
    // The spare cursor that the field change protocol points at the table it compares.
    vx::db::Table* TReport = nullptr;

private:
    struct OpenStep;
    void createTables();
    void closeTable(vx::db::Table* table, int position);
    void applyFolders(const vx::core::MandantVerzeichnisse& v, bool eigeneMwStSaetze);
    std::vector<OpenStep> openSteps();
    // The rows with a position in one of the closing orders, in that order.
    static std::vector<const vx::core::DatenModulRow*> rowsBy(
        int vx::core::DatenModulRow::*position);
    vx::core::MandantOrdnerDaten currentMandantRecord() const;
    std::vector<vx::db::Table*> clientTables() const;
    void installRecordRules();
    std::vector<vx::core::CheckItem> checkItems() const;
    void releaseRecordRules();
    void refreshNumberContext(bool settingsLoaded);

    QString programDir_;
    QString netDir_;
    vx::core::MandantVerzeichnisse folders_;
    std::unique_ptr<vx::db::Database> db_;
    std::unique_ptr<vx::db::LockRegistry> lockRegistry_;
    std::unique_ptr<vx::db::LockService> lockService_;
    std::vector<std::unique_ptr<vx::db::Table>> tables_;
    std::unique_ptr<vx::core::schema::CreateActions> createActions_;
    std::vector<std::unique_ptr<vx::db::DataSource>> sources_;
    std::array<vx::core::ClientModule*, size_t(vx::core::ClientModuleSlot::Count)> modules_{};
    vx::core::OpenStatus* status_ = nullptr;
    vx::core::DatenModulHooks hooks_;
    bool artikelLoseTag_ = false;
    std::vector<vx::core::SubsystemTable> subsystemTables_;
    std::vector<vx::db::Table*> subsystemObjects_;  // in the order of subsystemTables_

    std::unique_ptr<vx::core::BookingLock> bookingLock_;
    std::unique_ptr<vx::core::BelegCopyView> copyView_;
    std::unique_ptr<vx::core::NumberRanges> numberRanges_;
    std::unique_ptr<vx::core::ClientRules> clientRules_;
    std::unique_ptr<vx::core::FieldProtocol> fieldProtocol_;
    std::shared_ptr<vx::core::ProtocolSave> mandantenProtocol_;
    std::shared_ptr<vx::core::EmployeeRuleState> employeeState_;
};

// The single instance; nullptr while none exists.
TDatenModul* DatenModul();

namespace vx::core {
// The held settings of the data module DatenModul(); nullptr while no data module exists.
ClientSettings* clientSettings();
}  // namespace vx::core
