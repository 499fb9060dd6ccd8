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
        dm->SetMandantVerzeichnisse(m);
    }
    void TearDown() override {
        modules.reset();
        dm.reset();
        toolsGlobals().ReportDir.clear();
    }
    void create(const std::vector<CheckItem>& items) {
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
    EXPECT_TRUE(modules->CheckDM(OptionalModule::Lager));
    EXPECT_EQ(modules->module(OptionalModule::Lager), first);
    modules->FreeForClientSwitch();
    EXPECT_EQ(modules->module(OptionalModule::Lager), nullptr);
}

TEST_F(OptionalModulesTest, MissingTablesAreToldAndTheModuleIsNotUsable) {
    modules = std::make_unique<OptionalModules>(*dm);
    vx::test::ScriptedDialogs dialogs;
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
    EXPECT_TRUE(modules->CheckDM(OptionalModule::DPD, false));
    EXPECT_EQ(modules->module(OptionalModule::DPD), m);
    EXPECT_FALSE(m->tablesOpen());
    EXPECT_TRUE(modules->CheckDM(OptionalModule::DPD, true));
    EXPECT_TRUE(m->tablesOpen());
}

}  // namespace
