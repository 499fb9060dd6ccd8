/*
 * Exercises the life of optional modules on a real data module in a temporary program folder. A
 * test first creates the tables it wants, or leaves them out, and then asks CheckDM for a kind;
 * the answer, the message boxes and the object returned by module() show whether the module was
 * made, reused, closed or refused. The modules work on the data module they were built with, so
 * they have to go before it.
 */
#include "core/datamodule/OptionalModules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>

using namespace vx::core;
using vx::ui::MessageKind;

namespace {

class OptionalModulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolsGlobals().ReportDir = program.path();
        dm = std::make_unique<TDatenModul>(program.path());
        ASSERT_TRUE(dm->DatenModulCreate());
        MandantOrdnerDaten m;
        m.ID = 1;
        // Gives the data module the folders of client 1, from which create() later takes the
        // places for its tables.
        dm->SetMandantVerzeichnisse(m);
    }
    void TearDown() override {
        // OptionalModules was built on *dm, so it is released first; the global report folder is
        // cleared last because it outlives the fixture.
        modules.reset();
        dm.reset();
        toolsGlobals().ReportDir.clear();
    }
    void create(const std::vector<CheckItem>& items) {
        // The answer starts at yes to all, so the creation does not depend on a choice made for
        // each table.
        int answer = AnswerYesToAll;
        createMissingTables(*dm->database(), items, dm->tableFolders(), schemaSwitches(), answer);
    }

    vx::test::TempProgramFolder program;
    std::unique_ptr<TDatenModul> dm;
    std::unique_ptr<OptionalModules> modules;
};

TEST_F(OptionalModulesTest, CheckOpensOnceAndFreeCloses) {
    create({{QStringLiteral("LagerOrte")}, {QStringLiteral("Lager")}});
    modules = std::make_unique<OptionalModules>(*dm);
    ASSERT_TRUE(modules->CheckDM(OptionalModule::Lager));
    TDatenModulOptional* first = modules->module(OptionalModule::Lager);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->tablesOpen());
    // A second check must reuse the module: the same address afterwards shows that it was not made
    // anew.
    EXPECT_TRUE(modules->CheckDM(OptionalModule::Lager));
    EXPECT_EQ(modules->module(OptionalModule::Lager), first);
    modules->FreeForClientSwitch();
    EXPECT_EQ(modules->module(OptionalModule::Lager), nullptr);
}

TEST_F(OptionalModulesTest, MissingTablesAreToldAndTheModuleIsNotUsable) {
    modules = std::make_unique<OptionalModules>(*dm);
    vx::test::ScriptedDialogs dialogs;
    // Each expectation is queued before the call that raises the box. No table was created here,
    // so both kinds fail, each with its own text.
    dialogs.expectMatch(
        MessageKind::Error,
        QRegularExpression(QStringLiteral("Die Tabellen für die Vorgänge existieren nicht!")));
    EXPECT_FALSE(modules->CheckDM(OptionalModule::Vorgang));
    // A failed first open does not count as usable the next time either.
    dialogs.expectMatch(
        MessageKind::Error,
        QRegularExpression(QStringLiteral("^Tabelle 'LagerOrte' nicht gefunden!$")));
    EXPECT_FALSE(modules->CheckDM(OptionalModule::Lager));
    dialogs.expectMatch(
        MessageKind::Error,
        QRegularExpression(QStringLiteral("^Tabelle 'LagerOrte' nicht gefunden!$")));
    EXPECT_FALSE(modules->CheckDM(OptionalModule::Lager));
}

TEST_F(OptionalModulesTest, CarrierModuleClosesWithoutBeingFreedAndReopens) {
    QDir().mkpath(program.filePath(QStringLiteral("DPD")));
    create({{QStringLiteral("DPDMandanten")}, {QStringLiteral("DPDPakete")}});
    modules = std::make_unique<OptionalModules>(*dm);
    ASSERT_TRUE(modules->CheckDM(OptionalModule::DPD, true));
    TDatenModulOptional* m = modules->module(OptionalModule::DPD);
    // With false the call closes the tables but still answers true. The object stays alive, which
    // is why m can be used again after the reopening.
    EXPECT_TRUE(modules->CheckDM(OptionalModule::DPD, false));
    EXPECT_EQ(modules->module(OptionalModule::DPD), m);
    EXPECT_FALSE(m->tablesOpen());
    EXPECT_TRUE(modules->CheckDM(OptionalModule::DPD, true));
    EXPECT_TRUE(m->tablesOpen());
}

}  // namespace

namespace {

// The shipping modules name themselves after the message of a failed creation; the presets
// answer true even then, and say honestly that their tables are not open.
TEST_F(OptionalModulesTest, ShippingNamesItsModuleAndThePresetsAlwaysAnswerTrue) {
    modules = std::make_unique<OptionalModules>(*dm);
    vx::test::ScriptedDialogs dialogs;
    // The message runs over several lines, so the dot has to match line breaks for the pattern to
    // reach from the first words to the module name at the end.
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("Versand.*DatenModulVersand$"),
                                           QRegularExpression::DotMatchesEverythingOption));
    EXPECT_FALSE(modules->CheckDM(OptionalModule::Versand));
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Tabelle 'Vorgaben' nicht gefunden!$")));
    // True does not mean usable for this kind; a caller has to ask tablesOpen() as well.
    EXPECT_TRUE(modules->CheckDM(OptionalModule::Vorgabe));
    dialogs.verifyAllUsed();
    ASSERT_NE(modules->module(OptionalModule::Vorgabe), nullptr);
    EXPECT_FALSE(modules->module(OptionalModule::Vorgabe)->tablesOpen());
}

// A subsystem's own module for a kind is made instead of the plain frame.
TEST_F(OptionalModulesTest, ARegisteredModuleIsMadeForItsKind) {
    class Shipping : public TDatenModulOptional {
    public:
        Shipping(TDatenModul& dm, int& opened)
            : TDatenModulOptional(dm, OptionalModule::Versand), opened_(opened) {}
        // Counts the call and opens nothing, so the test needs no shipping tables.
        void OpenTables() override { ++opened_; }

    private:
        int& opened_;
    };
    int opened = 0;
    modules = std::make_unique<OptionalModules>(*dm);
    modules->registerModule(OptionalModule::Versand, [&opened](TDatenModul& d) {
        return std::make_unique<Shipping>(d, opened);
    });
    // The answer is not checked; what matters is that the registered factory was used and
    // OpenTables ran exactly once.
    modules->CheckDM(OptionalModule::Versand);
    EXPECT_EQ(opened, 1);
    EXPECT_NE(dynamic_cast<Shipping*>(modules->module(OptionalModule::Versand)), nullptr);
}

}  // namespace
