#pragma once

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TableRecords.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/client/ClientStateGuard.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <memory>

namespace vx::test {

// How far a ClientFixture gets before the test runs.
enum class ClientStage {
    Started,     // the settings module and the data module started on a fresh program folder
    ClientOpen,  // and client 1 (which a new database holds) open, its missing tables created
    LoggedIn,    // and employee 1 (the administrator a new database holds) logged in
};

// The program as the start leaves it, for tests of everything that works on the data module:
// a fresh program folder with its settings file, the settings module, the started data module
// with its record rules, and (by stage) client 1 open and employee 1 logged in. Prompts go to
// `dialogs`; every process-wide value comes back at the end.
class ClientFixture : public ::testing::Test {
protected:
    // `systemSwitches`: lines of the [System] section written before the settings module reads
    // its file.
    explicit ClientFixture(ClientStage stage = ClientStage::LoggedIn,
                           const QByteArray& systemSwitches = {});
    ~ClientFixture() override;

    // Creates the missing tables of client `id` and makes it the active client, with the data
    // folder and every own-folder flag its record names.
    void openClient(int id = 1);
    // Logs `id` in as the main window does: current employee and his rights; `admin` and
    // `readOnly` override the administrator right and the read-only state.
    void login(int id, bool admin = true, bool readOnly = false);
    // Writes these [System] lines as the settings file and reads it; the active client's tables
    // follow the new switches.
    void setSystemSwitches(const QByteArray& lines);

    // Rows of the table `like` shows whose `field` is `value`, read through a cursor of its own.
    int rowsOf(const db::Table& like, const char* field, const QVariant& value);
    // Appends a record through the table's rules (see TableRecords.h).
    static void add(db::Table& table, FieldValues values) { test::add(table, values); }

    db::Table& mandanten() { return *dm->TMandanten; }

    ClientStateGuard guard;  // first member: restores after everything else has gone
    TempProgramFolder program;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDatenModulIni> ini;
    std::unique_ptr<TDatenModul> dm;
};

}  // namespace vx::test
