#include "core/employees/PasswordHash.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/HelpCode.h"
#include "shell/forms/TDlgLogin.h"
#include "shell/forms/TDlgPasswort.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <cstdlib>

using vx::test::ctl;
using Kind = vx::ui::MessageKind;

namespace {

class LoginDialog : public ::testing::Test {
protected:
    LoginDialog() : db(dir.path()) {
        vx::core::setFastPasswordHashing(true);
        db.createTable(dir.path(),
                       vx::core::schema::Catalogue::instance().byTable(u"Benutzer")->definition(0));
        benutzer.setFolder(dir.path());
        benutzer.setTableName("Benutzer");
        benutzer.open();
        add(1, "ADM", true, vx::core::hashPassword("Chef!"));
        add(2, "WEG", false, {});
    }
    void add(int id, const QString& kennung, bool aktiv, const QString& hash) {
        benutzer.append();
        benutzer.fieldByName("ID").setValue(id);
        benutzer.fieldByName("Kennung").setValue(kennung);
        benutzer.fieldByName("Aktiv").setValue(aktiv);
        benutzer.fieldByName("PasswortHash").setValue(hash.isEmpty() ? QVariant() : hash);
        benutzer.post();
    }
    // Enters both values and clicks OK.
    void enter(TDlgLogin& dlg, const QString& kennung, const QString& passwort) {
        ctl<QLineEdit>(&dlg, "EditKennung")->setText(kennung);
        ctl<QLineEdit>(&dlg, "EditPasswort")->setText(passwort);
        ctl<QPushButton>(&dlg, "ButtonOK")->click();
    }

    vx::test::TempProgramFolder dir;
    vx::test::ScriptedDialogs dialogs;
    vx::db::Database db;
    vx::db::Table benutzer{db, "TBenutzer"};
};

TEST_F(LoginDialog, ShowsItsControlsAndTypesLoginNamesInUpperCase) {
    TDlgLogin dlg(benutzer);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), " Velmarix Anmeldung");
    EXPECT_EQ(vx::ui::currentHelpCode(), 87600);
    EXPECT_EQ(ctl<QLabel>(&dlg, "LabelKennung")->text(), "Kennung");
    EXPECT_EQ(ctl<QLabel>(&dlg, "LabelPasswort")->text(), "Paßwort");
    EXPECT_EQ(ctl<QLineEdit>(&dlg, "EditPasswort")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(ctl<QPushButton>(&dlg, "ButtonOK")->isDefault());
    QLineEdit* kennung = ctl<QLineEdit>(&dlg, "EditKennung");
    EXPECT_EQ(kennung->maxLength(), 20);
    vx::test::type(kennung, "adm");
    EXPECT_EQ(kennung->text(), "ADM");
    ctl<QPushButton>(&dlg, "ButtonAbbrechen")->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.loginResult());
}

TEST_F(LoginDialog, MessagesAndTheThirdWrongPasswordCloses) {
    TDlgLogin dlg(benutzer);
    dlg.show();
    enter(dlg, "  ", "x");  // nothing happens, no message
    dialogs.expect(Kind::Error, "Die eingegebene Kennung ist unbekannt!");
    enter(dlg, "NIEMAND", "x");
    dialogs.expect(Kind::Error, "Der Benutzer dieser Kennung ist nicht aktiv!");
    enter(dlg, "WEG", "");
    for (int i = 1; i <= 3; ++i) {
        dialogs.expect(Kind::Error, "Das eingegebene Passwort ist falsch!");
        enter(dlg, " adm ", "falsch");
        EXPECT_EQ(ctl<QLineEdit>(&dlg, "EditKennung")->text(), "ADM");
        EXPECT_EQ(dlg.isVisible(), i < 3) << i;
    }
    EXPECT_FALSE(dlg.loginResult());
    EXPECT_EQ(dlg.modalResult(), vx::ui::DialogResult::Cancel);
}

TEST_F(LoginDialog, AnUnknownOrInactiveLoginNameTakesTheFocusBackToIt) {
    QWidget owner;
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    TDlgLogin dlg(benutzer, &owner);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Centred on the screen, not on the window that opened it.
    EXPECT_LE(
        std::abs(dlg.frameGeometry().center().x() - dlg.screen()->availableGeometry().center().x()),
        3);
    for (const char* kennung : {"NIEMAND", "WEG"}) {
        SCOPED_TRACE(kennung);
        dialogs.expectMatch(Kind::Error, QRegularExpression("^Die|^Der"));
        ctl<QLineEdit>(&dlg, "EditKennung")->setText(QString::fromLatin1(kennung));
        auto* passwort = ctl<QLineEdit>(&dlg, "EditPasswort");
        passwort->setText("x");
        passwort->setFocus();
        ctl<QPushButton>(&dlg, "ButtonOK")->click();
        EXPECT_TRUE(ctl<QLineEdit>(&dlg, "EditKennung")->hasFocus());
        EXPECT_EQ(ctl<QLineEdit>(&dlg, "EditKennung")->selectedText(), kennung);
    }
}

TEST_F(LoginDialog, TheRightPasswordLogsInOnTheEmployeesRecord) {
    TDlgLogin dlg(benutzer);
    dlg.show();
    dialogs.expect(Kind::Error, "Das eingegebene Passwort ist falsch!");
    enter(dlg, "ADM", "chef!");
    enter(dlg, "ADM", "Chef!");
    EXPECT_TRUE(dlg.loginResult());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(benutzer.fieldByName("ID").asInteger(), 1);
}

TEST(PasswordDialog, FirstAndSecondEntry) {
    TDlgPasswort dlg;
    dlg.prepareFirstEntry();
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), " Paßwort ändern");
    EXPECT_EQ(vx::ui::currentHelpCode(), 88500);
    QLineEdit* e1 = ctl<QLineEdit>(&dlg, "EditPasswort");
    QLineEdit* e2 = ctl<QLineEdit>(&dlg, "EditPasswort2");
    EXPECT_EQ(ctl<QLabel>(&dlg, "LabelPasswort")->text(),
              "Geben Sie ein Passwort von minimal 3 und maximal 25 Zeichen ein.");
    EXPECT_FALSE(e2->isVisible());
    EXPECT_EQ(dlg.focusWidget(), e1);
    vx::test::type(e1, QString(26, 'a'));
    EXPECT_EQ(e1->text(), QString(25, 'a'));  // 25 fit, the 26th does not
    EXPECT_EQ(e1->echoMode(), QLineEdit::Password);
    ctl<QPushButton>(&dlg, "ButtonDrucken")->click();
    EXPECT_EQ(dlg.modalResult(), vx::ui::DialogResult::Ok);

    dlg.prepareSecondEntry();
    dlg.show();
    EXPECT_EQ(ctl<QLabel>(&dlg, "LabelPasswort")->text(),
              "Geben Sie das Passwort zur Kontrolle erneut ein.");
    EXPECT_TRUE(e2->isVisible());
    EXPECT_FALSE(e1->isEnabled());
    EXPECT_EQ(e1->text(), QString(25, 'a'));
    EXPECT_EQ(dlg.focusWidget(), e2);
    EXPECT_EQ(e2->maxLength(), 25);
    EXPECT_EQ(dlg.secondEntry(), "");
    ctl<QPushButton>(&dlg, "ButtonAbbrechen")->click();
    EXPECT_EQ(dlg.modalResult(), vx::ui::DialogResult::Cancel);
}

}  // namespace
