// The document list's distribution button in the program: it opens the distribution of the
// list's document and saves the new count into the document.
#include "addresses/distribution/forms/TFormBelegVerteiler.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QDate>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;

// The fixture seeds one address and document 4/77, and the test presses the list's button while a
// scripted window stands in for the user of the distribution form. The handler posts one row
// through the form's grid, and the count is then read back from TBelege. Rights, rules and window
// registration come first, because the list is created through the module registry only
// afterwards.
class BelegVerteilerImProgrammTest : public vx::test::ClientFixture {
protected:
    BelegVerteilerImProgrammTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "Verteiler=1") {
        vx::test::grantAllDocumentRights();
        rules = vx::app::installSubsystemRules(*dm);
        vx::test::registerProgramWindows();
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1000}, {"Name1", QStringLiteral("Bauer")}});
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4},
                                          {"ID", 77},
                                          {"ArtID", 4},
                                          {"AdresseID", 1000},
                                          {"Belegdatum", QDate(2026, 4, 10)}});
        // The rows came in through a helper, so the data module's tables are reread before a test
        // locates in them.
        for (Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TBelege})
            t->refresh();
    }
    ~BelegVerteilerImProgrammTest() override {
        vx::test::endProgramWindows();
        // Releasing the handle here, after the windows have ended, drops the rules while the base
        // fixture still exists.
        rules.reset();
    }

    std::shared_ptr<void> rules;
    vx::test::ScriptedWindows windows;
};

TEST_F(BelegVerteilerImProgrammTest, TheListsButtonOpensTheDocumentsDistribution) {
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    TFormBelege* list = vx::documents::formBelege();
    ASSERT_NE(list, nullptr);
    // The button works on the list's current document, so the cursor must stand on 4/77 before it
    // is triggered.
    ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 77}));
    QAction* button = list->ButtonVerteiler->defaultAction();
    ASSERT_TRUE(button->isEnabled());
    windows.onModal(QStringLiteral("TFormBelegVerteiler"), [](vx::ui::Form& f) {
        // One address goes into the distribution.
        Table& rows =
            *static_cast<vx::addresses::TFormBelegVerteiler&>(f).DBGrid->dataSource()->dataSet();
        rows.append();
        rows.fieldByName(QStringLiteral("AdresseID")).setValue(1000);
        rows.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Bauer"));
        rows.post();
        // The form ends with Cancel although a row was posted: the new count has to reach the
        // document whatever the dialog's result.
        return DialogResult::Cancel;
    });
    button->trigger();
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormBelegVerteiler")});
    // Locating again makes the check independent of where the command left the cursor.
    ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 77}));
    EXPECT_EQ(dm->TBelege->fieldByName(QStringLiteral("VerteilerAnzahl")).asInteger(), 1);
}

}  // namespace
