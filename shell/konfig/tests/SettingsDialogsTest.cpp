/*
 * Checks two settings dialogs: one for the dialling port and the reminder, one for a user's
 * reports and print choices. Both follow switches from the settings file, so a test calls settings
 * first, then fills the values the dialog starts from, and only then calls open. The results are
 * read after a click on OK from the objects given to the first dialog, and from the second through
 * werte.
 */
#include "shell/konfig/forms/TFormArbeitsplatz.h"
#include "shell/konfig/forms/TFormEinstBenutzer.h"

#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "platform/ui/PageControl.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using vx::shell::DialSettings;
using vx::test::ctl;
using vx::test::ScriptedDialogs;
using Kind = vx::ui::MessageKind;
using Result = vx::ui::DialogResult;

namespace {

// A program folder whose settings file sets the switches the dialogs follow.
class SettingsDialogs : public ::testing::Test {
protected:
    // Restores the default settings after each test, so switches loaded here do not reach the next
    // one. The body runs before the members are destroyed, so the module still exists at that
    // moment.
    ~SettingsDialogs() override { vx::core::InitSettingDefaults(); }
    void settings(const QByteArray& ini) {
        folder.writeFile("Velmarix.ini", ini);
        // Assigning the new module directly would construct it while the old one is still alive.
        // The reset makes sure that there is only one at a time, and the file is already written
        // when the new one starts.
        module.reset();
        module = std::make_unique<TDatenModulIni>();
    }
    // Takes the form as an argument because each derived fixture holds a form of its own type.
    template <class T>
    T* c(QWidget* form, const char* name) {
        return ctl<T>(form, QString::fromLatin1(name));
    }

    vx::test::TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TDatenModulIni> module;
};

class ArbeitsplatzDialog : public SettingsDialogs {
protected:
    // The dialog's changes arrive in fp and dial, so their starting values must be set before this
    // call. Ports 1 and 2 are the only serial ports offered.
    void open() {
        form = std::make_unique<TFormArbeitsplatz>(
            fp, dial, QList<vx::shell::DialPortEntry>{{1, "/dev/ttyUSB0"}, {2, "/dev/ttyS0"}});
        form->show();
    }
    QComboBox* port() { return c<QComboBox>(form.get(), "ComboBoxPort"); }
    // Shown once its page is: the dialling page may not be the current one.
    bool shown(const char* name) { return !c<QWidget>(form.get(), name)->isHidden(); }
    // True only if the rate, its label and the parity panel are all shown.
    bool serialShown() { return shown("EditRate") && shown("LabelRate") && shown("PanelParity"); }

    // The form is declared last and destroyed first, before the two objects it was opened with.
    vx::core::FensterPositionen fp;
    DialSettings dial;
    std::unique_ptr<TFormArbeitsplatz> form;
};

TEST_F(ArbeitsplatzDialog, SerialSettingsOnlyForASerialPort) {
    settings("[System]\nTermine=1\n");
    dial.DialPort = 0;
    open();
    EXPECT_EQ(port()->currentText(), "keine");
    // "keine", the two serial ports and "TAPI".
    EXPECT_EQ(port()->count(), 4);
    EXPECT_FALSE(serialShown());
    // Entries carry the port number as data, so 2 selects /dev/ttyS0 wherever it stands in the
    // list.
    port()->setCurrentIndex(port()->findData(2));
    EXPECT_TRUE(serialShown());
    EXPECT_TRUE(shown("EditCode"));
    port()->setCurrentText("TAPI");
    EXPECT_FALSE(serialShown());
    EXPECT_TRUE(shown("EditPredial"));
    EXPECT_EQ(c<QLineEdit>(form.get(), "EditRate")->text(), "9600");
}

TEST_F(ArbeitsplatzDialog, AFirstPortWith9600SwitchesDiallingOn) {
    settings("[System]\nTermine=1\n");
    dial.DialPort = 0;
    open();
    // Index 0 is "keine", so index 1 is the first serial port, which also has the number 1.
    port()->setCurrentIndex(1);
    c<QLineEdit>(form.get(), "EditRate")->setText("9600");
    c<QRadioButton>(form.get(), "RadioButtonJa")->setChecked(true);
    c<QLineEdit>(form.get(), "EditCode")->setText("ATDT");
    c<QCheckBox>(form.get(), "CheckBoxReminder")->setChecked(true);
    c<QPushButton>(form.get(), "ButtonOK")->click();
    EXPECT_EQ(form->modalResult(), Result::Ok);
    EXPECT_EQ(dial.DialPort, 1);
    EXPECT_EQ(dial.DialRate, 9600);
    EXPECT_TRUE(dial.DialParity);
    EXPECT_EQ(dial.DialCode, "ATDT");
    // No control was set for this value; it follows from choosing a port and pressing OK.
    EXPECT_TRUE(dial.DialSetup);
    EXPECT_TRUE(fp.Reminder);
}

TEST_F(ArbeitsplatzDialog, AnInvalidBaudRateKeepsTheDialogOpenWithThePreviousValues) {
    settings("[System]\nTermine=1\n");
    dial.DialPort = 2;
    dial.DialRate = 4800;
    open();
    EXPECT_EQ(port()->currentText(), "/dev/ttyS0");
    // Ends in two letters O instead of zeros, so it is not a number. The dialog puts 4800 back
    // into the field and leaves dial untouched.
    c<QLineEdit>(form.get(), "EditRate")->setText("96OO");
    dialogs.expect(Kind::Error, "Ungültige Baudrate!");
    c<QPushButton>(form.get(), "ButtonOK")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->modalResult(), Result::None);
    EXPECT_EQ(c<QLineEdit>(form.get(), "EditRate")->text(), "4800");
    EXPECT_EQ(dial.DialRate, 4800);
}

TEST_F(ArbeitsplatzDialog, WithoutAppointmentsTheReminderIsNeitherShownNorChanged) {
    settings("[System]\nTermine=0\n");
    fp.Reminder = true;
    dial.DialPort = 9;  // not offered here: no choice
    open();
    EXPECT_EQ(port()->currentIndex(), -1);
    EXPECT_FALSE(c<QWidget>(form.get(), "CheckBoxReminder")->isVisibleTo(form.get()));
    c<QPushButton>(form.get(), "ButtonOK")->click();
    EXPECT_EQ(form->modalResult(), Result::Ok);
    // The hidden box must not be read back, or OK would replace the user's stored reminder.
    EXPECT_TRUE(fp.Reminder);
    EXPECT_FALSE(dial.DialSetup);
}

class EinstBenutzerDialog : public SettingsDialogs {
protected:
    void open() {
        form = std::make_unique<TFormEinstBenutzer>();
        // The choices must be filled in before the values are set, as a combo box without entries
        // cannot select a stored one.
        form->FillPrintOnSaveChoices();
        form->setWerte(o);
        form->show();
    }
    vx::core::UserOptionen o;
    std::unique_ptr<TFormEinstBenutzer> form;
};

TEST_F(EinstBenutzerDialog, WithoutTheBirthdaySwitchItOpensOnTheTasks) {
    settings("[System]\nGeburtstag=0\n");
    open();
    auto* pages = c<vx::ui::PageControl>(form.get(), "PageControl");
    EXPECT_EQ(pages->activePageIndex(), TFormEinstBenutzer::Aufgaben);
    EXPECT_FALSE(pages->isPageVisible(TFormEinstBenutzer::Geburtstage));
}

TEST_F(EinstBenutzerDialog, EachReportSwitchEnablesOnlyItsOwnDays) {
    settings("[System]\nGeburtstag=1\n");
    // Both reports start switched on, so a single click on either box switches it off.
    o.GeburtstagMelden = true;
    o.InventarMelden = true;
    open();
    auto* inv = c<QCheckBox>(form.get(), "CheckBoxInventarMelden");
    inv->click();
    EXPECT_FALSE(c<QWidget>(form.get(), "EditInventarTageVor")->isEnabled());
    EXPECT_TRUE(c<QWidget>(form.get(), "EditTageVor")->isEnabled());
    inv->click();
    // Inventory was switched on again just before, so its days must stay enabled while the
    // birthday days and CheckBoxUser are locked.
    c<QCheckBox>(form.get(), "CheckBoxMelden")->click();
    EXPECT_FALSE(c<QWidget>(form.get(), "EditTageVor")->isEnabled());
    EXPECT_FALSE(c<QWidget>(form.get(), "CheckBoxUser")->isEnabled());
    EXPECT_TRUE(c<QWidget>(form.get(), "EditInventarTageVor")->isEnabled());
}

TEST_F(EinstBenutzerDialog, TheFirstEntryNamesTheSystemChoiceAndStoresZero) {
    settings("[Belege]\nAusgabe3=2\nAusgabe4=3\n");
    // Index 3 belongs to ComboBox3. The system's choice there is 2, shown as Faxen in the first
    // entry, while the user's own 1 selects Drucken. ComboBox1 has no key in the file, and its
    // first entry names Drucken.
    o.BelegeAusgabe[3] = 1;
    open();
    auto* combo = c<QComboBox>(form.get(), "ComboBox3");
    EXPECT_EQ(combo->itemText(0), "Systemvorgabe (Faxen)");
    EXPECT_EQ(c<QComboBox>(form.get(), "ComboBox4")->itemText(0), "Systemvorgabe (PDF-Export)");
    EXPECT_EQ(c<QComboBox>(form.get(), "ComboBox1")->itemText(0), "Systemvorgabe (Drucken)");
    EXPECT_EQ(combo->currentText(), "Drucken");
    // The first entry is stored as 0, which stands for the system's choice; the 2 behind it is not
    // copied into the user's options.
    combo->setCurrentIndex(0);
    vx::core::UserOptionen back;
    form->werte(back);
    EXPECT_EQ(back.BelegeAusgabe[3], 0);
}

}  // namespace
