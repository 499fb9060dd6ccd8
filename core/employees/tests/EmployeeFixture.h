/*
 * Sets up a temporary employee database for each test, with the rules active on one cursor and a
 * second one that bypasses them. Tests usually prepare records with addRaw, choose the acting
 * employee with login, change data through `benutzer` and read the outcome with stored. The
 * current employee and his rights are global, so the destructor resets them.
 */
#pragma once

#include "core/employees/EmployeeRights.h"
#include "core/employees/EmployeeRules.h"
#include "core/employees/PasswordHash.h"
#include "core/protocol/FieldProtocol.h"
#include "core/schema/Catalogue.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TableRecords.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace vx::test {

// A program folder with the employee and protocol tables, the settings module (protocol on),
// the employee rules installed on TBenutzer and a raw cursor that writes past the rules.
class EmployeeFixture : public ::testing::Test {
protected:
    EmployeeFixture() : db(dir.path()) {
        core::setFastPasswordHashing(true);
        core::InitSettingDefaults();
        ini = std::make_unique<TDatenModulIni>();
        ini->System.Protokoll = true;
        core::toolsGlobals().ReportDir = dir.path();
        // The tables must exist before the cursors below open them.
        for (const char* name : {"Benutzer", "ExtraFelder"}) {
            const auto* e = core::schema::Catalogue::instance().byTable(QString::fromLatin1(name));
            db.createTable(dir.path(), e->definition(0));
        }
        benutzer = open("Benutzer", "TBenutzer");
        link = open("Benutzer", "TBenutzerLink");
        extra = open("ExtraFelder", "TExtraFelderLink");
        raw = open("Benutzer", "Raw");
        protocol = std::make_unique<core::FieldProtocol>(*extra);
        // Hooks not set here take their defaults: every edit is stamped, amounts have two
        // decimals, and the phone index and birthday list are not called.
        core::EmployeeRuleHooks hooks;
        hooks.link = link.get();
        hooks.protocol = protocol.get();
        // Reads the member at each call, so a test can set nextNumber after construction; until
        // then no number is given out.
        hooks.nextEmployeeNumber = [this]() { return nextNumber; };
        state = core::installEmployeeRules(*benutzer, hooks);
    }
    ~EmployeeFixture() override {
        // These values are shared by the whole process; left in place, they would log the next
        // test in as this one's employee.
        core::toolsGlobals().CurrentUserID = 0;
        core::toolsGlobals().ReportDir.clear();
        core::ClearBelegRechte();
    }

    std::unique_ptr<db::Table> open(const char* name, const char* object) {
        auto t = std::make_unique<db::Table>(db, QString::fromLatin1(object));
        t->setFolder(dir.path());
        t->setTableName(QString::fromLatin1(name));
        t->open();
        return t;
    }

    // Writes an employee past the rules.
    void addRaw(int id, const QString& kennung, FieldValues values = {}) {
        raw->append();
        raw->fieldByName("ID").setValue(id);
        raw->fieldByName("Kennung").setValue(kennung);
        raw->fieldByName("Name").setValue(QStringLiteral("Name %1").arg(id));
        raw->fieldByName("Aktiv").setValue(true);
        // Applied last, so `values` can override the defaults above, for example {"Aktiv", false}
        // for an inactive employee.
        for (const auto& [f, v] : values)
            raw->fieldByName(QString::fromLatin1(f)).setValue(v);
        raw->post();
    }

    // Opens a cursor of its own, so the answer comes from the table and not from unsaved edits in
    // `benutzer`, and no other cursor moves. An unknown ID gives an invalid QVariant.
    QVariant stored(int id, const char* fieldName) {
        db::Table t(db);
        t.setFolder(dir.path());
        t.setTableName("Benutzer");
        t.open();
        return t.locate("ID", {id}) ? t.fieldByName(QString::fromLatin1(fieldName)).value()
                                    : QVariant();
    }

    // Logs `id` in as the main window does: current employee and his rights.
    void login(int id) {
        // A failed assertion leaves only this function, before the current employee changes. On
        // success `benutzer` stays on the record, from which LoadBelegRechte copies the rights.
        ASSERT_TRUE(benutzer->locate("ID", {id}));
        core::toolsGlobals().CurrentUserID = id;
        core::LoadBelegRechte(*benutzer);
    }

    // Declared before `db`, which is constructed from its path. Members are destroyed in reverse
    // order, so the cursors go before the database and the folder goes last.
    TempProgramFolder dir;
    ScriptedDialogs dialogs;
    db::Database db;
    std::unique_ptr<TDatenModulIni> ini;
    std::unique_ptr<db::Table> benutzer, link, extra, raw;
    std::unique_ptr<core::FieldProtocol> protocol;
    std::shared_ptr<core::EmployeeRuleState> state;
    std::optional<int> nextNumber;
};

}  // namespace vx::test
