#pragma once

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <memory>

namespace vx::test {

// A started data module with client 1 open and employee 1 logged in.
class EinstellungenFixture : public ::testing::Test {
protected:
    EinstellungenFixture() {
        core::InitSettingDefaults();
        core::toolsGlobals().ReportDir = dir.path();
        ini = std::make_unique<TDatenModulIni>();
        dm = std::make_unique<TDatenModul>(dir.path());
        EXPECT_TRUE(dm->DatenModulCreate());
        core::MandantOrdnerDaten m;
        m.ID = 1;
        dm->NeuerMandant = true;
        dm->CheckTables(m, false);
        EXPECT_TRUE(dm->MandantOeffnen(m));
        dm->Mandant.ID = 1;
        core::toolsGlobals().CurrentUserID = 1;
        if (!dm->TMandantNummern->isOpen())
            dm->TMandantNummern->open();
        EXPECT_TRUE(dm->TMandanten->locate(QStringLiteral("ID"), {1}));
    }
    ~EinstellungenFixture() override {
        QApplication::processEvents();
        dm.reset();
        core::toolsGlobals().CurrentUserID = 0;
        core::toolsGlobals().ReportDir.clear();
    }

    db::Table& mandanten() { return *dm->TMandanten; }
    db::Table& nummern() { return *dm->TMandantNummern; }

    TempProgramFolder dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDatenModulIni> ini;
    std::unique_ptr<TDatenModul> dm;
};

}  // namespace vx::test
