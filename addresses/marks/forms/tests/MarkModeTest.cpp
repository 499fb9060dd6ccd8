/*
 * Runs the mark mode on an address list window and reads the results back from menu items, cell
 * styles and scripted message boxes. The fixture saves two addresses, builds the form and attaches
 * the mode to it; the tests then drive it through the form's actions or through SetMarkierenModus.
 * Switching the mode on provides the mark module, so tests do that before they use module() or
 * toggle marks.
 */
#include "addresses/forms/TFormAdressen.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/MarkMode.h"
#include "addresses/tests/AddressFixture.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The list window with its mark mode over two addresses; the local folder is the test's own.
class MarkModeTest : public vx::test::AddressFixture {
protected:
    MarkModeTest() {
        // The catalogue outlives the fixture, so the destructor takes the commands out by name and
        // the next test registers them afresh.
        vx::addresses::MarkMode::registerCommands(vx::ui::catalogue());
        first = saveAddress({{"Name1", QStringLiteral("Anker")}});
        second = saveAddress({{"Name1", QStringLiteral("Bogen")}});
        form = std::make_unique<TFormAdressen>();
        mode = vx::addresses::attachMarkMode(*form, *dm, false,
                                             program.root() + QStringLiteral("/lokal"));
    }
    ~MarkModeTest() override {
        // The form goes first, while the commands are still in the catalogue; left to the member's
        // own destructor it would go only after this body.
        form.reset();
        vx::ui::catalogue().removeCommand(QStringLiteral("ToolButtonMarkieren"));
        vx::ui::catalogue().removeCommand(QStringLiteral("MarkierungUmschalten"));
    }
    QAction* item(const char* name) { return form->findChild<QAction*>(QLatin1String(name)); }

    std::unique_ptr<TFormAdressen> form;
    // Handed out by attachMarkMode and not deleted here.
    vx::addresses::MarkMode* mode = nullptr;
    int first = 0, second = 0;
};

TEST_F(MarkModeTest, ToolButtonSwitchesTheModeAndItsItems) {
    EXPECT_FALSE(item("MenuMarkierungenLaden")->isVisible());
    form->ToolButtonMarkieren->defaultAction()->trigger();
    ASSERT_TRUE(mode->MarkierenModus());
    ASSERT_NE(mode->module(), nullptr);
    EXPECT_TRUE(item("MenuMarkierenModus")->isChecked());
    // The two items exclude each other: loading shows while the mode is on, the local setting
    // while it is off.
    EXPECT_FALSE(item("MenuMarkierungenLokal")->isVisible());
    EXPECT_TRUE(item("MenuMarkierungenLaden")->isVisible());
    form->ToolButtonMarkieren->defaultAction()->trigger();
    EXPECT_FALSE(mode->MarkierenModus());
    // Switching off keeps the module.
    EXPECT_NE(mode->module(), nullptr);
}

TEST_F(MarkModeTest, DoubleClickTogglesAndMarkedRowsAreRed) {
    mode->SetMarkierenModus(true);
    // The double click acts on the current record, so the cursor has to be on the second address
    // first.
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {second}));
    form->DBGridAdressenDblClick();
    EXPECT_EQ(mode->markOf(second), 1);
    EXPECT_EQ(mode->markOf(first), 0);
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {second}));
    // The grid reads its rows once it shows.
    form->show();
    QCoreApplication::processEvents();
    const int row = form->DBGridAdressen->cursorModel()->currentRow();
    ASSERT_GE(row, 0);
    // With the first flag off the mark shows in the text colour; with it on, in the background,
    // which is pale red until the second flag is set too.
    EXPECT_EQ(form->DBGridAdressen->cellStyle(row, 0, false, true).foreground, QColor(Qt::red));
    EXPECT_EQ(form->DBGridAdressen->cellStyle(row, 0, true, false).background,
              QColor(255, 153, 153));
    EXPECT_EQ(form->DBGridAdressen->cellStyle(row, 0, true, true).background, QColor(Qt::red));
    form->DBGridAdressenDblClick();
    EXPECT_EQ(mode->markOf(second), 0);
}

TEST_F(MarkModeTest, RemovingAllAsksWithTheCount) {
    mode->SetMarkierenModus(true);
    form->DBGridAdressenDblClick();
    dialogs.expect(MessageKind::Warning, QStringLiteral("Alle 1 Markierungen entfernen?"),
                   DialogResult::Yes);
    item("MenuMarkierungenEntfernen")->trigger();
    EXPECT_EQ(mode->module()->count(), 0);
    // Saving with a count of 0 ends in this notice; no file dialog is scripted for it.
    dialogs.expect(MessageKind::Information, QStringLiteral("Es sind keine Adressen markiert!"));
    item("MenuMarkierungenSpeichern")->trigger();
}

TEST_F(MarkModeTest, DeclinedMoveKeepsTheSetting) {
    // Marks in both places: the move asks, and No undoes the check mark.
    mode->SetMarkierenModus(true);
    // Switching off brings back the state in which the local item is shown, while the module
    // prepared by switching on stays.
    mode->SetMarkierenModus(false);
    // A second module on the local folder prepares a table at the destination, so the move finds
    // something there and has to ask.
    vx::addresses::TDatenModulMark lokal(*dm, true, program.root() + QStringLiteral("/lokal"));
    lokal.PrepareMarkTable();
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Im Zielverzeichnis befinden sich")),
                        DialogResult::No);
    item("MenuMarkierungenLokal")->trigger();
    EXPECT_FALSE(mode->MarkierungenLokal());
    EXPECT_FALSE(item("MenuMarkierungenLokal")->isChecked());
}

TEST_F(MarkModeTest, AClientSwitchLetsGoOfTheMarks) {
    mode->SetMarkierenModus(true);
    ASSERT_NE(mode->module(), nullptr);
    openClient(1);
    EXPECT_EQ(mode->module(), nullptr);
    EXPECT_FALSE(mode->MarkierenModus());
    EXPECT_TRUE(item("MenuMarkierungenLokal")->isVisible());
    // markOf still answers without a module, with 0.
    EXPECT_EQ(mode->markOf(first), 0);
    // The next switch-on prepares them for the client now open.
    mode->SetMarkierenModus(true);
    ASSERT_NE(mode->module(), nullptr);
    EXPECT_TRUE(mode->module()->TMark().isOpen());
}

TEST_F(MarkModeTest, AMoveTellsTheWorkstationItsSetting) {
    std::vector<bool> told;
    mode->setLokalGeaendert([&told](bool lokal) { told.push_back(lokal); });
    // The mode was not on in this test and no box is scripted, so both moves have to go through
    // without a question.
    item("MenuMarkierungenLokal")->trigger();
    EXPECT_TRUE(mode->MarkierungenLokal());
    item("MenuMarkierungenLokal")->trigger();
    EXPECT_FALSE(mode->MarkierungenLokal());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

}  // namespace
