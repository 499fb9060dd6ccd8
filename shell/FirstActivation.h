#pragma once

#include <functional>

namespace vx::shell {

// Outcome of the quick set-up dialog (its Ergebnis).
enum class QuickSetupResult { Open = -1, Saved = 0, NotAgain = 1, Again = 2, EndProgram = 3 };

// The steps of the main window's first activation, each a hook so that the window installs the
// real ones and tests fake each branch. An empty hook counts as "nothing to do" (a check that
// passes, a dialog that is not there).
struct FirstActivationHooks {
    // Checked at every activation: the database engine was missing at the first start.
    std::function<bool()> datenbankInstallation;
    std::function<void()> loadExternMenu;
    // The central data module finished its creation.
    std::function<bool()> dataModuleComplete;
    // The version check (it reports the conflict itself).
    std::function<bool()> checkDatabaseVersion;
    std::function<bool()> wartung;
    // The self-closing maintenance message.
    std::function<void()> showMaintenance;
    std::function<bool()> initDone;  // System.Init
    // Exactly one client and at most one client bank record.
    std::function<bool()> quickSetupOffered;
    std::function<QuickSetupResult()> runQuickSetup;
    // Writes Init into the settings file and the held value.
    std::function<void()> writeInit;
    // The table check of the client after the quick set-up (its tables stay closed).
    std::function<void()> checkTables;
    std::function<bool()> terminal;
    // The terminal shell: switches to its client and runs it; it ends the program either way.
    std::function<void()> runTerminal;
    std::function<void()> debugParameters;
    // The automatic login, else the login dialog; true when somebody is logged in.
    std::function<bool()> login;
    // The set-up after the login that ends with the client switch; false when the program
    // cannot go on (client tables or settings could not be loaded).
    std::function<bool()> nachAnmeldung;
    // The debug messages and the login notices once the client's tables are open.
    std::function<void()> afterLogin;
    // HauptfensterBereit and the refreshed task table.
    std::function<void()> ready;
};

// Why the first activation ended the program.
enum class ActivationEnd {
    None,  // the main window runs on
    DatenbankInstallation,
    DataModuleIncomplete,
    Wartung,
    VersionConflict,
    QuickSetupEnd,
    Terminal,
    NoEmployee,
    ClientFailed
};

// Runs on every activation of the main window; the work runs only the first time (`done` is
// set on the way). The caller closes the window when the answer is not None.
class FirstActivation {
public:
    // What it was given, for the program's check of empty ports.
    const FirstActivationHooks& hooks() const { return h_; }
    explicit FirstActivation(FirstActivationHooks hooks) : h_(std::move(hooks)) {}

    ActivationEnd activate();
    bool done() const { return done_; }
    // True once the quick set-up ran and saved in this run (for the currency fix after it).
    bool quickSetupSaved() const { return quickSaved_; }

private:
    ActivationEnd firstRun();

    FirstActivationHooks h_;
    bool done_ = false;
    bool quickSaved_ = false;
};

}  // namespace vx::shell
