// The processes of the program: a task saved through the program's task rules books its
// process's deadline, and the program's runner runs the deadline check and the recount.
#include "apps/velmarix/ProcessWiring.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ArchiveWindowAnswer.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/archive/forms/TFormFileLink.h"
#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/VorgangJobs.h"
#include "calendar/processes/forms/TFormVorgaenge.h"
#include "calendar/processes/forms/TFormVorgangTypen.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>
#include "addresses/forms/TFormAdressen.h"
#include "calendar/links/RecordLinks.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/SettingsHelpers.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/PageControl.h"
#include "shell/ModuleRegistry.h"
#include "shell/Session.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/keys/forms/Openers.h"
#include "shell/keys/forms/RecordResolver.h"
#include "shell/lists/forms/ListForm.h"
#include "shell/tasks/TaskServices.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

namespace {

using vx::calendar::processes::TDatenModulVorgang;
using vx::calendar::processes::TFormVorgaenge;
using vx::calendar::processes::TFormVorgangTypen;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Runs the processes module inside the assembled program: the tests fetch the installed module,
// seed types and processes through it, start something in the program, and read the result through
// a separate cursor. process() and stored() are the two ends of that path, while run() drives the
// shared batch runner between them. The clock is fixed to noon on 15 May 2025, and the deadlines
// in the tests are chosen around that day. Scripted windows and dialogs have to be registered
// before the action that opens them.
class VorgaengeImProgrammTest : public vx::test::ClientFixture {
protected:
    // The settings text is a parameter so that a derived fixture can start the client with other
    // settings; it has to be known here because the client is opened during construction.
    explicit VorgaengeImProgrammTest(const QByteArray& settings = "Vorgaenge=1")
        : ClientFixture(vx::test::ClientStage::LoggedIn, settings),
          clock(QDateTime(QDate(2025, 5, 15), QTime(12, 0))),
          client(*dm) {
        vx::test::registerProgramWindows();
    }

    // A type and one open process of it through the program's processes module.
    int process(TDatenModulVorgang& m, vx::test::FieldValues values) {
        // Creates type ANG on the first call and finds it on later ones, so several processes can
        // be made without a duplicate type. The process's own type is set just when `values` names
        // it; the recount test relies on a process without one counting for ANG.
        if (!m.TVorgangTypen.findKey({QStringLiteral("ANG")}))
            add(m.TVorgangTypen, {{"IDa", "ANG"}, {"Bezeichnung", "Angebote"}});
        Table& v = m.TVorgaenge;
        v.append();
        v.fieldByName("Beschreibung").setValue(QStringLiteral("Anfrage"));
        // Applied after the default description, so a value for Beschreibung replaces "Anfrage".
        for (const vx::test::FieldValue& f : values)
            v.fieldByName(f.field).setValue(f.value);
        v.post();
        // Read after the post, while the table still stands on the new record.
        return v.fieldByName("ID").asInteger();
    }
    // Reads through a cursor of its own, so the module's table keeps its position. An unknown ID
    // gives an invalid QVariant, for which isNull() is true and toInt() is 0.
    QVariant stored(TDatenModulVorgang& m, int id, const char* field) {
        const auto t = vx::test::cursorOn(*dm, m.TVorgaenge);
        return t->findKey({id}) ? t->fieldByName(field).value() : QVariant();
    }
    // The code selects the job, then the headline is set, and JobOk is read after Execute() has
    // returned. The check on SetAktion() is an EXPECT because a gtest ASSERT cannot be used in a
    // function that returns a value.
    bool run(int code) {
        vx::batch::BatchRunner& r = vx::batch::runner();
        EXPECT_TRUE(r.SetAktion(qint16(code)));
        r.SetHeadline(QStringLiteral("Vorgänge"));
        r.Execute();
        return r.state().JobOk;
    }

    // The declaration order matters: the clock is fixed first, then the archive folder is made,
    // and the client is built after both.
    vx::core::FixedClock clock;
    // The archive's folder, for the settings that name it, is there before the client opens.
    const bool ablage = QDir().mkpath(program.path() + "/Ablage");
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// Saves a task linked to a process that has no deadline; the task's date must then appear as the
// process's deadline. Nothing in the test calls the processes module between the post and the
// check, so the booking has to come from the save itself.
TEST_F(VorgaengeImProgrammTest, ATaskSavedInTheProgramBooksTheDeadlineOfItsProcess) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    const int id = process(*m, {});
    Table& t = *dm->TAufgaben;
    t.append();
    t.fieldByName("MandantID").setValue(dm->Mandant.ID);
    // 100 is the kind number of a process in links, the same one the window's record resolves to
    // further down. LinkID then holds the process's ID.
    t.fieldByName("LinkTable").setValue(100);
    t.fieldByName("LinkID").setValue(id);
    t.fieldByName("Status").setValue(10);
    t.fieldByName("Datum").setValue(QDate(2025, 5, 20));
    t.post();
    // The value comes from the stored row, so a deadline set just in the module's own buffer would
    // not pass.
    EXPECT_EQ(stored(*m, id, "Datum").toDate(), QDate(2025, 5, 20));
}

// A task's link to a process is named by the process's type, number and description.
TEST_F(VorgaengeImProgrammTest, ALinkToAProcessNamesItsTypeAndDescription) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    // The description is left at its default, which is where "Anfrage" in the expected text comes
    // from.
    const int id = process(*m, {{"VorgangsTypIDa", QStringLiteral("ANG")}, {"Nummer", 17}});
    vx::calendar::RecordLinks* links = vx::calendar::recordLinks();
    ASSERT_TRUE(links);
    // Type ANG gives "V-ANG", number 17 gives "#17", and the description follows. The text "X"
    // handed in with the link does not show up in the result.
    EXPECT_EQ(links->LinkAnzeigeText({dm->Mandant.ID, 100, id, QStringLiteral("X"), -1, -1}, false),
              QStringLiteral("V-ANG, #17, Anfrage"));
}

// Starts both jobs through the program's runner. One process expired the day before the fixed date
// and has an action set, the other has no deadline, so the check must close one of them and the
// recount must find one still open.
TEST_F(VorgaengeImProgrammTest, TheProgramsRunnerChecksExpiredDeadlinesAndRecounts) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    // 14 May lies one day before the clock's 15 May, so the deadline has passed. The status goes
    // from 1, open, to 0, done.
    const int id = process(*m, {{"Datum", QDate(2025, 5, 14)}, {"Aktion", 1}});
    process(*m, {});
    ASSERT_TRUE(run(vx::calendar::processes::kAktionFristenCheck));
    EXPECT_EQ(stored(*m, id, "Status").toInt(), 0);
    // Writes a wrong count of 5 on purpose. A recount that did nothing would leave the 5 and fail
    // the check at the end.
    ASSERT_TRUE(
        vx::test::changePlain(m->TVorgangTypen, "IDa", QStringLiteral("ANG"), {{"Aktive", 5}}));
    ASSERT_TRUE(run(vx::calendar::processes::kAktionAktiveZaehlen));
    const auto types = vx::test::cursorOn(*dm, m->TVorgangTypen);
    ASSERT_TRUE(types->findKey({QStringLiteral("ANG")}));
    // Two processes of the type less the one closed by the deadline check leaves 1.
    EXPECT_EQ(types->fieldByName("Aktive").asInteger(), 1);
}

// The client just chosen gets its deadline check once a day, under the booking lock, which
// keeps the day of the check.
TEST_F(VorgaengeImProgrammTest, AChosenClientsExpiredDeadlinesAreCheckedOnceADay) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    // Made before the client is chosen, so the first run of the day has something to close.
    const int first = process(*m, {{"Datum", QDate(2025, 5, 14)}, {"Aktion", 1}});
    // The day of the check is kept in InventurDatum of a row in the clients table whose key is the
    // negated client ID. Without such a row the result is an invalid date, which equals none of
    // the expected days.
    const auto lockDate = [this] {
        const auto t = vx::test::cursorOn(*dm, *dm->TMandanten);
        return t->findKey({-dm->Mandant.ID}) ? t->fieldByName("InventurDatum").asDate() : QDate();
    };
    // Runs the program's entry for a chosen client by name, the way the check is reached outside
    // the batch runner.
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MandantGewaehlt")));
    EXPECT_EQ(stored(*m, first, "Status").toInt(), 0);
    EXPECT_EQ(lockDate(), QDate(2025, 5, 15));
    // Chosen again the same day: a deadline that passed meanwhile waits for the next day.
    const int second = process(*m, {{"Datum", QDate(2025, 5, 14)}, {"Aktion", 1}});
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MandantGewaehlt")));
    // Still 1, although this deadline is as old as the first one: the date noted by the first run
    // holds the second one back.
    EXPECT_EQ(stored(*m, second, "Status").toInt(), 1);
    // From noon on the 15th to 8:00 on the 16th is just 20 hours. The check runs again all the
    // same, so the calendar day counts and not a span of 24 hours.
    clock.set(QDateTime(QDate(2025, 5, 16), QTime(8, 0)));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MandantGewaehlt")));
    EXPECT_EQ(stored(*m, second, "Status").toInt(), 0);
    EXPECT_EQ(lockDate(), QDate(2025, 5, 16));
}

// The types list of the program: a new type takes the order chosen and a colour from the
// chooser, a saved type's code stays, and the take mode returns the type chosen.
TEST_F(VorgaengeImProgrammTest, TheTypesListKeepsTheCodeOfASavedTypeAndTakesTheChosenOne) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    // The handler stands in for the user while the types window is open; the window itself is
    // started by the catalogue call below.
    windows.onModal(QStringLiteral("TFormVorgangTypen"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgangTypen&>(f);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorgangs-Typen"));
        EXPECT_EQ(form.helpCode(), 410);
        Table& t = *form.table();
        t.append();
        // The code can be typed as long as the record is new. The same field is checked again
        // after the post, when it must be locked.
        EXPECT_FALSE(form.EditIDa->isReadOnly());
        t.fieldByName("IDa").setValue(QStringLiteral("ANG"));
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Angebote"));
        // The index in the list is what gets stored, so entry 2 is read back below as Sortierung
        // 2.
        form.ComboBoxSortierung->setCurrentIndex(2);
        // The chooser opens inside the click, so its answer has to be ready before the panel is
        // clicked.
        dialogs.expectColor(QColor(0, 0, 255));
        form.PanelColor1->click();
        t.post();
        // Editing the saved type is the state in which the code must be read-only. The cancel
        // afterwards ends the edit without changing the record.
        t.edit();
        EXPECT_TRUE(form.EditIDa->isReadOnly());
        t.cancel();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("VorgangTypen")));
    dialogs.verifyAllUsed();
    const auto types = vx::test::cursorOn(*dm, m->TVorgangTypen);
    ASSERT_TRUE(types->findKey({QStringLiteral("ANG")}));
    EXPECT_EQ(types->fieldByName("Sortierung").asInteger(), 2);
    // The chosen colour is pure blue, QColor(0, 0, 255), and is stored as 0xFF0000: blue sits in
    // the high byte and red in the low one, the reverse of the usual RGB order.
    EXPECT_EQ(types->fieldByName("FarbeHintergrund").asInteger(), 0xFF0000);
    EXPECT_EQ(types->fieldByName("FarbeText").asInteger(), 0xFFFFFF);
    EXPECT_EQ(types->fieldByName("Aktive").asInteger(), 0);

    // Both ways out of the take mode. The type is located in each pass, so the empty result of the
    // second one comes from cancelling and not from an empty selection.
    for (const bool nimmt : {true, false}) {
        SCOPED_TRACE(nimmt);
        windows.onModal(QStringLiteral("TFormVorgangTypen"), [&](vx::ui::Form& f) {
            auto& form = static_cast<TFormVorgangTypen&>(f);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorgangs-Typ auswählen"));
            EXPECT_TRUE(form.table()->locate(QStringLiteral("IDa"), {QStringLiteral("ANG")}));
            // take() marks the selected type as chosen; the result Ok alone is not what the test
            // relies on.
            if (nimmt)
                form.take();
            return nimmt ? DialogResult::Ok : DialogResult::Cancel;
        });
        EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("VorgangTypAuswaehlen"), {}),
                  nimmt ? std::optional<QString>(QStringLiteral("ANG")) : std::nullopt);
    }
}

// The processes window of the program, opened from the main window's module button or from a
// task of the desk.
class VorgaengeFensterImProgrammTest : public VorgaengeImProgrammTest {
protected:
    // Takes the settings just to hand them on, so that the archive fixture below can add its
    // section.
    explicit VorgaengeFensterImProgrammTest(const QByteArray& settings = "Vorgaenge=1")
        : VorgaengeImProgrammTest(settings) {
        // Built in the body, when the base fixture has already opened the client and registered
        // the windows. The data module is attached before the session controls are enabled.
        main = std::make_unique<TVelmarixMainForm>();
        main->attachDataModule(dm.get(), true);
        // As after the login.
        main->EnableSessionControls(true);
    }
    // The main window is released first, while the windows' registration, the client and the data
    // module still exist. Left to the member's own destruction it would go after
    // endProgramWindows().
    ~VorgaengeFensterImProgrammTest() override {
        main.reset();
        vx::test::endProgramWindows();
    }
    // Opens the processes window as a user does. The enabled state is asserted because clicking a
    // disabled button does nothing in Qt, and the test would then fail far from the cause. When
    // this returns, the scripted windows have run and closed.
    void clickVorgaenge() {
        auto* b = main->findChild<QToolButton*>(QStringLiteral("ToolButtonVorgaenge"));
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled());
        b->click();
    }
    // The descriptions the window lists, in its order.
    static QStringList listed(TFormVorgaenge& f) {
        // Walks the window's own table, so the cursor is left at the end of the list. Code that
        // needs a current process afterwards has to position the table again with first(), last()
        // or locate().
        Table& v = *f.table();
        QStringList rows;
        for (v.first(); !v.eof(); v.next())
            rows << v.fieldByName("Beschreibung").asString();
        return rows;
    }
    // A reference into the session's options, so a test can set the remembered type as well as
    // read it.
    QString& employeeType() { return main->session()->optionen().VorgangTyp; }

    std::unique_ptr<TVelmarixMainForm> main;
};

// Starts without any type. The button first gives a message, then opens the types window, and goes
// on to the processes once a type exists there. The second opening starts with the remembered
// type.
TEST_F(VorgaengeFensterImProgrammTest, TheButtonAsksForATypeFirstAndReopensOnTheLastType) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Sie haben noch keinen Vorgangstyp angelegt!"));
    windows.onModal(QStringLiteral("TFormVorgangTypen"), [&](vx::ui::Form& f) {
        Table& t = *static_cast<TFormVorgangTypen&>(f).table();
        t.append();
        t.fieldByName("IDa").setValue(QStringLiteral("ANG"));
        // The ampersand is there on purpose: a Qt label can take a single one as a shortcut mark,
        // so the window has to double it, and "Angebote & Co" is expected as "Angebote && Co".
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Angebote & Co"));
        // The type's next number; the first process saved in the window must receive this 5.
        t.fieldByName("NaechsteNummer").setValue(5);
        // Naming a free text field makes its input and the page "Daten" appear. The number field
        // is left unnamed, so its input has to stay hidden.
        t.fieldByName("FeldText").setValue(QStringLiteral("Projekt"));
        t.post();
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorgänge"));
        EXPECT_EQ(form.helpCode(), 400);
        EXPECT_EQ(form.LabelTyp->text(), QStringLiteral("  ANG  -  Angebote && Co"));
        // isVisibleTo() asks whether the field would show if the form did, so the answer does not
        // depend on the form being on screen.
        EXPECT_TRUE(form.EditNummer->isVisibleTo(&form));
        // The free fields the type names, on the page "Daten".
        EXPECT_TRUE(form.PageControl->isPageVisible(1));
        EXPECT_FALSE(form.EditText->isHidden());
        EXPECT_EQ(form.LabelText->text(), QStringLiteral("Projekt"));
        EXPECT_TRUE(form.EditZahl->isHidden());
        Table& v = *form.table();
        v.append();
        v.fieldByName("Beschreibung").setValue(QStringLiteral("Anfrage Müller"));
        v.post();
        // The test sets no number itself; the 5 comes from the type's NaechsteNummer.
        EXPECT_EQ(v.fieldByName("Nummer").asInteger(), 5);
        EXPECT_EQ(v.fieldByName("BeschreibungGrid").asString(), QStringLiteral("Anfrage Müller"));
        EXPECT_EQ(listed(form), QStringList{QStringLiteral("Anfrage Müller")});
        return DialogResult::Cancel;
    });
    clickVorgaenge();
    dialogs.verifyAllUsed();
    // The order counts here: the types window came first and the processes window followed from
    // the same click.
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TFormVorgangTypen"), QStringLiteral("TFormVorgaenge")}));
    // The type used in the window was remembered for the employee without having been chosen in a
    // dialog.
    EXPECT_EQ(employeeType(), QStringLiteral("ANG"));

    // Opened again it shows the type of last time; another type chosen there is kept.
    add(m->TVorgangTypen, {{"IDa", "BRF"}, {"Bezeichnung", "Briefe"}});
    // A second script for the same window, registered after the first opening has ended, since
    // this opening must behave differently.
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        EXPECT_EQ(form.LabelTyp->text(), QStringLiteral("  ANG  -  Angebote && Co"));
        EXPECT_EQ(listed(form), QStringList{QStringLiteral("Anfrage Müller")});
        // BRF has no next number and names no free fields, so the number, the text field and the
        // page "Daten" must disappear as soon as the type changes.
        EXPECT_TRUE(form.chooseType(QStringLiteral("BRF")));
        EXPECT_EQ(form.LabelTyp->text(), QStringLiteral("  BRF  -  Briefe"));
        EXPECT_TRUE(listed(form).isEmpty());
        EXPECT_FALSE(form.EditNummer->isVisibleTo(&form));
        EXPECT_TRUE(form.EditText->isHidden());
        EXPECT_FALSE(form.PageControl->isPageVisible(1));
        return DialogResult::Cancel;
    });
    clickVorgaenge();
    EXPECT_EQ(employeeType(), QStringLiteral("BRF"));
    // The new type is written to the options and they are marked as changed as well.
    EXPECT_TRUE(main->session()->optionen().Geaendert);
}

// Open and done processes are listed apart, in the order chosen; booking asks and moves the
// process to the done ones with its type's count.
TEST_F(VorgaengeFensterImProgrammTest, TheWindowListsOpenAndDoneProcessesAndBooksTheCurrentOne) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    // Created in this order so that the free order starts with "Zweite" before "Erste", which
    // gives the move by hand something to change.
    process(*m, {{"Beschreibung", QStringLiteral("Zweite Anfrage")}});
    process(*m, {{"Beschreibung", QStringLiteral("Erste Anfrage\nmit Details")}});
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        // In the free order the processes are moved by hand, within their type and status.
        form.setOrder(3);
        EXPECT_FALSE(form.ButtonUp->isHidden());
        EXPECT_EQ(listed(form), (QStringList{QStringLiteral("Zweite Anfrage"),
                                             QStringLiteral("Erste Anfrage\nmit Details")}));
        // listed() left the cursor at the end, so the last row is selected explicitly before it is
        // moved up.
        form.table()->last();
        form.ButtonUp->click();
        EXPECT_EQ(listed(form), (QStringList{QStringLiteral("Erste Anfrage\nmit Details"),
                                             QStringLiteral("Zweite Anfrage")}));
        // In this order the rows are not moved by hand, so the button goes away. The expected rows
        // are the same as after the move.
        form.setOrder(2);
        EXPECT_TRUE(form.ButtonUp->isHidden());
        EXPECT_EQ(listed(form), (QStringList{QStringLiteral("Erste Anfrage\nmit Details"),
                                             QStringLiteral("Zweite Anfrage")}));
        // Selects the process to book; without it the cursor would stand where listed() stopped.
        form.table()->first();
        // The description has two lines, and the question quotes just the first: "Erste Anfrage"
        // without "mit Details".
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Vorgang\n\"Erste Anfrage\"\nauf \"erledigt\" buchen?"),
                       DialogResult::Yes);
        form.ToolButtonBuchen->click();
        EXPECT_EQ(listed(form), QStringList{QStringLiteral("Zweite Anfrage")});
        // Switches to the done processes, where the booked one must now be the single entry.
        form.ButtonAnzeigeErledigte->click();
        EXPECT_FALSE(form.showsOpen());
        EXPECT_EQ(listed(form), QStringList{QStringLiteral("Erste Anfrage\nmit Details")});
        EXPECT_TRUE(form.EditErledigtDatum->isVisibleTo(&form));
        // A new process goes to the open ones.
        Table& v = *form.table();
        // Appending while the done list is shown has to switch the window to the open ones, since
        // the new process belongs there.
        v.append();
        EXPECT_TRUE(form.showsOpen());
        v.fieldByName("Beschreibung").setValue(QStringLiteral("Dritte Anfrage"));
        v.post();
        // "Zweite Anfrage" and the new "Dritte Anfrage"; the booked one stays in the done list.
        EXPECT_EQ(listed(form).size(), 2);
        // The recount, run from the done list, shows the open ones it counted.
        EXPECT_TRUE(
            vx::test::changePlain(m->TVorgangTypen, "IDa", QStringLiteral("ANG"), {{"Aktive", 7}}));
        // Goes back to the done list first, so that the switch to the open ones after the recount
        // can be seen. The count was set to a wrong 7 just before.
        form.ButtonAnzeigeErledigte->click();
        form.MenuCountActiveNew->click();
        EXPECT_TRUE(form.showsOpen());
        return DialogResult::Cancel;
    });
    clickVorgaenge();
    dialogs.verifyAllUsed();
    const auto types = vx::test::cursorOn(*dm, m->TVorgangTypen);
    ASSERT_TRUE(types->findKey({QStringLiteral("ANG")}));
    // The recount replaced the 7 by the two open processes.
    EXPECT_EQ(types->fieldByName("Aktive").asInteger(), 2);
}

// A desk task's process opens on its type and status and leaves the employee's type alone.
TEST_F(VorgaengeFensterImProgrammTest, AProcessOpenedFromATaskShowsItsTypeAndKeepsTheEmployees) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    process(*m, {});
    add(m->TVorgangTypen, {{"IDa", "BRF"}, {"Bezeichnung", "Briefe"}});
    const int id = process(
        *m, {{"Beschreibung", QStringLiteral("Brief")}, {"VorgangsTypIDa", QStringLiteral("BRF")}});
    // VorgangBuchen() works on the module's current process, so the table has to stand on the
    // right one first.
    ASSERT_TRUE(m->TVorgaenge.findKey({id}));
    // Called on the module directly, so no confirmation is scripted as it is for the window's
    // button.
    m->VorgangBuchen();
    // Set to another type than the process's, so that both effects can be told apart: the window
    // shows BRF while the remembered type stays ANG.
    employeeType() = QStringLiteral("ANG");
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        EXPECT_EQ(form.LabelTyp->text(), QStringLiteral("  BRF  -  Briefe"));
        // The process is done, so the window has to open on the done list to show it.
        EXPECT_FALSE(form.showsOpen());
        EXPECT_EQ(form.table()->fieldByName("ID").asInteger(), id);
        return DialogResult::Cancel;
    });
    // The desk reaches the processes window through this service. It is checked before the call,
    // because the program's start has to have filled it in.
    ASSERT_TRUE(vx::shell::tasks::taskServices().openProcess);
    vx::shell::tasks::taskServices().openProcess(id);
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormVorgaenge")});
    // This differs from the module button and the creation from a list, after which the employee's
    // type is the one shown.
    EXPECT_EQ(employeeType(), QStringLiteral("ANG"));
}

// "Vorgang anlegen" in the address list: the type is chosen, the list closes and the processes
// window starts a process of that type for the address.
TEST_F(VorgaengeFensterImProgrammTest, AProcessCreatedFromTheAddressListTakesTheAddress) {
    // Follows one chain of windows: the menu item in the address list opens the type chooser, the
    // list then names the processes as the next module, and the main window opens them with a new
    // process already begun.
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    vx::core::BenutzerRechte().ModulAdressen = true;
    // The fixture enabled the controls before this right was granted, so they are set again to let
    // the address button follow it.
    main->EnableSessionControls(true);
    // The address list as the program's start creates it.
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormAdressen")));
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", "Müller"}});
    add(m->TVorgangTypen, {{"IDa", "ANG"}, {"Bezeichnung", "Angebote"}});
    add(m->TVorgangTypen, {{"IDa", "BRF"}, {"Bezeichnung", "Briefe"}});
    // The type remembered differs from the one chosen below, so the window's BRF can come from the
    // choice alone.
    employeeType() = QStringLiteral("ANG");
    windows.onModal(QStringLiteral("TFormAdressen"), [&](vx::ui::Form& f) {
        auto& list = static_cast<TFormAdressen&>(f);
        EXPECT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1001}));
        QAction* item = list.item(QStringLiteral("VorgangAnlegen"));
        EXPECT_TRUE(item && item->isEnabled());
        // The EXPECT above does not stop the handler, so a missing menu item must not be
        // triggered.
        if (item)
            item->trigger();
        // 6 is the module the list asks the main window to open next, here the processes.
        EXPECT_EQ(list.nextModule(), 6);
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormVorgangTypen"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgangTypen&>(f);
        EXPECT_TRUE(form.table()->locate(QStringLiteral("IDa"), {QStringLiteral("BRF")}));
        form.take();
        return DialogResult::Ok;
    });
    int neu = 0;
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        EXPECT_EQ(form.LabelTyp->text(), QStringLiteral("  BRF  -  Briefe"));
        Table& v = *form.table();
        // The window opens with the insert already started; the handler fills in just the
        // description.
        EXPECT_EQ(v.state(), vx::db::State::Insert);
        EXPECT_EQ(v.fieldByName("AdresseID").asInteger(), 1001);
        EXPECT_TRUE(v.fieldByName("Adresse").asString().contains(QStringLiteral("Müller")))
            << v.fieldByName("Adresse").asString().toStdString();
        v.fieldByName("Beschreibung").setValue(QStringLiteral("Rückruf"));
        v.post();
        // Carries the new ID out of the handler, so that the stored row can be checked after the
        // window has closed.
        neu = v.fieldByName("ID").asInteger();
        return DialogResult::Cancel;
    });
    auto* b = main->findChild<QToolButton*>(QStringLiteral("ToolButtonAdressen"));
    ASSERT_TRUE(b);
    b->click();
    // The type chooser opens from inside the address list, and the processes window follows after
    // the list.
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TFormAdressen"), QStringLiteral("TFormVorgangTypen"),
                           QStringLiteral("TFormVorgaenge")}));
    EXPECT_EQ(stored(*m, neu, "VorgangsTypIDa").toString(), QStringLiteral("BRF"));
    EXPECT_EQ(stored(*m, neu, "AdresseID").toInt(), 1001);
    // The request is used up: the next opening starts no process.
    EXPECT_EQ(m->NeuAdresseID, 0);
    // Creating a process this way also changes the remembered type, from ANG to the chosen BRF.
    EXPECT_EQ(employeeType(), QStringLiteral("BRF"));
}

// The same from the document list: the process takes the document and its address.
TEST_F(VorgaengeFensterImProgrammTest, AProcessCreatedFromTheDocumentListTakesTheDocument) {
    // Takes the same way in separate steps, without the main window's button: the list is shown
    // directly, the menu command is run through the catalogue, and the processes window is opened
    // by a call of its own.
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    vx::test::grantAllDocumentRights();
    vx::test::addEuroAsClientCurrency(*dm);
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", "Müller"}});
    // A document is identified by its group and its number together, 1 and 17. The process must
    // take over both, and the address 1001 with them.
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 1},
                                      {"ID", 17},
                                      {"ArtID", 1},
                                      {"AdresseID", 1001},
                                      {"Status", 0},
                                      {"StatusGruppe", 1},
                                      {"Belegdatum", QDate(2025, 5, 2)},
                                      {"WaehrungIDa", "EUR"}});
    add(m->TVorgangTypen, {{"IDa", "ANG"}, {"Bezeichnung", "Angebote"}});
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    TFormBelege* list = vx::documents::formBelege();
    ASSERT_TRUE(list);
    list->show();
    // The group has to be selected before the document can be located in the list.
    list->SwitchToBelegGruppe(1);
    ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {1, 17}));
    ASSERT_TRUE(list->item(QStringLiteral("VorgangAnlegen")));
    // ANG is the single type here, so the chooser can take the current row without searching.
    windows.onModal(QStringLiteral("TFormVorgangTypen"), [&](vx::ui::Form& f) {
        static_cast<TFormVorgangTypen&>(f).take();
        return DialogResult::Ok;
    });
    // The list is passed along, as the command works on the list's current document.
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("VorgangAnlegen"), list));
    EXPECT_EQ(list->nextModule(), 6);
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        Table& v = *static_cast<TFormVorgaenge&>(f).table();
        EXPECT_EQ(v.state(), vx::db::State::Insert);
        EXPECT_EQ(v.fieldByName("BelegGruppeID").asInteger(), 1);
        EXPECT_EQ(v.fieldByName("BelegID").asInteger(), 17);
        EXPECT_EQ(v.fieldByName("AdresseID").asInteger(), 1001);
        // The display text is made from the document's kind and its number 17.
        EXPECT_EQ(v.fieldByName("Beleg").asString(), QStringLiteral("Angebot Nr. 17"));
        // The process was just begun, so it is discarded before the window closes.
        v.cancel();
        return DialogResult::Cancel;
    });
    // 0 names no process. The new one comes from the request the list left in the module.
    EXPECT_TRUE(vx::app::openProcesses(0));
}

// The tasks of a process: a new one made in the task editor books the process's deadline, and
// one deleted after both questions takes it with it.
TEST_F(VorgaengeFensterImProgrammTest,
       ATaskOfTheProcessIsMadeInTheEditorAndDeletedAfterBothQuestions) {
    // Nests two windows: the button inside the processes window opens the task editor. Each
    // handler runs when its window opens, so the order of registration does not matter.
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    const int id = process(*m, {});
    // The editor works on the shared tasks table. The link to the process must already be filled
    // in when it opens; the handler adds the rest and saves.
    windows.onModal(QStringLiteral("TDlgWiedervorlage"), [&](vx::ui::Form&) {
        Table& t = *dm->TAufgaben;
        EXPECT_EQ(t.state(), vx::db::State::Insert);
        EXPECT_EQ(t.fieldByName("LinkTable").asInteger(), 100);
        EXPECT_EQ(t.fieldByName("LinkID").asInteger(), id);
        t.fieldByName("Beschreibung").setValue(QStringLiteral("Nachfassen"));
        t.fieldByName("Status").setValue(10);
        t.fieldByName("Datum").setValue(QDate(2025, 5, 20));
        t.post();
        return DialogResult::Ok;
    });
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        // Returns after the editor's handler has finished, so the new task can be checked at once.
        form.ButtonLinkNew->click();
        Table& view = m->TVorgangAufgaben;
        EXPECT_EQ(view.recordCount(), 1);
        EXPECT_EQ(view.fieldByName("Beschreibung").asString(), QStringLiteral("Nachfassen"));
        // The process had no deadline; it now has the date of its task.
        EXPECT_EQ(form.table()->fieldByName("Datum").asDate(), QDate(2025, 5, 20));
        // Refused at the second question, the task stays.
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Aufgabe wirklich löschen?"),
                       DialogResult::Yes);
        // The second question asks whether the user has changed their mind, so Yes stops the
        // deletion here and No, in the second round, carries it out.
        dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                       DialogResult::Yes);
        form.ButtonLinkDelete->click();
        EXPECT_EQ(view.recordCount(), 1);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Aufgabe wirklich löschen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                       DialogResult::No);
        form.ButtonLinkDelete->click();
        // The processes window's view of the tasks is empty again, without being reread by the
        // test.
        EXPECT_TRUE(view.isEmpty());
        return DialogResult::Cancel;
    });
    clickVorgaenge();
    dialogs.verifyAllUsed();
    // The processes window comes first although the editor's script was registered before it: the
    // list follows the order of opening.
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TFormVorgaenge"), QStringLiteral("TDlgWiedervorlage")}));
}

// The list's layout of a type is saved for all workstations, loaded at the next opening and
// given up again for the standard one.
TEST_F(VorgaengeFensterImProgrammTest, ATypesLayoutIsSavedLoadedAgainAndGivenUp) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    process(*m, {});
    // The file name contains the type's code, ANG here, so each type has a layout of its own. It
    // lies in the program folder and thus applies to more than one workstation.
    const QString file = QDir(vx::core::ProgramDir()).filePath(QStringLiteral("VorColsANG0.conf"));
    // Finds an entry of the display menu by its object name. The ASSERT leaves just this lambda,
    // so a missing entry is reported and not triggered.
    const auto trigger = [](TFormVorgaenge& f, const char* name) {
        QAction* a = f.MenuAnzeige->menu()->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(a);
        a->trigger();
    };
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        EXPECT_FALSE(form.MenuAnzeige->isHidden());
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Soll die Spalte \"Beschreibung\" wirklich entfernt werden?"),
                       DialogResult::Yes);
        // The column removed is the change that makes the saved layout differ from the standard
        // one.
        trigger(form, "GridDelete");
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Soll die derzeitige Darstellung der Vorgänge diesen Typs "
                                      "für alle Arbeitsplätze gespeichert werden?"),
                       DialogResult::Yes);
        trigger(form, "GridSave");
        return DialogResult::Cancel;
    });
    clickVorgaenge();
    // Asserted before the window is opened again, since the second half loads this file.
    ASSERT_TRUE(QFile::exists(file));
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        EXPECT_EQ(form.loadedLayout(), file);
        // One column is left, which shows that the layout without "Beschreibung" was applied and
        // not just found.
        EXPECT_EQ(form.DBGrid->gridLayout().size(), 1);
        dialogs.expect(
            MessageKind::Confirmation,
            QStringLiteral(
                "Sind Sie sicher, dass Sie die individuelle Darstellung löschen wollen?"),
            DialogResult::Yes);
        trigger(form, "GridUseDefault");
        // Giving up the layout deletes the file at once, while the window is still open.
        EXPECT_FALSE(QFile::exists(file));
        // With the file gone there is nothing to give up, so the same entry now gives a message
        // and asks no question.
        dialogs.expect(
            MessageKind::Information,
            QStringLiteral("Dieser Vorgangs´-Typ verwendet bereits die Standard-Darstellung."));
        trigger(form, "GridUseDefault");
        return DialogResult::Cancel;
    });
    clickVorgaenge();
    dialogs.verifyAllUsed();
}

// "+" and "-" move the deadline a day. Opened as the main window's module, Alt+1 closes the window
// for the address list, but not while a process is being edited.
TEST_F(VorgaengeFensterImProgrammTest,
       DeadlineKeysAndAltOneSwitchingToTheAddressesOnceTheProcessIsSaved) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    process(*m, {});
    vx::core::BenutzerRechte().ModulAdressen = true;
    // The right was granted after the fixture had set the controls, so they are set once more.
    main->EnableSessionControls(true);
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormAdressen")));
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        // The deadline can be changed just while the process is edited, and the same state blocks
        // the first Alt+1 below.
        form.table()->edit();
        // "+" and "-" in the deadline move it a day, after what was typed.
        form.EditDatum->setFocus();
        // The signs are worked off one by one after the date: the 20th becomes 21, 22, 21 and
        // again 22, hence 22 May.
        vx::test::type(form.EditDatum, QStringLiteral("20.05.2025++-+"));
        EXPECT_EQ(form.table()->fieldByName("Datum").asDate(), QDate(2025, 5, 22));
        dialogs.expect(MessageKind::Error, QStringLiteral("Speichern Sie zuerst den Vorgang!"));
        vx::test::pressInWindow(&form, Qt::Key_1, Qt::AltModifier);
        // The window stays open with no next module, so the unsaved input is not lost.
        EXPECT_EQ(form.nextModule(), 0);
        // Ends the edit; the same key must work right afterwards.
        form.table()->cancel();
        vx::test::pressInWindow(&form, Qt::Key_1, Qt::AltModifier);
        // 1 is the address list, which the main window opens once this window has closed.
        EXPECT_EQ(form.nextModule(), 1);
        return DialogResult::Cancel;
    });
    // Needed because the main window really goes on to the address list, inside the same click as
    // the processes window.
    windows.onModal(QStringLiteral("TFormAdressen"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    clickVorgaenge();
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TFormVorgaenge"), QStringLiteral("TFormAdressen")}));
}

// The details: the address chooser is the program's address list; a chosen address replaces
// the contact person only while the process is edited. The clear buttons follow their fields
// and clear the address with its contact person; "Eigen" assigns the logged-in employee.
TEST_F(VorgaengeFensterImProgrammTest, TheDetailsChoosersAndClearButtonsChangeOnlyAnEditedProcess) {
    // Records the state after each click as a snapshot and compares the six snapshots at the end,
    // so that one difference does not hide the later ones.
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    vx::core::BenutzerRechte().ModulAdressen = true;
    main->EnableSessionControls(true);
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormAdressen")));
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", "Müller"}});
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1002}, {"Name1", "Schmidt"}});
    const int id = process(*m, {{"AdresseID", 1001}, {"AnsprechpartnerID", 5}});
    // Counts the openings of the address list. It must open while the process is just browsed too,
    // even though that choice has no effect.
    int takes = 0;
    windows.onModal(QStringLiteral("TFormAdressen"), [&](vx::ui::Form& f) {
        ++takes;
        auto& list = static_cast<TFormAdressen&>(f);
        // Takes Schmidt, 1002, in both openings, so that any change is visible against the stored
        // 1001.
        EXPECT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1002}));
        list.ToolButtonTakeClick();
        return DialogResult::Ok;
    });
    // One snapshot: the two linked IDs, with 0 for none, and which of the three clear buttons are
    // enabled.
    struct Zustand {
        int adresse, ansprechpartner;
        bool delAdresse, delAnsprechpartner, delMitarbeiter;
    };
    std::vector<Zustand> zustaende;
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        Table& v = *form.table();
        // Adds the current state to the list. The position in the list is the step number given in
        // the comments below.
        const auto merken = [&] {
            zustaende.push_back({v.fieldByName("AdresseID").asInteger(),
                                 v.fieldByName("AnsprechpartnerID").asInteger(),
                                 form.ButtonDelAdresse->isEnabled(),
                                 form.ButtonDelAnsprechpartner->isEnabled(),
                                 form.ButtonDelMitarbeiter->isEnabled()});
        };
        EXPECT_TRUE(v.locate(QStringLiteral("ID"), {id}));
        merken();  // 0: as stored
        form.ButtonAdresseWahl->click();
        merken();  // 1: browsing, nothing changed
        v.edit();
        form.ButtonAdresseWahl->click();
        merken();  // 2: the new address, no contact person
        form.ButtonEigen->click();
        merken();  // 3: the logged-in employee
        // Choosing the address had removed the contact person. A new one is set so that clearing
        // the address has something to take along.
        v.fieldByName("AnsprechpartnerID").setValue(7);
        form.ButtonDelAdresse->click();
        merken();  // 4: address and contact person gone
        form.ButtonDelMitarbeiter->click();
        merken();  // 5: no employee
        v.post();
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Diesem Vorgang ist keiner Adresse zugeordnet!"));
        // The process has been saved without an address, so there are no contact persons to choose
        // from and a message appears instead of a chooser.
        form.ButtonAnsprechpartnerWahl->click();
        return DialogResult::Cancel;
    });
    clickVorgaenge();
    dialogs.verifyAllUsed();
    EXPECT_EQ(takes, 2);
    // Asserted because the loop below reads the six expected entries by the same index.
    ASSERT_EQ(zustaende.size(), 6u);
    // The two states after "Eigen" depend on a logged-in employee with an ID above 0. The
    // expectation is derived from that ID, and a later check requires it to be true.
    const bool mitarbeiter = vx::core::toolsGlobals().CurrentUserID > 0;
    const Zustand erwartet[] = {
        {1001, 5, true, true, false},      {1001, 5, true, true, false},
        {1002, 0, true, false, false},     {1002, 0, true, false, mitarbeiter},
        {0, 0, false, false, mitarbeiter}, {0, 0, false, false, false}};
    for (size_t i = 0; i < zustaende.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zustaende[i].adresse, erwartet[i].adresse);
        EXPECT_EQ(zustaende[i].ansprechpartner, erwartet[i].ansprechpartner);
        EXPECT_EQ(zustaende[i].delAdresse, erwartet[i].delAdresse);
        EXPECT_EQ(zustaende[i].delAnsprechpartner, erwartet[i].delAnsprechpartner);
        EXPECT_EQ(zustaende[i].delMitarbeiter, erwartet[i].delMitarbeiter);
    }
    EXPECT_TRUE(mitarbeiter);
    // The snapshots showed 0 for the cleared fields; the stored row must hold null, not the number
    // 0.
    EXPECT_TRUE(stored(*m, id, "AdresseID").isNull());
    EXPECT_TRUE(stored(*m, id, "AnsprechpartnerID").isNull());
}

// The document chooser is the program's document list: the document taken while editing sets
// the process's document and, after the question, its address and contact person.
TEST_F(VorgaengeFensterImProgrammTest, AChosenDocumentBringsItsAddressAfterTheQuestion) {
    // The process starts with address 1001 and the document belongs to 1002, so the address found
    // at the end shows that the question was asked and followed.
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    vx::test::grantAllDocumentRights();
    vx::test::addEuroAsClientCurrency(*dm);
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", "Müller"}});
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1002}, {"Name1", "Schmidt"}});
    // The contact person 8 is in AnprechpartnerID of the document and arrives in AnsprechpartnerID
    // of the process; the two field names differ.
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 1},
                                      {"ID", 17},
                                      {"ArtID", 1},
                                      {"AdresseID", 1002},
                                      {"AnprechpartnerID", 8},
                                      {"Status", 0},
                                      {"StatusGruppe", 1},
                                      {"Belegdatum", QDate(2025, 5, 2)},
                                      {"WaehrungIDa", "EUR"}});
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    const int id = process(*m, {{"AdresseID", 1001}});
    // Stands in for the user in the document list: selects the group, then the document, and takes
    // it.
    windows.onModal(QStringLiteral("TFormBelege"), [&](vx::ui::Form& f) {
        auto& list = static_cast<TFormBelege&>(f);
        list.SwitchToBelegGruppe(1);
        EXPECT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {1, 17}));
        list.ToolButtonTakeClick();
        return DialogResult::Ok;
    });
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        Table& v = *form.table();
        EXPECT_TRUE(v.locate(QStringLiteral("ID"), {id}));
        // A chosen document is taken over while the process is edited, so the edit has to begin
        // before the chooser is opened.
        v.edit();
        // Comes up inside the click below, after the document list has closed. Yes replaces the
        // address that is already there.
        dialogs.expect(
            MessageKind::Confirmation,
            QStringLiteral("Soll auch die Adresse des Beleges mit dem Vorgang verknüpft werden?"),
            DialogResult::Yes);
        form.ButtonBelegWahl->click();
        v.post();
        return DialogResult::Cancel;
    });
    clickVorgaenge();
    dialogs.verifyAllUsed();
    EXPECT_EQ(stored(*m, id, "BelegGruppeID").toInt(), 1);
    EXPECT_EQ(stored(*m, id, "BelegID").toInt(), 17);
    EXPECT_EQ(stored(*m, id, "AdresseID").toInt(), 1002);
    EXPECT_EQ(stored(*m, id, "AnsprechpartnerID").toInt(), 8);
}

// The list shows the process's description as soon as the window opens; the document chooser
// opens on the process's document; the employee chooser's employee becomes the process's while
// it is edited, and changes nothing while it is only browsed.
TEST_F(VorgaengeFensterImProgrammTest, TheChoosersOpenOnTheDocumentAndTakeAnEmployee) {
    // Checks three things in one opening of the window: the text shown by the grid, the row on
    // which the document list opens, and what the chosen employee changes while browsing and while
    // editing.
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    vx::test::grantAllDocumentRights();
    vx::test::addEuroAsClientCurrency(*dm);
    // Three documents with the wanted one in the middle: a list opening on its first or last row
    // would show 16 or 18, not 17.
    for (const int beleg : {16, 17, 18})
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 1},
                                          {"ID", beleg},
                                          {"ArtID", 1},
                                          {"Status", 0},
                                          {"StatusGruppe", 1},
                                          {"Belegdatum", QDate(2025, 5, 2)},
                                          {"WaehrungIDa", "EUR"}});
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 7}, {"Name", "Meier"}, {"Aktiv", 1}});
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    const int id = process(*m, {{"BelegGruppeID", 1}, {"BelegID", 17}});
    int geoeffnet = 0;
    // Notes the row on which the list opened and cancels, so that the process's document stays as
    // it is.
    windows.onModal(QStringLiteral("TFormBelege"), [&](vx::ui::Form&) {
        geoeffnet = dm->TBelege->fieldByName("ID").asInteger();
        return DialogResult::Cancel;
    });
    // Serves both openings of the employee list and chooses Meier, 7, each time. The result is the
    // one take() has set on the form.
    windows.onModal(QStringLiteral("TFormBenutzer"), [&](vx::ui::Form& f) {
        auto& list = static_cast<vx::shell::ListForm&>(f);
        EXPECT_TRUE(list.table()->locate(QStringLiteral("ID"), {7}));
        list.take();
        return list.modalResult();
    });
    QVariant imBrowse;
    QString gezeigt;
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        Table& v = *form.table();
        EXPECT_TRUE(v.locate(QStringLiteral("ID"), {id}));
        // The list's description column as the grid shows it when the window opens.
        gezeigt = form.DBGrid->model()->index(0, 1).data().toString();
        form.ButtonBelegWahl->click();
        form.ButtonMitarbeiterWahl->click();
        // Noted between the two choices: at this point the employee was chosen while the process
        // was not being edited.
        imBrowse = v.fieldByName("BenutzerID").value();
        v.edit();
        form.ButtonMitarbeiterWahl->click();
        v.post();
        return DialogResult::Cancel;
    });
    clickVorgaenge();
    dialogs.verifyAllUsed();
    EXPECT_EQ(gezeigt, QStringLiteral("Anfrage"));
    EXPECT_EQ(geoeffnet, 17);
    EXPECT_TRUE(imBrowse.isNull()) << imBrowse.toString().toStdString();
    EXPECT_EQ(stored(*m, id, "BenutzerID").toInt(), 7);
}

// With the archive in use the window's "Ablage" opens the archive of the current process, and
// afterwards shows that it has files.
// The processes window opened on a process among others of its type stands on that process, and
// the global keys link it, and follow the window to another row; the table level stands for
// all processes.
TEST_F(VorgaengeFensterImProgrammTest, TheGlobalKeysResolveTheCurrentProcess) {
    // Resolves the window's record three times: as opened, after moving to another row, and for
    // the whole table. The results are copied out of the handler and checked after the window has
    // closed.
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    const int erster = process(*m, {{"Beschreibung", QStringLiteral("Anfrage Müller")}});
    const int zweiter = process(*m, {{"Beschreibung", QStringLiteral("Reklamation")}});
    vx::shell::Resolution gezeigt, danach, tabelle;
    int art = 0;
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        // The kind is found by the window's object name and must be 100, the number that task
        // links use for a process.
        art = vx::shell::recordKindOfWindow(f.objectName());
        gezeigt = vx::shell::ResolveCurrentRecord(*dm, &f, false, QStringLiteral("Extra-Felder"));
        EXPECT_TRUE(
            static_cast<TFormVorgaenge&>(f).table()->locate(QStringLiteral("ID"), {erster}));
        danach = vx::shell::ResolveCurrentRecord(*dm, &f, false, QStringLiteral("Extra-Felder"));
        // The third argument switches from the current record to the table as a whole.
        tabelle = vx::shell::ResolveCurrentRecord(*dm, &f, true, QStringLiteral("Extra-Felder"));
        return DialogResult::Cancel;
    });
    // Opens on the second process, so that a window standing on its first row would be noticed.
    ASSERT_TRUE(vx::app::openProcesses(zweiter));
    EXPECT_EQ(art, 100);
    ASSERT_TRUE(gezeigt.ok);
    EXPECT_EQ(gezeigt.kind(), 100);
    EXPECT_EQ(gezeigt.record.context.linkId, zweiter);
    EXPECT_TRUE(gezeigt.record.caption.startsWith(QStringLiteral("VORGANG Nr. ") +
                                                  QString::number(zweiter) +
                                                  QStringLiteral(" - Reklamation")))
        << qPrintable(gezeigt.record.caption);
    ASSERT_TRUE(danach.ok);
    EXPECT_EQ(danach.record.context.linkId, erster);
    EXPECT_TRUE(danach.record.caption.contains(QStringLiteral("Anfrage Müller")))
        << qPrintable(danach.record.caption);
    ASSERT_TRUE(tabelle.ok);
    EXPECT_EQ(tabelle.kind(), 100);
    // The table level has no process ID; the link carries -10000 in its place, and the caption is
    // the plural without a number.
    EXPECT_EQ(tabelle.record.context.linkId, -10000);
    EXPECT_EQ(tabelle.record.caption, QStringLiteral("VORGÄNGE"));
}

// The same window with the archive switched on by the settings. The folder they name is created by
// the base fixture before the client opens.
class VorgangAblageImProgrammTest : public VorgaengeFensterImProgrammTest {
protected:
    // This text replaces the default settings as a whole, so Vorgaenge=1 has to be repeated in
    // front of the archive's section.
    VorgangAblageImProgrammTest()
        : VorgaengeFensterImProgrammTest("Vorgaenge=1\n[DateiAblage]\nStatisch=%Ablage") {}
};

// Clicks the archive button and lets the scripted archive window file one document. The button's
// text before and after shows the effect in the window, and the link row shows what was stored.
TEST_F(VorgangAblageImProgrammTest, TheProcessesArchiveButtonFilesForTheProcess) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    const int id = process(*m, {});
    // Must be in place before the processes window opens, because the archive window comes up
    // inside the click on the button.
    const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("angebot.pdf"));
    // A reference to the helper's member, so it shows the text set during the window run when it
    // is read further down.
    const QString& headline = ablage.headline;
    QString vorher, nachher;
    bool sichtbar = false;
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& w) {
        auto& form = static_cast<TFormVorgaenge&>(w);
        sichtbar = !form.ButtonDateiAblage->isHidden();
        vorher = form.ButtonDateiAblage->text();
        form.ButtonDateiAblage->click();
        // Read right after the click: the check mark has to appear without the window being opened
        // again.
        nachher = form.ButtonDateiAblage->text();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::app::openProcesses(id));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(vorher, QStringLiteral("Ablage"));
    EXPECT_EQ(nachher, QStringLiteral("Ablage ✓"));
    EXPECT_TRUE(headline.contains(QStringLiteral("VORGANG Nr. ") + QString::number(id)))
        << qPrintable(headline);
    vx::db::Table& links = vx::calendar::fileArchive()->module()->TDateiLink();
    // Rereads the links, as the row was added while the window was open, and first() then selects
    // it.
    links.refresh();
    ASSERT_FALSE(links.isEmpty());
    links.first();
    EXPECT_EQ(links.fieldByName("LinkTable").asInteger(), 100);
    EXPECT_EQ(links.fieldByName("LinkID").asInteger(), id);
}

// The archive key files for the window's process; afterwards the button shows it, and it follows
// the window from process to process.
TEST_F(VorgangAblageImProgrammTest, TheArchiveKeyShowsTheProcesssFilesOnItsButton) {
    // Files through the key's function and not through the button, and then moves between two
    // processes to see whether the button follows.
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    const int erster = process(*m, {});
    const int zweiter = process(*m, {{"Beschreibung", QStringLiteral("Reklamation")}});
    const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("angebot.pdf"));
    QStringList gesehen;
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& w) {
        auto& form = static_cast<TFormVorgaenge&>(w);
        Table& v = *form.table();
        // Four readings: the second process before filing, after filing, then the first process,
        // which has no files, and the second again. Expected are "Ablage", with the mark, without
        // it, and with it.
        gesehen << form.ButtonDateiAblage->text();
        vx::shell::OpenDateiAblage(*dm, &form, false);
        gesehen << form.ButtonDateiAblage->text();
        EXPECT_TRUE(v.locate(QStringLiteral("ID"), {erster}));
        gesehen << form.ButtonDateiAblage->text();
        EXPECT_TRUE(v.locate(QStringLiteral("ID"), {zweiter}));
        gesehen << form.ButtonDateiAblage->text();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::app::openProcesses(zweiter));
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Ablage"), QStringLiteral("Ablage ✓"),
                                    QStringLiteral("Ablage"), QStringLiteral("Ablage ✓")}));
    // The headline names the process by its link text: its type and the second one's description.
    EXPECT_TRUE(ablage.headline.contains(QStringLiteral("V-ANG, Reklamation")))
        << qPrintable(ablage.headline);
}

// A process remembered from the process list's menu is offered in the task list's menu of
// another process, and the task chosen there is linked to it after the question.
TEST_F(VorgaengeFensterImProgrammTest, ATaskIsLinkedToTheRememberedProcess) {
    // Remembers one process, moves to another one that has a task, and links that task to the
    // remembered process. The window is opened on the second process, so its task list has a task
    // from the start.
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    const int gemerkt = process(*m, {});
    const int anderer = process(*m, {{"Beschreibung", QStringLiteral("Reklamation")}});
    Table& t = *dm->TAufgaben;
    t.append();
    t.fieldByName("MandantID").setValue(dm->Mandant.ID);
    t.fieldByName("LinkTable").setValue(100);
    // The task starts out linked to the other process, which is why the menu later asks before
    // overwriting the link.
    t.fieldByName("LinkID").setValue(anderer);
    t.fieldByName("Status").setValue(10);
    t.fieldByName("Beschreibung").setValue(QStringLiteral("Rückruf"));
    t.post();
    const int aufgabe = t.fieldByName("ID").asInteger();
    // Both flags start with the opposite of what is expected, so the checks fail if the handler
    // does not run.
    bool vorherAngeboten = true, merkenAn = false;
    QString angeboten;
    windows.onModal(QStringLiteral("TFormVorgaenge"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgaenge&>(f);
        Table& v = *form.table();
        // Nothing has been remembered yet, so there must be no menu for the task.
        vorherAngeboten = form.taskMenu() != nullptr;
        EXPECT_TRUE(v.locate(QStringLiteral("ID"), {gemerkt}));
        // The menu is built for the caller, who has to delete it after use.
        QMenu* menu = form.processMenu();
        merkenAn = menu->actions().first()->isEnabled();
        menu->actions().first()->trigger();
        delete menu;
        // Moves on after remembering, since the offer has to appear at another process's task.
        EXPECT_TRUE(v.locate(QStringLiteral("ID"), {anderer}));
        QMenu* tasks = form.taskMenu();
        // Guards the use of the menu. If there is none, the offered text stays empty and the check
        // after the window fails.
        if (tasks) {
            angeboten = tasks->actions().first()->text();
            dialogs.expect(MessageKind::Confirmation,
                           QStringLiteral("Verknüpfung von Aufgabe überschreiben?"),
                           DialogResult::Yes);
            // The question scripted above comes up inside this call, and the link is overwritten
            // after the answer Yes.
            tasks->actions().first()->trigger();
            delete tasks;
        }
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::app::openProcesses(anderer));
    dialogs.verifyAllUsed();
    EXPECT_FALSE(vorherAngeboten);
    EXPECT_TRUE(merkenAn);
    EXPECT_TRUE(angeboten.startsWith(QStringLiteral("Verknüpfen mit VORGANG Nr. ") +
                                     QString::number(gemerkt)))
        << qPrintable(angeboten);
    const auto tasks = vx::test::cursorOn(*dm, *dm->TAufgaben);
    ASSERT_TRUE(tasks->locate(QStringLiteral("ID"), {aufgabe}));
    EXPECT_EQ(tasks->fieldByName("LinkTable").asInteger(), 100);
    // The task still points to a process, but its ID has changed from the second one to the
    // remembered one.
    EXPECT_EQ(tasks->fieldByName("LinkID").asInteger(), gemerkt);
}

}  // namespace
