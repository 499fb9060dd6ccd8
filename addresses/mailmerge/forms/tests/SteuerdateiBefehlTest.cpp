/*
 * Drives the export command the way a user would, from the options form through the file choice to
 * the written file and the saved settings. The fixture registers the job in its own registry,
 * hands that to its runner and stores two addresses. Scripted windows play the form, and expected
 * dialogs supply the file name and check the messages. Handlers and expected answers must be in
 * place before the command is clicked; the results are read straight after the call.
 */
#include "addresses/mailmerge/forms/SteuerdateiBefehl.h"
#include "addresses/mailmerge/forms/TDlgSteuerdatei.h"
#include "addresses/tests/AddressFixture.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vx::addresses::TDlgSteuerdatei;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class SteuerdateiBefehlTest : public vx::test::AddressFixture {
protected:
    SteuerdateiBefehlTest() : runner(registry, hooks), befehl(*dm, runner) {
        EXPECT_TRUE(vx::addresses::registerSteuerdateiJob(registry, befehl));
        for (int id : {3001, 3002})
            vx::test::addPlain(
                adressen(),
                {{"ID", id}, {"Name1", QStringLiteral("Nr. %1").arg(id)}, {"Mail", id == 3001}});
        adressen().refresh();
        iniPath = vx::core::GetUserIniName(vx::core::toolsGlobals().CurrentUserID);
    }
    // Loads the file anew on each call, so it sees what the command has saved to disk. The
    // fallback "-" tells a key that was not written from one holding a value.
    QString iniValue(const char* key) {
        vx::core::IniFile ini;
        ini.load(iniPath);
        return ini.readString(QStringLiteral("Steuerdatei"), QString::fromLatin1(key),
                              QStringLiteral("-"));
    }

    // registry and hooks stand before runner because members are built in this order and the
    // runner's constructor is handed both.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    vx::batch::BatchRunner runner;
    vx::addresses::SteuerdateiBefehl befehl;
    vx::test::ScriptedWindows windows;
    QString iniPath;
};

TEST_F(SteuerdateiBefehlTest, ChoicesEnableTheirFieldsAndF2Exports) {
    TDlgSteuerdatei dlg;
    dlg.show();
    // The defaults: semicolon, double quote, persons marked "Werbepost".
    EXPECT_TRUE(dlg.RadioButtonT[1]->isChecked());
    EXPECT_TRUE(dlg.RadioButtonM[1]->isChecked());
    EXPECT_TRUE(dlg.Ansprechpartner[2]->isChecked());
    EXPECT_TRUE(dlg.CheckBoxSave->isChecked());
    EXPECT_FALSE(dlg.EditTrenner->isEnabled());
    // The last button of each row is the one for an own character, and only that choice opens the
    // edit field beside it.
    dlg.RadioButtonT[3]->click();
    EXPECT_TRUE(dlg.EditTrenner->isEnabled());
    EXPECT_EQ(dlg.EditTrenner->maxLength(), 1);
    dlg.RadioButtonM[3]->click();
    EXPECT_TRUE(dlg.EditMaske->isEnabled());
    dlg.RadioButtonM[0]->click();
    EXPECT_FALSE(dlg.EditMaske->isEnabled());
    EXPECT_TRUE(dlg.CheckBoxAnsMind->isEnabled());
    // With no contact persons chosen, asking for at least one has no meaning, so its box is
    // disabled.
    dlg.Ansprechpartner[0]->click();
    EXPECT_FALSE(dlg.CheckBoxAnsMind->isEnabled());
    // Entry 3 of the separators is still selected, so this text becomes the separator; the quote
    // is empty because entry 0 was clicked last.
    dlg.EditTrenner->setText(QStringLiteral("|"));
    const vx::addresses::SteuerdateiOptionen o = dlg.optionen();
    EXPECT_EQ(o.separator(), u'|');
    EXPECT_EQ(o.quote(), QString());
    EXPECT_EQ(o.ansprechpartner, 0);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &f2);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
}

TEST_F(SteuerdateiBefehlTest, ExportWritesTheFileWithTheChosenExtensionAndKeepsTheChoices) {
    const QString base = program.path() + QStringLiteral("/Brief");
    for (bool txt : {true, false}) {
        SCOPED_TRACE(txt);
        windows.onModal(QStringLiteral("TDlgSteuerdatei"), [txt](vx::ui::Form& f) {
            auto& d = static_cast<TDlgSteuerdatei&>(f);
            d.CheckBoxExtension->setChecked(txt);
            d.RadioButtonT[2]->click();
            d.ButtonOK->click();
            return d.modalResult();
        });
        dialogs.expectFiles({base});
        const QString file = base + (txt ? QStringLiteral(".txt") : QStringLiteral(".csv"));
        // Both rows count here, 3002 too, although its Mail is false.
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Steuerdatei mit 2 Adressen exportiert.\rZiel: ") + file);
        befehl.Steuerdateigenerieren1Click();
        dialogs.verifyAllUsed();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith("\"Nummer\",\"Debitorenkonto\""));
        // Entry 2 was clicked, and the stored number is one higher; the comma in the header above
        // comes from the same choice.
        EXPECT_EQ(iniValue("Trennung"), QStringLiteral("3"));
        EXPECT_EQ(iniValue("ExtensionTXT"), txt ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(SteuerdateiBefehlTest, NoFileChosenStillKeepsTheChoicesUnlessTold) {
    // The order matters: with save false first, "-" proves that nothing was written. The other way
    // round, the 1 of the saving pass would still be in the file.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        windows.onModal(QStringLiteral("TDlgSteuerdatei"), [save](vx::ui::Form& f) {
            auto& d = static_cast<TDlgSteuerdatei&>(f);
            d.Ansprechpartner[1]->click();
            d.CheckBoxSave->setChecked(save);
            d.ButtonOK->click();
            return d.modalResult();
        });
        dialogs.expectFiles({});
        befehl.Steuerdateigenerieren1Click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(iniValue("Ansprechpartner"), save ? QStringLiteral("1") : QStringLiteral("-"));
    }
    // Cancel in the options saves nothing and asks for no file.
    windows.onModal(QStringLiteral("TDlgSteuerdatei"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgSteuerdatei&>(f);
        d.Ansprechpartner[3]->click();
        d.ButtonAbbrechen->click();
        return d.modalResult();
    });
    befehl.Steuerdateigenerieren1Click();
    // The 1 from the saving pass must survive; a 3 would mean that the cancelled click had been
    // stored.
    EXPECT_EQ(iniValue("Ansprechpartner"), QStringLiteral("1"));
}

TEST_F(SteuerdateiBefehlTest, AFileThatCannotBeCreatedIsReported) {
    windows.onModal(QStringLiteral("TDlgSteuerdatei"), [](vx::ui::Form& f) {
        static_cast<TDlgSteuerdatei&>(f).ButtonOK->click();
        return f.modalResult();
    });
    // The test does not create the folder "fehlt", so the file cannot be opened for writing.
    dialogs.expectFiles({program.path() + QStringLiteral("/fehlt/Brief.csv")});
    dialogs.expect(MessageKind::Error, QStringLiteral("Fehler beim Exportieren der Daten!"));
    befehl.Steuerdateigenerieren1Click();
    dialogs.verifyAllUsed();
    // The failed export must leave the runner free, or a later job could not start.
    EXPECT_FALSE(runner.isBusy());
}

}  // namespace
