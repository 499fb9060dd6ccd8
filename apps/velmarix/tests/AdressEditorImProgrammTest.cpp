// The program's address editor as the list opens it: its quick-search key outside editing.
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdresse.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;

constexpr int kEditorErste = 1000, kEditorZweite = 1001;

class AdressEditorImProgrammTest : public vx::test::ClientFixture {
protected:
    AdressEditorImProgrammTest() {
        rules = vx::app::installSubsystemRules(*dm);
        vx::test::registerProgramWindows();
        for (int a : {kEditorErste, kEditorZweite})
            addPlain(*dm->TAdressen, {{"ID", a}, {"Name1", QStringLiteral("Firma %1").arg(a)}});
        for (Table* t : {dm->TAdressen, dm->TAdressenLink})
            t->refresh();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
        ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kEditorErste}));
    }
    ~AdressEditorImProgrammTest() override {
        vx::test::endProgramWindows();
        rules.reset();
    }
    int current() { return dm->TAdressen->fieldByName(QStringLiteral("ID")).asInteger(); }
    // Opens the editor from the list and presses `key` in it; whether it was still open after.
    bool pressInEditor(int key) {
        bool open = false;
        windows.onModal(QStringLiteral("TFormAdresse"), [&](vx::ui::Form& f) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
            f.previewKeyDown(e);
            open = f.modalResult() == DialogResult::None;
            return DialogResult::Cancel;
        });
        list->ButtonAdresse->click();
        return open;
    }

    std::shared_ptr<void> rules;
    TFormAdressen* list = nullptr;
    vx::test::ScriptedWindows windows;
};

// F5 outside editing runs the list's quick search: a number moves the editor to that address
// and leaves it open; a record's key jumps there and closes the editor.
TEST_F(AdressEditorImProgrammTest, F5OutsideEditingRunsTheListsQuickSearch) {
    windows.onModal(QStringLiteral("TDlgSchnellsuche"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgSchnellsuche&>(f);
        dlg.SearchRow = 1;  // "Adress-Nummer"
        dlg.SearchText = QString::number(kEditorZweite);
        return DialogResult::Ok;
    });
    EXPECT_TRUE(pressInEditor(Qt::Key_F5));
    EXPECT_EQ(current(), kEditorZweite);
    EXPECT_EQ(windows.shown(), (QStringList{"TFormAdresse", "TDlgSchnellsuche"}));

    windows.onModal(QStringLiteral("TDlgSchnellsuche"), [](vx::ui::Form&) {
        vx::shell::scanResult().ScanKind = 10;
        vx::shell::scanResult().ScanText = QString::number(kEditorErste);
        return TDlgSchnellsuche::kRecordKey;
    });
    // The main window's jump request, which the list fills.
    vx::shell::GotoZiel ziel;
    vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel);
    EXPECT_FALSE(pressInEditor(Qt::Key_F5));
    vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr);
    EXPECT_EQ(current(), kEditorErste);
}

// Without article-text identifiers in the settings or print options in their list the choosers
// say so instead of opening empty; the print options' list opens for entering them.
TEST_F(AdressEditorImProgrammTest, EmptyDocumentOptionsAreReported) {
    // Made with the data module's lists, as the program's wiring makes it.
    ASSERT_NE(EingabeListenFormErzeugen(), nullptr);
    const auto freigeben = qScopeGuard([] { EingabeListenFormFreigeben(); });
    windows.onModal(QStringLiteral("TFormEingabeListen"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    windows.onModal(QStringLiteral("TFormAdresse"), [&](vx::ui::Form& f) {
        auto& editor = static_cast<TFormAdresse&>(f);
        dialogs.expect(vx::ui::MessageKind::Error,
                       QStringLiteral("Es wurden keine optionalen Artikeltextkennungen in der "
                                      "Velmarix.ini definiert!"));
        editor.ButtonBelegArtikelText->click();
        dialogs.expect(vx::ui::MessageKind::Information,
                       QStringLiteral("Es wurden noch keine Druckoptionen definiert!"));
        editor.ButtonDruckOptionen->click();
        return DialogResult::Cancel;
    });
    list->ButtonAdresse->click();
    EXPECT_EQ(windows.shown(), (QStringList{"TFormAdresse", "TFormEingabeListen"}));
}

}  // namespace
