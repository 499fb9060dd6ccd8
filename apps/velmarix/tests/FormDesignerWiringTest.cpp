// The designer's services as the program fills them: text modules from the program's store,
// exchange files in the data folder, and the import form the wizard's answers describe.
#include "apps/velmarix/FormDesignerWiring.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/DefaultForms.h"
#include "printforms/exchange/FormularTBS.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/client/ClientFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using vx::ui::MessageKind;

// The services receive a function that returns this pointer, not the object itself, so whichever
// store is set here at the time of a call is the one used. At namespace scope it can be read by a
// lambda without captures.
vx::printforms::FormularTBS* current = nullptr;

class FormDesignerWiringTest : public vx::test::ClientFixture {
protected:
    FormDesignerWiringTest() : tbs(*dm) {
        current = &tbs;
        services = vx::app::formDesignerServices([] { return current; });
    }
    // The body runs before the members are destroyed, so the pointer is already null when tbs
    // goes.
    ~FormDesignerWiringTest() override { current = nullptr; }

    vx::printforms::FormularTBS tbs;
    vx::printforms::FormDesignerServices services;
};

TEST_F(FormDesignerWiringTest, EveryServiceOfTheOtherWindowsIsThere) {
    EXPECT_TRUE(services.chooseField);
    EXPECT_TRUE(services.chooseTextModule);
    EXPECT_TRUE(services.textModuleText);
    EXPECT_TRUE(services.saveTextModule);
    EXPECT_TRUE(services.exportForm);
    EXPECT_TRUE(services.importForm);
    EXPECT_TRUE(services.runImportWizard);
}

TEST_F(FormDesignerWiringTest, ATextModuleIsReadFromTheProgramsStore) {
    // An unknown module gives a false result, so a caller can tell it from a module found with a
    // text.
    EXPECT_FALSE(services.textModuleText(QStringLiteral("KOPF")));
    ASSERT_TRUE(tbs.OpenFormularTBS());
    vx::db::Table& t = tbs.table();
    t.append();
    t.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("KOPF"));
    t.fieldByName(QStringLiteral("Text")).setValue(QStringLiteral("{B}Kopf{b}"));
    // The row is written through the same table object that the service is given; until the post
    // it is only a pending edit.
    t.post();
    EXPECT_EQ(services.textModuleText(QStringLiteral("KOPF")), QStringLiteral("{B}Kopf{b}"));
    // The store now holds a row, so this miss shows that the lookup goes by the key and does not
    // return whatever row is there.
    EXPECT_FALSE(services.textModuleText(QStringLiteral("FUSS")));
}

TEST_F(FormDesignerWiringTest, TheExportWritesTheFormIntoTheDataFoldersFormsFolder) {
    vx::core::BenutzerRechte().ModulFormulare = true;
    vx::printforms::createDefaultForms(*dm->TFormulare);
    dm->TFormulare->refresh();
    // The export is handed the table and no form name, so the row the cursor stands on decides
    // what is written: at IDa "Rechnung" the file becomes Formulare/Rechnung.frm.
    ASSERT_TRUE(dm->TFormulare->locate(QStringLiteral("IDa"), {QStringLiteral("Rechnung")}));
    vx::test::ScriptedDialogs dialogs;
    // The answer must be queued before the export, because the box comes up during that call.
    dialogs.expectMatch(MessageKind::Information, QRegularExpression(QStringLiteral("exportiert")));
    services.exportForm(nullptr, *dm->TFormulare);
    EXPECT_EQ(dialogs.pending(), 0);
    const QString file = QDir(dm->Datenpfad).filePath(QStringLiteral("Formulare/Rechnung.frm"));
    ASSERT_TRUE(QFile::exists(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Rechnung"));
}

}  // namespace
