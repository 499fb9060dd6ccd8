#pragma once

#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/tasks/forms/TaskPanel.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <QDateTime>
#include <QDir>
#include <memory>

namespace vx::test {

// A logged-in client with the program's windows and the main window with its task desk, on a
// fixed clock.
class DeskClient : public ClientFixture {
protected:
    // `switches`: lines of the [System] section, as for the client fixture.
    explicit DeskClient(const QDateTime& now, const QByteArray& switches = {})
        : ClientFixture(ClientStage::LoggedIn, switches), clock(now), client(*dm) {
        registerProgramWindows();
        main = std::make_unique<TVelmarixMainForm>();
        main->attachDataModule(dm.get(), true);
        panel = main->findChild<shell::tasks::TaskPanel*>(QStringLiteral("PanelAufgaben"));
    }
    ~DeskClient() override {
        main.reset();
        endProgramWindows();
    }

    // A task of the logged-in employee, saved through the task view's rules.
    int task(const char* text, FieldValues more) {
        db::Table& t = *dm->TAufgaben;
        t.append();
        t.fieldByName("Beschreibung").setValue(QString::fromUtf8(text));
        t.fieldByName("MandantID").setValue(dm->Mandant.ID);
        for (const FieldValue& v : more)
            t.fieldByName(v.field).setValue(v.value);
        t.post();
        return t.fieldByName("ID").asInteger();
    }

    core::FixedClock clock;
    // The archive's folder, there before the program starts, for a client that uses it.
    const bool ablageOrdner = QDir().mkpath(program.path() + QStringLiteral("/Ablage"));
    app::ClientAssembly client;
    ScriptedWindows windows;
    std::unique_ptr<TVelmarixMainForm> main;
    shell::tasks::TaskPanel* panel = nullptr;
};

}  // namespace vx::test
