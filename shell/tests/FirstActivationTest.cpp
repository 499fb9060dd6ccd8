/*
 * Checks the order of steps at program start and the branch at which it stops. FakeStart supplies
 * the hooks for FirstActivation: flags answer the questions, and steps write their names to a log.
 * The tests set the flags, pass hooks() to FirstActivation, call activate() and compare the
 * returned ActivationEnd and the log. None means the start ran through; the other values tell what
 * ended it.
 */
#include "shell/FirstActivation.h"

#include <gtest/gtest.h>

using namespace vx::shell;

namespace {

// A fake start: flags for the checks, a log of the steps that ran.
struct FakeStart {
    // The defaults describe a start without obstacles. With init true and offered false the quick
    // set-up stays out of the way until a test changes them.
    bool installation = false, complete = true, wartung = false, version = true, init = true;
    bool offered = false, terminal = false, employee = true, client = true;
    QuickSetupResult quick = QuickSetupResult::Saved;
    QStringList log;

    // The lambdas hold this and read the flags when called, so the FakeStart must stay in place
    // for as long as the FirstActivation uses them. A flag changed later still takes effect.
    FirstActivationHooks hooks() {
        FirstActivationHooks h;
        h.datenbankInstallation = [this] { return installation; };
        h.loadExternMenu = [this] { log << "extern"; };
        h.dataModuleComplete = [this] { return complete; };
        h.checkDatabaseVersion = [this] {
            // Logged before the result is returned, so a failed check still appears in the log.
            log << "version";
            return version;
        };
        h.wartung = [this] { return wartung; };
        h.showMaintenance = [this] { log << "maintenance"; };
        h.initDone = [this] { return init; };
        h.quickSetupOffered = [this] { return offered; };
        h.runQuickSetup = [this] {
            log << "quick";
            return quick;
        };
        h.writeInit = [this] { log << "init"; };
        h.checkTables = [this] { log << "tables"; };
        h.terminal = [this] { return terminal; };
        h.runTerminal = [this] { log << "terminal"; };
        h.debugParameters = [this] { log << "debug"; };
        h.login = [this] {
            log << "login";
            return employee;
        };
        h.nachAnmeldung = [this] {
            log << "client";
            return client;
        };
        h.afterLogin = [this] { log << "notices"; };
        h.ready = [this] { log << "ready"; };
        return h;
    }
};

}  // namespace

TEST(FirstActivation, WhichBranchEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void(FakeStart&)> set;
        ActivationEnd end;
        QStringList log;
    };
    // The logs fix the order too: maintenance ends before the version check, while an incomplete
    // data module ends after it. The terminal branch leaves before debug and login.
    const std::vector<Case> cases = {
        {"all well",
         [](FakeStart&) {},
         ActivationEnd::None,
         {"extern", "version", "debug", "login", "client", "notices", "ready"}},
        {"database engine installed",
         [](FakeStart& f) { f.installation = true; },
         ActivationEnd::DatenbankInstallation,
         {}},
        {"unfinished data module",
         [](FakeStart& f) { f.complete = false; },
         ActivationEnd::DataModuleIncomplete,
         {"extern", "version"}},
        {"maintenance",
         [](FakeStart& f) { f.wartung = true; },
         ActivationEnd::Wartung,
         {"extern", "maintenance"}},
        {"version conflict",
         [](FakeStart& f) { f.version = false; },
         ActivationEnd::VersionConflict,
         {"extern", "version"}},
        {"no employee",
         [](FakeStart& f) { f.employee = false; },
         ActivationEnd::NoEmployee,
         {"extern", "version", "debug", "login"}},
        {"no client",
         [](FakeStart& f) { f.client = false; },
         ActivationEnd::ClientFailed,
         {"extern", "version", "debug", "login", "client"}},
        {"terminal",
         [](FakeStart& f) { f.terminal = true; },
         ActivationEnd::Terminal,
         {"extern", "version", "terminal"}},
        {"quick set-up ends the program",
         [](FakeStart& f) {
             // Ending in the set-up leaves init unwritten and the tables unchecked, so neither
             // entry follows quick in the log.
             f.init = false;
             f.offered = true;
             f.quick = QuickSetupResult::EndProgram;
         },
         ActivationEnd::QuickSetupEnd,
         {"extern", "version", "quick"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStart f;
        c.set(f);
        FirstActivation a(f.hooks());
        EXPECT_EQ(a.activate(), c.end);
        EXPECT_EQ(f.log, c.log);
    }
}

TEST(FirstActivation, QuickSetupResultDecidesWhetherInitIsWritten) {
    struct Case {
        const char* name;
        bool offered;
        QuickSetupResult result;
        bool init;
    };
    // Again leaves init unwritten, so the offer can return, yet this start still runs through. In
    // the last row the set-up does not run, its result goes unused and init is written.
    const std::vector<Case> cases = {
        {"saved", true, QuickSetupResult::Saved, true},
        {"not again", true, QuickSetupResult::NotAgain, true},
        {"offered again next start", true, QuickSetupResult::Again, false},
        {"not offered (two bank records)", false, QuickSetupResult::Again, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStart f;
        f.init = false;
        f.offered = c.offered;
        f.quick = c.result;
        FirstActivation a(f.hooks());
        EXPECT_EQ(a.activate(), ActivationEnd::None);
        EXPECT_EQ(f.log.contains("init"), c.init);
        EXPECT_EQ(f.log.contains("quick"), c.offered);
        EXPECT_EQ(a.quickSetupSaved(), c.offered && c.result == QuickSetupResult::Saved);
        // The client's tables are checked once, right after the set-up, or not at all.
        EXPECT_EQ(f.log.count("tables"), c.offered ? 1 : 0);
        // Without the set-up both entries are missing, and indexOf would give -1 against -1 + 1 =
        // 0, so the comparison must be skipped.
        if (c.offered) {
            EXPECT_EQ(f.log.indexOf("tables"), f.log.indexOf("quick") + 1);
        }
    }
}

TEST(FirstActivation, LaterActivationsOnlyTestTheEngineInstallation) {
    FakeStart f;
    FirstActivation a(f.hooks());
    EXPECT_EQ(a.activate(), ActivationEnd::None);
    f.log.clear();
    EXPECT_EQ(a.activate(), ActivationEnd::None);
    EXPECT_TRUE(f.log.isEmpty());
    // The start already ran through on this object, yet an installation found now still ends the
    // program.
    f.installation = true;
    EXPECT_EQ(a.activate(), ActivationEnd::DatenbankInstallation);
}
