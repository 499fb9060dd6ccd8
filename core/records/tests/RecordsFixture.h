#pragma once

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/ClientRules.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace vx::test {

// A started data module on a fresh program folder with its first client 1 and the employees 1
// (administrator) and 5 ("Muster, Hans", no administrator).
class RecordsFixture : public ClientFixture {
protected:
    RecordsFixture() : ClientFixture(ClientStage::Started) {}
    void SetUp() override {
        core::toolsGlobals().CurrentUserID = 1;
        giveFirstClientTheDefaults();
        addEmployee(5, "Muster, Hans", false);
    }
    void TearDown() override {}

    // The first client as a start with the client rules installed makes it.
    void giveFirstClientTheDefaults() {
        db::Table t(*dm->database());
        t.setTableName(QStringLiteral("Mandanten"));
        t.open();
        ASSERT_TRUE(t.findKey({1}));
        t.edit();
        core::TMandantenNewRecord(t);
        t.post();
        dm->TMandanten->refresh();
    }
    void addEmployee(int id, const QString& name, bool admin) {
        db::Table t(*dm->database());
        t.setTableName(QStringLiteral("Benutzer"));
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("ID")).setValue(id);
        t.fieldByName(QStringLiteral("Name")).setValue(name);
        t.fieldByName(QStringLiteral("DarfBenutzerBearbeiten")).setValue(admin);
        t.post();
        dm->TBenutzerLink->refresh();
    }
    // A client record written past the module's rules.
    void addClient(int id, const QVariant& folder = {}, bool ownDatabase = true) {
        db::Table t(*dm->database());
        t.setTableName(QStringLiteral("Mandanten"));
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("ID")).setValue(id);
        t.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Firma %1").arg(id));
        t.fieldByName(QStringLiteral("DatenVerzeichnis")).setValue(folder);
        t.fieldByName(QStringLiteral("EigeneDatenbank")).setValue(ownDatabase);
        t.fieldByName(QStringLiteral("NachKommaPreis")).setValue(2);
        t.post();
        dm->TMandanten->refresh();
    }
};

}  // namespace vx::test
