// The projects window of the program: the general projects from the lists' menu, each set done
// and reactivated between the two views, dates moved with "+" and "-", and a project taken
// for the document editor's project button.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/FirstStart.h"
#include "calendar/projects/forms/TFormProjekte.h"
#include "core/employees/PasswordHash.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QToolButton>

namespace {

using vx::calendar::projects::TFormProjekte;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The program started to its main window, as after a first start.
class ProjekteImProgrammTest : public ::testing::Test {
protected:
    ProjekteImProgrammTest() {
        vx::core::setFastPasswordHashing(true);
        vx::test::answerFirstStartWindows(windows, [this] { return program->dataModule(); });
        vx::test::expectFirstStartBoxes(dialogs);
    }
    ~ProjekteImProgrammTest() override {
        program.reset();
        vx::app::registerSubsystems(vx::ui::catalogue());
        vx::core::toolsGlobals() = {};
    }
    void start() {
        ASSERT_NO_FATAL_FAILURE(vx::test::startToMainWindow(program));
        dialogs.verifyAllUsed();
    }
    static int rows(Table& t) {
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            ++n;
        return n;
    }

    vx::test::TempProgramFolder folder;
    vx::test::ScriptedWindows windows;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<vx::app::ProgramAssembly> program;
};

TEST_F(ProjekteImProgrammTest, AProjectIsDoneReactivatedAndItsDateMoved) {
    ASSERT_NO_FATAL_FAILURE(start());
    QString titel;
    int lfd = -1, adresse = 0, aktivNachErledigt = -1, erledigt = -1, nachReaktivieren = -1;
    QDate datum;
    windows.onModal(QStringLiteral("TFormProjekte"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormProjekte&>(f);
        titel = w.windowTitle();
        EXPECT_EQ(w.helpCode(), 9540);
        EXPECT_FALSE(w.takeMode());
        Table& t = *w.table();
        t.append();
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Halle 3"));
        t.post();
        lfd = t.fieldByName("LfdNummer").asInteger();
        adresse = t.fieldByName("AdresseID").asInteger();
        // "+" three times, after the date typed.
        t.edit();
        w.EditDatum->setFocus();
        w.EditDatum->clear();
        vx::test::type(w.EditDatum, QStringLiteral("15.05.2025+++"));
        t.post();
        datum = t.fieldByName("Datum").asDate();
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Projekt erledigt?"),
                       DialogResult::Yes);
        w.ButtonSetStatus->click();
        aktivNachErledigt = rows(t);
        w.ButtonErledigt->click();
        erledigt = rows(t);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Projekt reaktivieren?"),
                       DialogResult::Yes);
        w.ButtonSetStatus->click();
        nachReaktivieren = rows(t);
        return DialogResult::Cancel;
    });
    const auto* command = vx::ui::catalogue().command(QStringLiteral("AllgemeineProjekte1"));
    ASSERT_TRUE(command);
    command->action(nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(titel, QStringLiteral("Allgemeine Projekte"));
    EXPECT_EQ(lfd, 1);
    EXPECT_EQ(adresse, -1);
    EXPECT_EQ(datum, QDate(2025, 5, 18));
    EXPECT_EQ(aktivNachErledigt, 0);
    EXPECT_EQ(erledigt, 1);
    EXPECT_EQ(nachReaktivieren, 0);
}

// The editor's choice: in take mode the project the list stands on comes back.
TEST_F(ProjekteImProgrammTest, TheEditorsChoiceTakesTheCurrentProject) {
    ASSERT_NO_FATAL_FAILURE(start());
    int genommen = 0;
    windows.onModal(QStringLiteral("TFormProjekte"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormProjekte&>(f);
        EXPECT_TRUE(w.takeMode());
        Table& t = *w.table();
        t.append();
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Umbau"));
        t.post();
        genommen = t.fieldByName("ID").asInteger();
        w.take();
        return w.modalResult();
    });
    const std::optional<QString> id =
        vx::ui::catalogue().pick(QStringLiteral("ProjektWaehlen"),
                                 {nullptr,
                                  true,
                                  {{QStringLiteral("adresse"), -1},
                                   {QStringLiteral("titel"), QStringLiteral("Allgemeine Projekte")},
                                   {QStringLiteral("trenner"), true}}});
    ASSERT_TRUE(id);
    EXPECT_GT(genommen, 0);
    EXPECT_EQ(id->toInt(), genommen);
}

}  // namespace
