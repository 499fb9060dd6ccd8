#pragma once

#include "core/datamodule/MandantFolders.h"
#include "core/settings/UserSettings.h"

#include <QString>
#include <functional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shell {

// The folders and own-data flags of the client the clients table stands on.
core::MandantOrdnerDaten mandantOrdner(db::Table& mandanten);

// Menu rules that follow the logged-in employee.
struct SessionRights {
    bool DarfBenutzerBearbeiten = false;
    bool DarfMandantWechseln = false;
    bool Buchhaltung = false;
    bool ModulFormulare = false;
    bool Administrator = false;  // employee 1
    bool ERFreigabe = false;
    bool ERWiedervorlage = false;
};

// What the session needs of windows and of subsystems built later; an empty hook is "not
// present".
struct SessionHooks {
    // The login dialog; true when it accepted an employee (the employee table stands on him).
    std::function<bool(db::Table& benutzer)> loginDialog;
    // The password change of the employee the table stands on; true when one was set.
    std::function<bool(db::Table& benutzer)> passwordChange;
    // Loads the active client's settings; false ends the program.
    std::function<bool()> setEinstellungen;
    // The clients list and the employee list in global mode.
    std::function<void()> clientList;
    std::function<void()> employeeList;
    std::function<void(bool)> enableSessionControls;
    std::function<void(const QString&)> showEmployeeName;
    std::function<void(const SessionRights&)> applyRights;
    // The client selector follows the clients table.
    std::function<void()> showCurrentMandant;
    // Frees what follows the client (stock, processes, calculation modules).
    std::function<void()> freeClientModules;
    // Opens what follows the client again once its tables are open.
    std::function<void()> openClientModules;
    std::function<void()> clearExternMenu;
    // The greeting on the employee's own birthday, once his options are read.
    std::function<void()> birthdayGreeting;
    // Login notices after a change of employee.
    std::function<void()> loginNotices;
    // The Import menu follows whether the client keeps web-shop orders to import.
    std::function<void(bool)> showImportMenu;
    // Completes an interrupted stock-taking booking of the active client; true when done.
    std::function<bool()> bookInventur;
    // Colours the main windows' top panels with the active client's colour (false: the button
    // face).
    std::function<void(bool farbig)> setMandantFarbe;
    // The checks a client gets once it is chosen and ready (the daily deadline check).
    std::function<void()> clientChosen;
};

// Options of the logged-in employee's record that the document editor reads.
struct BenutzerOptionen {
    bool ErsteBelegPos = false;
    bool BelegArtikelPreis = false;
    bool MemoQuickLink = false;
};

// Login, after-login set-up, client switch, logout and change of employee over the central
// data module's employee and client tables.
class Session {
public:
    // What it was given, for the program's check of empty ports.
    const SessionHooks& hooks() const { return h_; }
    // SettingsFailed ends the program: the settings did not load, or the client's last
    // stock-taking booking was not completed.
    enum class Switch { NoClient, Unchanged, Switched, OpenFailed, SettingsFailed };

    Session(TDatenModul& dm, SessionHooks hooks);

    bool Angemeldet() const { return angemeldet_; }
    // The first activation: the employee whose EDVName is `loginName` logs in without the
    // dialog when he may; otherwise Login. An empty name logs nobody in automatically.
    bool ersteAnmeldung(const QString& loginName);
    bool Login();
    bool CheckPasswortGesetzt();
    // False when the program cannot go on (the client's tables or settings failed at the first
    // client of the run).
    bool NachAnmeldung(bool vollstaendig);
    Switch Mandantenwechsel();
    // The client selector chose `id`.
    Switch mandantGewaehlt(int id);
    void SaveUserDaten();
    // Logout and login of the next employee; false when nobody logged in (the program ends).
    bool Abmelden();
    // The menu commands around employees and clients; false when the program must end.
    bool Benutzer1Click();
    bool Mandanten1Click();

    // Writers of the employee's remembered positions; each answers whether it stored anything
    // (only windows that were shown do).
    using UserDataStage = std::function<bool(db::Table& benutzer)>;
    void addUserDataStage(UserDataStage stage) { stages_.push_back(std::move(stage)); }

    // The employee's start client (his MandantID, or the active client at login).
    int startMandant() const { return startMandant_; }
    bool clientActive() const { return clientActive_; }

    // The employee's options of his user file: read after login, written back with his data.
    core::UserOptionen& optionen() { return optionen_; }
    const BenutzerOptionen& benutzerOptionen() const { return benutzerOptionen_; }

private:
    bool locateEmployee(int id);
    // The panels follow the logged-in employee's colour setting for the active client.
    void mandantFarbeSetzen();
    bool inventurNachholen();
    bool locateClient(int id);
    int activeClient() const;

    TDatenModul& dm_;
    SessionHooks h_;
    std::vector<UserDataStage> stages_;
    core::UserOptionen optionen_;
    BenutzerOptionen benutzerOptionen_;
    bool angemeldet_ = false;
    bool clientActive_ = false;
    int startMandant_ = -1;
};

}  // namespace vx::shell
