#pragma once

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/ListRules.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QApplication>

#include <initializer_list>
#include <memory>
#include <utility>

namespace vx::test {

using FieldValues = std::initializer_list<std::pair<const char*, QVariant>>;

// A started data module with client 1 open, the list rules installed and employee 1 logged in.
class ListFixture : public ::testing::Test {
protected:
    ListFixture() {
        core::toolsGlobals().ReportDir = dir.path();
        dm = std::make_unique<TDatenModul>(dir.path());
        EXPECT_TRUE(dm->DatenModulCreate());
        openClient();
        ini = std::make_unique<TDatenModulIni>();
        rules = std::make_unique<shell::ListRules>(*dm);
        rules->install();
        login(1, true);
    }

    // Creates the client's missing tables and opens client 1.
    void openClient() {
        dm->NeuerMandant = true;
        dm->CheckTables(false);
        // Client 1 as its record describes it (the delivered database holds it).
        core::MandantOrdnerDaten m;
        m.ID = 1;
        if (dm->TMandanten->locate(QStringLiteral("ID"), {1})) {
            const auto flag = [this](const char* f) {
                return dm->TMandanten->fieldByName(QString::fromLatin1(f)).asBoolean();
            };
            m.DatenVerzeichnis =
                dm->TMandanten->fieldByName(QStringLiteral("DatenVerzeichnis")).value();
            m.EigeneDatenbank = flag("EigeneDatenbank");
            m.EigeneAdressen = flag("EigeneAdressen");
            m.EigeneArtikel = flag("EigeneArtikel");
            m.EigeneMwStSaetze = flag("EigeneMwStSaetze");
        }
        EXPECT_TRUE(dm->MandantOeffnen(m));
    }

    // Reads a settings file with these lines in [System]; the client's tables follow the new
    // switches.
    void setSystemSwitches(const QByteArray& lines) {
        dir.writeFile(QStringLiteral("Velmarix.ini"), "[System]\n" + lines + "\n");
        ASSERT_TRUE(ini->ReadIniSettings());
        openClient();
    }
    ~ListFixture() override {
        // Released forms go before the tables they show.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rules.reset();
        dm.reset();
        ini.reset();
        core::InitSettingDefaults();
        core::ClearBelegRechte();
        core::toolsGlobals().CurrentUserID = 0;
        core::toolsGlobals().ReportDir.clear();
    }

    void login(int id, bool admin, bool readOnly = false) {
        ASSERT_TRUE(dm->TBenutzer->locate(QStringLiteral("ID"), {id}));
        core::toolsGlobals().CurrentUserID = id;
        core::LoadBelegRechte(*dm->TBenutzer);
        core::BenutzerRechte().DarfBenutzerBearbeiten = admin;
        ini->NurLesen = readOnly;
    }

    // Appends a record through the table's rules.
    static void add(db::Table& t, FieldValues values) {
        t.append();
        for (const auto& [f, v] : values)
            t.fieldByName(QString::fromLatin1(f)).setValue(v);
        t.post();
    }

    TempProgramFolder dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDatenModulIni> ini;
    std::unique_ptr<TDatenModul> dm;
    std::unique_ptr<shell::ListRules> rules;
};

}  // namespace vx::test
