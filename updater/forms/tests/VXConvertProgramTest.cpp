// The updater as a user starts it: one instance, the terms, the checks once, a run to a chosen
// version and the start error, through the program's own start.
#include "updater/forms/TFormVXUpdateMain.h"
#include "updater/forms/VXConvertMain.h"

#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"
#include "updater/tests/LegacyDb.h"

#include "platform/db/Database.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/ProcessGuard.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vx::test::ScriptedDialogs;
using vx::test::ScriptedWindows;
using vx::test::TempProgramFolder;
using vx::updater::test::LegacyDb;

// A missing widget is reported by its name and the answer is then null. T must be the widget's
// class or a base of it, or findChild does not match.
template <class T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// isVisibleTo asks whether the widget would be seen if the form were, so the answer holds for a
// hidden form as well. A hidden parent counts: the progress bar is not shown while its frame is
// hidden.
bool shown(QWidget* form, const char* name) {
    return child<QWidget>(form, name)->isVisibleTo(form);
}

class VXConvertProgramTest : public ::testing::Test {
protected:
    // Scripts the terms dialog: it either answers Cancel or presses the dialog's own controls as a
    // user would, so the result is the one the dialog itself arrives at.
    VXConvertProgramTest() {
        windows.onModal("TDlgHaftung", [this](vx::ui::Form& f) {
            ++termsShown;
            if (!acceptTerms)
                return vx::ui::DialogResult::Cancel;
            f.findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(true);
            f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
            return f.modalResult();
        });
    }
    // The guard works in the test's own folder, not in the user's runtime folder, so an updater
    // running on the same machine does not get in the way.
    VXConvertProgram::Options options() const {
        VXConvertProgram::Options o;
        o.programFolder = folder.path();
        o.instanceFolder = folder.root();
        o.activationWaitMs = -1;
        return o;
    }

    vx::test::ProcessGuard guard;
    TempProgramFolder folder;
    ScriptedWindows windows;
    bool acceptTerms = true;
    // Tells a start that ended before the terms (0) from one that ended at them (1).
    int termsShown = 0;
};

TEST_F(VXConvertProgramTest, DecliningTheTermsEndsTheProgramWithoutItsWindowOrChecks) {
    // The number packs the version in pairs of digits: 20503 is 2.05.03.
    LegacyDb::build(folder.path(), 20503);
    acceptTerms = false;
    VXConvertProgram program(options());
    EXPECT_FALSE(program.start());
    EXPECT_EQ(termsShown, 1);
    // The window is built before the terms are asked, so it exists here, but it was never shown.
    ASSERT_TRUE(program.mainForm());
    EXPECT_FALSE(program.mainForm()->isVisible());
    // The database is opened at the first show, so a null pointer proves that the checks did not
    // run.
    EXPECT_EQ(program.mainForm()->context().database(), nullptr);
}

TEST_F(VXConvertProgramTest, AcceptedTermsShowTheCheckedDatabaseAndARunRaisesItToTheChosenVersion) {
    LegacyDb::build(folder.path(), 20503);
    VXConvertProgram program(options());
    ASSERT_TRUE(program.start());
    TFormVXUpdateMain* form = program.mainForm();
    // The leading blank belongs to the title the window sets.
    EXPECT_EQ(form->windowTitle(), " Velmarix-Updater 2.05.38 (1.08)");
    EXPECT_EQ(child<QLineEdit>(form, "EditAktuell")->text(), "2.05.03");
    auto* ziel = child<QComboBox>(form, "ComboBoxZiel");
    ASSERT_EQ(ziel->count(), 13);
    // The list holds target versions only; the stored 2.05.03 is not among them.
    EXPECT_EQ(ziel->itemText(0), "2.05.07");
    EXPECT_EQ(ziel->currentText(), "2.05.38");
    EXPECT_TRUE(shown(form, "PanelHeadline"));
    EXPECT_TRUE(shown(form, "ProgressBar"));
    EXPECT_FALSE(shown(form, "LabelError"));
    // Activated again: the checks are not run again (they would find the tables held).
    form->hide();
    form->show();
    // Index 1 is the second target, 2.05.08, one after 2.05.07 at index 0.
    ziel->setCurrentIndex(1);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMatch(vx::ui::MessageKind::Warning,
                            QRegularExpression("Update jetzt durchführen\\?$"),
                            vx::ui::DialogResult::Yes);
        // click() returns when the whole run is over, so the results can be checked right after it
        // without waiting.
        child<QPushButton>(form, "ButtonRun")->click();
    }
    EXPECT_EQ(child<QLineEdit>(form, "EditAktuell")->text(), "2.05.08");
    EXPECT_TRUE(shown(form, "LabelFinale"));
    EXPECT_EQ(child<QLabel>(form, "LabelFinale")->text(), "Update erfolgreich beendet.");
    EXPECT_FALSE(shown(form, "ProgressBar"));
    // Run button and target list do not come back after the run: another one needs a new program
    // start.
    EXPECT_FALSE(shown(form, "ButtonRun"));
    EXPECT_FALSE(shown(form, "ButtonAbbrechen"));
    EXPECT_TRUE(shown(form, "ButtonClose"));
    EXPECT_FALSE(ziel->isEnabled());
    // Closing gives the tables back.
    child<QPushButton>(form, "ButtonClose")->click();
    EXPECT_FALSE(form->isVisible());
    vx::updater::UpdaterContext after(folder.path());
    EXPECT_TRUE(after.OpenUpdaterTables() && after.ReadDatabaseVersion());
    // Read through a fresh context, this shows the version stored in the database and not just the
    // text in the window.
    EXPECT_EQ(after.currentVersion(), 20508);
}

// Compared word for word in two tests: at the end of a full run, and at the start after a run that
// was killed before showing it.
const QString kRevenueBox = QStringLiteral(
    "Die Tabellen für den Artikel-Umsatz wurden im Zuge des Updates überschrieben!\nErneuern Sie "
    "die Umsätze über den Menüpunkt \"Inventur / Artikel-Umsatz neu buchen\" in der "
    "Artikel-Übersicht.");

// No target is picked here, as the last one is preselected. The notice belongs to this longer
// road; the run to 2.05.08 above brings no such box.
TEST_F(VXConvertProgramTest, TheWholeRoadToTheLastVersionEndsWithTheRevenueNotice) {
    LegacyDb::build(folder.path(), 20503, LegacyDb::threeClients());
    VXConvertProgram program(options());
    ASSERT_TRUE(program.start());
    TFormVXUpdateMain* form = program.mainForm();
    {
        ScriptedDialogs dialogs;
        dialogs.expectMatch(vx::ui::MessageKind::Warning,
                            QRegularExpression("Update jetzt durchführen\\?$"),
                            vx::ui::DialogResult::Yes);
        dialogs.expect(vx::ui::MessageKind::Information, kRevenueBox);
        child<QPushButton>(form, "ButtonRun")->click();
    }
    EXPECT_EQ(child<QLineEdit>(form, "EditAktuell")->text(), "2.05.38");
    EXPECT_EQ(child<QLabel>(form, "LabelFinale")->text(), "Update erfolgreich beendet.");
    EXPECT_TRUE(shown(form, "LabelFinale"));
    EXPECT_TRUE(shown(form, "ButtonClose"));
    child<QPushButton>(form, "ButtonClose")->click();
}

TEST_F(VXConvertProgramTest, ANoticeARunKilledAfterItsLastStampLeftIsShownAtTheNextStart) {
    // Already at the highest version, so the start is refused and no run could deliver the notice.
    LegacyDb::build(folder.path(), 20538);
    {
        vx::db::Database db(folder.path());
        vx::updater::UpdaterSql sql(db.handle());
        sql.exec(
            "CREATE TABLE _UpdateFortschritt (Version INTEGER NOT NULL, Ort TEXT NOT NULL, "
            "Tabelle TEXT NOT NULL, PRIMARY KEY (Version, Ort, Tabelle))");
        // Stands in for the killed run: a row with 'Hinweis' as its place is a notice kept for
        // later. The block around it closes this connection before the program opens the database.
        sql.exec("INSERT INTO _UpdateFortschritt VALUES (99999, 'Hinweis', 'ArtikelUmsatz')");
    }
    // Must be in place before start(), because the box comes up while the window is being shown.
    ScriptedDialogs dialogs;
    dialogs.expect(vx::ui::MessageKind::Information, kRevenueBox);
    VXConvertProgram program(options());
    ASSERT_TRUE(program.start());
    // Both happen in the same start: the refusal stands in the window, and the notice comes as a
    // box.
    EXPECT_TRUE(shown(program.mainForm(), "LabelError"));
    // Gives the tables back so that the connection below can look at the store.
    program.mainForm()->context().CloseUpdaterTables();
    // Told once: the bookkeeping is gone.
    vx::db::Database db(folder.path());
    EXPECT_FALSE(db.tableExists(folder.path(), "_UpdateFortschritt"));
}

TEST_F(VXConvertProgramTest, AStartErrorLeavesOnlyClosing) {
    // One below 2.05.03, the lowest version that can be raised.
    LegacyDb::build(folder.path(), 20502);
    VXConvertProgram program(options());
    ASSERT_TRUE(program.start());
    TFormVXUpdateMain* form = program.mainForm();
    EXPECT_TRUE(shown(form, "LabelError"));
    EXPECT_TRUE(child<QLabel>(form, "LabelError")->text().endsWith("zumindest Version 2.05.03"));
    // The version could be read, so it is shown although the start was refused.
    EXPECT_EQ(child<QLineEdit>(form, "EditAktuell")->text(), "2.05.02");
    EXPECT_FALSE(shown(form, "ComboBoxZiel"));
    EXPECT_FALSE(shown(form, "ButtonRun"));
    // Hidden since the window was built; only a successful check shows it.
    EXPECT_FALSE(shown(form, "PanelHeadline"));
    EXPECT_TRUE(shown(form, "ButtonClose"));
}

TEST_F(VXConvertProgramTest, ASecondStartBringsTheFirstToTheFrontAndEnds) {
    LegacyDb::build(folder.path(), 20503);
    // Another process holds the instance under the same folder and name that start() uses; a
    // different name would let both run side by side.
    vx::test::ChildProcess first(VX_INSTANCE_PROBE, {folder.root(), "VXConvert", "hold"});
    // Waits until the child holds the instance. Without this the start below could come first and
    // go on to the terms.
    ASSERT_EQ(first.nextLine(), "first");
    ScriptedDialogs dialogs;  // no box
    VXConvertProgram second(options());
    EXPECT_FALSE(second.start());
    // Printed by the child, so the request really reached the other process.
    EXPECT_EQ(first.nextLine(), "activated");
    EXPECT_EQ(termsShown, 0);
    // The guard is asked before the window is built, so a second start has none.
    EXPECT_EQ(second.mainForm(), nullptr);
}

}  // namespace
