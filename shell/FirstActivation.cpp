/*
 * Walks the installed hooks in a fixed order and turns the first step that stops the start into
 * the ActivationEnd the caller acts on. activate() guards the one-time work; firstRun() puts data
 * module, maintenance and version check before the quick set-up, and the terminal before the
 * login.
 */
#include "shell/FirstActivation.h"

namespace vx::shell {

namespace {

// The call site decides what an empty hook counts as: an empty version check passes, an empty
// login ends the run with NoEmployee.
bool holds(const std::function<bool()>& f, bool whenMissing) {
    return f ? f() : whenMissing;
}

void call(const std::function<void()>& f) {
    if (f)
        f();
}

}  // namespace

ActivationEnd FirstActivation::activate() {
    if (holds(h_.datenbankInstallation, false))
        return ActivationEnd::DatenbankInstallation;
    if (done_)
        return ActivationEnd::None;
    // Set before the work, so an activation that arrives while a dialog of firstRun() is open gets
    // None instead of a second run.
    done_ = true;
    return firstRun();
}

ActivationEnd FirstActivation::firstRun() {
    call(h_.loadExternMenu);
    if (!holds(h_.dataModuleComplete, true)) {
        // Called only for its report; the run ends here whatever it answers.
        holds(h_.checkDatabaseVersion, true);
        return ActivationEnd::DataModuleIncomplete;
    }
    if (holds(h_.wartung, false)) {
        call(h_.showMaintenance);
        return ActivationEnd::Wartung;
    }
    if (!holds(h_.checkDatabaseVersion, true))
        return ActivationEnd::VersionConflict;

    if (!holds(h_.initDone, true)) {
        bool writeInit = true;
        if (holds(h_.quickSetupOffered, false) && h_.runQuickSetup) {
            const QuickSetupResult result = h_.runQuickSetup();
            if (result == QuickSetupResult::EndProgram)
                return ActivationEnd::QuickSetupEnd;
            // What the set-up wrote may name folders whose tables are still missing.
            call(h_.checkTables);
            // After Open or Again Init stays unwritten, so the set-up can be offered again at a
            // later start. Saved, NotAgain and a run without the dialog write it.
            switch (result) {
                case QuickSetupResult::Open:
                case QuickSetupResult::Again:
                    writeInit = false;
                    break;
                case QuickSetupResult::Saved:
                    quickSaved_ = true;
                    break;
                default:
                    break;
            }
        }
        if (writeInit)
            call(h_.writeInit);
    }

    if (holds(h_.terminal, false)) {
        call(h_.runTerminal);
        return ActivationEnd::Terminal;
    }
    call(h_.debugParameters);
    if (!holds(h_.login, false))
        return ActivationEnd::NoEmployee;
    if (!holds(h_.nachAnmeldung, true))
        return ActivationEnd::ClientFailed;
    call(h_.afterLogin);
    call(h_.ready);
    return ActivationEnd::None;
}

}  // namespace vx::shell
