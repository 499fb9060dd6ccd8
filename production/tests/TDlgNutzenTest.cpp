/*
 * Opens the ups dialog on a pre-calculation record that is being edited and checks what it
 * displays and which fields it writes. The fixture stores one position, hangs the calculation
 * module on it through a data source and leaves the head record in edit state. A test registers a
 * callback for the modal window and then calls ShowUpsDialog, so its expectations run while the
 * dialog is open and its return value is the dialog's result.
 */
#include "production/precalc/forms/TDlgNutzen.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vx::production {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// A head of the pre-calculation being edited: raw format 210 x 297 on sheets of 700 x 1000.
class UpsDialogTest : public test::ClientFixture {
protected:
    UpsDialogTest() : ClientFixture(test::ClientStage::LoggedIn, "Modus=4\nLeistungen=0\n") {
        position.setFolder(dm->TBelegPositionen->folder());
        position.setTableName(dm->TBelegPositionen->tableName());
        test::addPlain(position, {{"BelegGruppeID", 2}, {"BelegID", 5}, {"Barcode", 1}});
        position.open();
        kalk = std::make_unique<TDatenModulSorvantaKalk>(*dm, &source);
        kalk->SetDatabaseNames();
        kalk->OpenTables();
        db::Table& h = kalk->TVorkalkulation;
        h.append();
        h.fieldByName("RohFormat1").setValue(210);
        h.fieldByName("RohFormat2").setValue(297);
        h.fieldByName("DruckBogen11").setValue(700);
        h.fieldByName("DruckBogen12").setValue(1000);
        h.post();
        // Reopens the stored head for editing, since the dialog's keys write DruckBogen11,
        // DruckBogen12 and Nutzen1 of the current record.
        h.edit();
        kalk->EditMode = true;
    }
    static QString row(QLineEdit* a, QLineEdit* b, QLineEdit* n) {
        return a->text() + QStringLiteral(" x ") + b->text() + QStringLiteral(" = ") + n->text();
    }

    // The order matters: source points at position and kalk gets the address of source, so kalk is
    // declared after them and destroyed before them.
    db::Table position{*dm->database()};
    db::DataSource source{&position};
    std::unique_ptr<TDatenModulSorvantaKalk> kalk;
    test::ScriptedWindows windows;
};

TEST_F(UpsDialogTest, ShowsBothOrientationsAndTheBetterOne) {
    // Set inside the callback, so the test fails if the window never opens and the expectations
    // below never run.
    bool shown = false;
    windows.onModal("TDlgNutzen", [&](ui::Form& f) {
        auto& d = static_cast<TDlgNutzen&>(f);
        shown = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nutzenberechnung Auflage-1"));
        // Lengthwise 700 / 210 = 3,33 and 1000 / 297 = 3,37 are cut to 3 x 3 = 9; crosswise 700 /
        // 297 = 2,36 and 1000 / 210 = 4,76 are cut to 2 x 4 = 8. The third row repeats the larger
        // count.
        EXPECT_EQ(row(d.EditN11, d.EditN12, d.EditN1), QStringLiteral("3,33 x 3,37 = 9"));
        EXPECT_EQ(row(d.EditN21, d.EditN22, d.EditN2), QStringLiteral("2,36 x 4,76 = 8"));
        EXPECT_EQ(row(d.EditN31, d.EditN32, d.EditN3), QStringLiteral("3 x 3 = 9"));
        EXPECT_EQ(d.StaticTextArt->text(), QStringLiteral("Normal"));
        EXPECT_TRUE(d.EditNutzen->isReadOnly());  // the run computes its ups
        // Showing computes for display only.
        EXPECT_TRUE(kalk->TVorkalkulation.fieldByName("Nutzen1").isNull());

        // F6 halves the sheet after asking; the ups of the new sheet are written.
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Druckbogen halbieren?"),
                       DialogResult::Yes);
        QTest::keyClick(d.EditRohFormat1, Qt::Key_F6);
        db::Table& h = kalk->TVorkalkulation;
        EXPECT_EQ(h.fieldByName("DruckBogen11").asInteger(), 500);
        EXPECT_EQ(h.fieldByName("DruckBogen12").asInteger(), 700);
        // On 500 x 700 lengthwise gives 2 x 2 = 4 and crosswise 1 x 3 = 3, so 4 is stored.
        EXPECT_EQ(h.fieldByName("Nutzen1").asInteger(), 4);
        EXPECT_EQ(d.EditN3->text(), QStringLiteral("4"));
        EXPECT_TRUE(d.changed());

        // F5 doubles it again; a declined question changes nothing.
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Druckbogen verdoppeln?"),
                       DialogResult::No);
        QTest::keyClick(d.EditRohFormat1, Qt::Key_F5);
        EXPECT_EQ(h.fieldByName("DruckBogen11").asInteger(), 500);

        dialogs.expect(MessageKind::Error, QStringLiteral("Kein Material definiert!"));
        d.ButtonDruckbogen->click();
        QTest::keyClick(d.EditRohFormat1, Qt::Key_F2);
        // Hands back the dialog's own result instead of a fixed one, so the Ok expected below has
        // to come from the dialog.
        return d.modalResult();
    });
    EXPECT_EQ(ShowUpsDialog(*kalk, 1), DialogResult::Ok);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(kalk->upsDialog.showing);
}

TEST_F(UpsDialogTest, ARunThatKeepsItsUpsOnlyShowsTheResult) {
    db::Table& h = kalk->TVorkalkulation;
    // With 0 the ups are entered by hand, so the 6 must survive a change of sheet that recomputes
    // the display.
    h.fieldByName("NutzenRechnen1").setValue(0);
    h.fieldByName("Nutzen1").setValue(6);
    windows.onModal("TDlgNutzen", [&](ui::Form& f) {
        auto& d = static_cast<TDlgNutzen&>(f);
        EXPECT_FALSE(d.EditNutzen->isReadOnly());
        h.fieldByName("DruckBogen12").setValue(1200);
        EXPECT_EQ(d.EditN1->text(), QStringLiteral("12"));  // 3 x 4 lengthwise
        EXPECT_EQ(h.fieldByName("Nutzen1").asInteger(), 6);
        return DialogResult::Ok;
    });
    ShowUpsDialog(*kalk, 1);
}

}  // namespace
}  // namespace vx::production
