/*
 * Drives the task panel inside a real main window, mostly by clicking its buttons, and checks the
 * grid, the tables and the messages shown. The panel hands work such as completing or postponing
 * to the callbacks in taskServices(), which the tests replace with recorders. Message boxes are
 * scripted beforehand through `dialogs`, modal forms through `windows`. User options live in the
 * session and reach the user file by saving, so some tests read them back from there. The clock is
 * fixed, as birthdays and day limits depend on today.
 */
#include "shell/tasks/forms/TaskPanel.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/UserSettings.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/SpinEditPlus.h"
#include "shell/ModuleRegistry.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/tasks/TaskDates.h"
#include "shell/tasks/TaskServices.h"
#include "shell/tasks/forms/TasksRegistration.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

using namespace vx::shell::tasks;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

const QDate kHeute(2024, 5, 10);

// Builds the main window for each test on the data module of the client fixture. The tasks are
// registered before the window is created, and the panel is then looked up as its child, so the
// window keeps ownership and `panel` is a plain pointer.
class TaskPanelTest : public vx::test::ClientFixture {
protected:
    TaskPanelTest() : clock(kHeute) {
        registerTasks(vx::ui::catalogue());
        main = std::make_unique<TVelmarixMainForm>();
        main->attachDataModule(dm.get(), true);
        panel = main->findChild<TaskPanel*>(QStringLiteral("PanelAufgaben"));
    }
    ~TaskPanelTest() override {
        // The window goes first, while the data module of the base class still exists. The
        // services and the module registry are shared by the whole process and hold callbacks that
        // refer to locals of the finished test, so both are emptied for the next one.
        main.reset();
        taskServices() = {};
        vx::shell::ModuleRegistry::instance().clear();
    }

    // Adds a task for employee 1 with its deadline at nine o'clock, `days` from today, and returns
    // its ID. The fields in `more` are written in a second step and so override the defaults;
    // passing an empty BenutzerID, for instance, makes the task a general one.
    int task(const char* text, int days, vx::test::FieldValues more = {}) {
        vx::db::Table& t = *dm->TAufgaben;
        vx::test::addPlain(t, {{"Beschreibung", QString::fromUtf8(text)},
                               {"BenutzerID", 1},
                               {"StatusGruppe", 2},
                               {"Art", 3},
                               {"MandantID", 1},
                               {"Datum", kHeute.addDays(days)},
                               {"DeadlineIndex", QDateTime(kHeute.addDays(days), QTime(9, 0))}});
        t.refresh();
        // The ID is given by the table, so it is read from the last record, which is expected to
        // be the new one.
        t.last();
        const int id = t.fieldByName("ID").asInteger();
        if (more.size() > 0) {
            t.edit();
            for (const vx::test::FieldValue& v : more)
                t.fieldByName(QString::fromUtf8(v.field)).setValue(v.value);
            t.post();
        }
        return id;
    }
    template <class T>
    T* ctl(const char* name) {
        // ASSERT can't be used in a function that returns a value, so a missing control is
        // reported by its name and the null pointer is returned.
        T* c = panel->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QPushButton* button(const char* name) { return ctl<QPushButton>(name); }
    // Counts what the grid offers to the user, not what the table holds.
    int rows() { return panel->grid()->cursorModel()->rowCount(); }
    // Selects by description in the view's table, as the panel acts on its current row; the texts
    // within a test have to differ.
    void select(const char* text) {
        ASSERT_TRUE(dm->TBenutzerAufgaben->locate("Beschreibung", {QString::fromUtf8(text)}));
    }
    QString heading() { return ctl<QLabel>("StaticTextWT")->text(); }

    // Comes before the window, since members are built in this order and the window has to start
    // under the fixed date.
    vx::core::FixedClock clock;
    vx::test::ScriptedWindows windows;
    std::unique_ptr<TVelmarixMainForm> main;
    TaskPanel* panel = nullptr;
};

TEST_F(TaskPanelTest, TheMainWindowShowsTheOwnViewWithItsLimit) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(main->centralWidget(), panel);
    task("heute", 0);
    task("morgen", 1);
    task("übermorgen", 2);
    // An employee whose limit is one day.
    main->session()->optionen().TermineTage = 1;
    panel->refresh();
    EXPECT_EQ(heading(), "Aufgaben & Wiedervorlagen");
    EXPECT_TRUE(button("ButtonWiedervorlage")->isChecked());
    EXPECT_EQ(rows(), 1);
    // Changing the number takes effect at once, without a refresh from the test: three days cover
    // today up to the day after tomorrow.
    ctl<vx::ui::TSpinEditPlus>("EditAnzeige")->setText("3");
    EXPECT_EQ(rows(), 3);
    // Without the limit all, and the limit is no choice of the done view.
    ctl<QCheckBox>("CheckBoxLimit")->click();
    EXPECT_FALSE(ctl<vx::ui::TSpinEditPlus>("EditAnzeige")->isEnabled());
    ctl<QCheckBox>("CheckBoxLimit")->click();
    button("ButtonAnzeigeErledigte")->click();
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(ctl<QCheckBox>("CheckBoxLimit")->isEnabled());
    EXPECT_FALSE(button("ButtonAWUp")->isEnabled());
}

// The limit is the employee's: his login reads it from his user file and his logout writes a
// changed one back.
TEST_F(TaskPanelTest, TheDayLimitIsTheEmployeesOwn) {
    task("heute", 0);
    task("in vier Tagen", 4);
    task("in neun Tagen", 9);
    vx::core::UserOptionen o = vx::core::LoadFormOptionen(1, false);
    o.TermineTage = 5;
    // Marks the options as changed before they are written; the flag is also what the panel sets
    // when the user picks another limit.
    o.Geaendert = true;
    vx::core::SaveFormOptionen(1, o, true);
    // The login works on the current record of the user table, so the employee is looked up first.
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {1}));
    ASSERT_TRUE(main->session()->NachAnmeldung(false));
    panel->refresh();
    auto* anzeige = ctl<vx::ui::TSpinEditPlus>("EditAnzeige");
    // Five days reach from today to the fourth day ahead, which gives two rows; the task nine days
    // ahead needs the 12 entered below.
    EXPECT_EQ(anzeige->value(), 5);
    EXPECT_EQ(rows(), 2);
    // Showing the loaded limit in the edit field must not count as a change by the user, or a mere
    // login would mark the options for saving.
    EXPECT_FALSE(main->session()->optionen().Geaendert);
    anzeige->setText("12");
    EXPECT_EQ(rows(), 3);
    main->session()->SaveUserDaten();
    EXPECT_EQ(vx::core::LoadFormOptionen(1, false).TermineTage, 12);
}

TEST_F(TaskPanelTest, ActionButtonsWaitForTheTaskServices) {
    const char* actions[] = {"ButtonKalender", "ButtonNew",   "ButtonEdit",        "ButtonErledigt",
                             "ButtonPrint",    "ButtonTimer", "ButtonAufschieben", "ButtonHeute"};
    panel->refresh();
    for (const char* name : actions)
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    // Seven callbacks serve the eight buttons. Setting them changes nothing on screen by itself;
    // the panel looks at them again on its next refresh.
    TaskServices& s = taskServices();
    s.showCalendar = [] {};
    s.createDialog = [] { return true; };
    s.showDialog = [](vx::db::Table&, bool) { return 1; };
    s.complete = [] {};
    s.printList = [] {};
    s.stopWatch = [] {};
    s.postpone = [](int, const QDate&) {};
    panel->refresh();
    for (const char* name : actions)
        EXPECT_TRUE(button(name)->isEnabled()) << name;
}

TEST_F(TaskPanelTest, FiveWeekStepsReachTheNoteOnCommercialMonths) {
    dialogs.expect(MessageKind::Information,
                   "Je 30 Tage wird kaufmännisch um einen Monat aufgeschoben.");
    // Weeks add up: four clicks give 28 days, the fifth passes 30 and brings the note. The month
    // button sets 30 instead of adding to the 35, and the one note scripted here has to do for all
    // six clicks.
    for (int i = 0; i < 5; ++i)
        button("ButtonWoche")->click();
    EXPECT_EQ(panel->tage(), 35);
    button("ButtonMonat")->click();
    EXPECT_EQ(panel->tage(), 30);
}

TEST_F(TaskPanelTest, CompletingARecurringTaskFollowsTheChoice) {
    QStringList calls;
    TaskServices& s = taskServices();
    // Reads the ID from TAufgaben although the selection is made in the view's table: the panel
    // has to bring the main table to the selected task before it calls a service.
    s.complete = [&] { calls << "complete " + dm->TAufgaben->fieldByName("ID").asString(); };
    s.postpone = [&](int days, const QDate& date) {
        calls << QStringLiteral("postpone %1 %2").arg(days).arg(date.toString(Qt::ISODate));
    };
    const int id = task("wöchentlich", 0, {{"Intervall", 7}});
    task("einmalig", 0);
    panel->refresh();
    // Yes moves the task on by its interval, 7 days from May 10 to May 17, passed as a date with 0
    // days. No completes it for good, and Abort does nothing, which is why three passes leave two
    // calls.
    const DialogResult answers[] = {DialogResult::Yes, DialogResult::No, DialogResult::Abort};
    int next = 0;
    windows.onModal("TDlgSelect", [&](vx::ui::Form&) { return answers[next++]; });
    for (int i = 0; i < 3; ++i) {
        select("wöchentlich");
        // Ctrl+B of the main window clicks "Erledigt".
        vx::test::pressInWindow(main.get(), Qt::Key_B, Qt::ControlModifier);
    }
    select("einmalig");
    // A task without an interval is completed without the question; the handler has no fourth
    // answer to give.
    button("ButtonErledigt")->click();
    const QString einmalig = dm->TBenutzerAufgaben->fieldByName("ID").asString();
    EXPECT_EQ(calls, (QStringList{"postpone 0 2024-05-17", "complete " + QString::number(id),
                                  "complete " + einmalig}));
}

TEST_F(TaskPanelTest, DeletingFollowsTheLinkAndGroupRules) {
    // Both tasks carry the same link and differ in Art: with 1 the deletion is refused, with the
    // default 3 it is allowed after two questions.
    task("verknüpfte Aufgabe", 0, {{"Art", 1}, {"LinkTable", 10}});
    task("verknüpfte Wiedervorlage", 0, {{"LinkTable", 10}});
    const int group = task("Gruppe", 0, {{"Art", 0}});
    task("in Gruppe 1", 5, {{"GruppeID", group}});
    task("in Gruppe 2", 6, {{"GruppeID", group}});
    panel->refresh();
    ctl<QCheckBox>("CheckBoxLimit")->click();
    // The order follows the loop below: the linked task, the group, then the follow-up. The last
    // question asks about second thoughts, so No is the answer that lets the deletion go ahead.
    dialogs
        .expect(MessageKind::Error,
                "Aufgaben mit Verknüpfung zu Adresse, Beleg, Vorgang oder Inventar können hier "
                "nicht gelöscht werden!")
        .expect(MessageKind::Error,
                "Dieser Gruppe sind 2 Aufgaben zugeordnet.\rLöschen nicht möglich!")
        .expect(MessageKind::Confirmation, "Wiedervorlage wirklich löschen?", DialogResult::Yes)
        .expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", DialogResult::No);
    for (const char* text : {"verknüpfte Aufgabe", "Gruppe", "verknüpfte Wiedervorlage"}) {
        select(text);
        button("ButtonDelete")->click();
    }
    EXPECT_EQ(rowsOf(*dm->TAufgaben, "Beschreibung", "verknüpfte Wiedervorlage"), 0);
    EXPECT_EQ(rowsOf(*dm->TAufgaben, "Beschreibung", "verknüpfte Aufgabe"), 1);
    EXPECT_EQ(rowsOf(*dm->TAufgaben, "Beschreibung", "Gruppe"), 1);
}

TEST_F(TaskPanelTest, AButtonOnATaskDeletedElsewhereLeavesItsNeighbourAlone) {
    // Every look for other workstations' saves re-reads the desk: the selected task's
    // neighbour takes its place while the button's action runs.
    QStringList calls;
    TaskServices& s = taskServices();
    const auto onTask = [this] { return dm->TAufgaben->fieldByName("ID").asString(); };
    s.complete = [&] { calls << "complete " + onTask(); };
    s.postpone = [&](int days, const QDate&) {
        calls << QStringLiteral("postpone %1 ").arg(days) + onTask();
    };
    s.stopWatch = [&] { calls << "stop watch " + onTask(); };
    struct Case {
        const char* button;
        int tage;
    };
    // Postponing needs a number of days to act on, hence the 3; the other buttons work without
    // one.
    const Case cases[] = {
        {"ButtonErledigt", 0}, {"ButtonAufschieben", 3}, {"ButtonHeute", 0},
        {"ButtonTimer", 0},    {"ButtonDelete", 0},
    };
    // With no waiting time between two looks, the other workstation's deletion is noticed while
    // the click is being handled, which is the moment this test is about.
    dm->database()->setPollInterval(0);
    for (const Case& c : cases) {
        const int before = task("davor", 0);
        const int gone = task("gelöscht", 0);
        const int after = task("danach", 0);
        panel->refresh();
        panel->setTage(c.tage);
        select("gelöscht");
        {
            // A second database object on the same folder plays the other workstation. The inner
            // block closes it before the click, so the deletion is on disk by then and the panel's
            // own tables haven't been told of it.
            const std::unique_ptr<vx::db::Database> workstation =
                vx::test::openTestDatabase(program.path());
            vx::db::Table elsewhere(*workstation);
            elsewhere.setFolder(dm->TAufgaben->folder());
            elsewhere.setTableName(dm->TAufgaben->tableName());
            elsewhere.open();
            ASSERT_TRUE(elsewhere.locate(QStringLiteral("ID"), {gone})) << c.button;
            elsewhere.deleteRecord();
        }
        // The delete button gets this message too, in place of its usual question.
        dialogs.expect(MessageKind::Error, "Aufgabe nicht gefunden!");
        button(c.button)->click();
        // A recorded call would carry the ID of the task the service was about to change, which
        // points to the neighbour that slid into the place.
        EXPECT_TRUE(calls.isEmpty()) << c.button << calls.join(u',').toStdString();
        EXPECT_EQ(dialogs.pending(), 0) << c.button;
        // Needed for the delete button above all, which calls no recorder: its mistake would show
        // up here as a missing row.
        for (const int id : {before, after})
            EXPECT_EQ(rowsOf(*dm->TAufgaben, "ID", id), 1) << c.button;
        calls.clear();
        // Removes the neighbours so that the next case finds its own three texts and no older
        // ones.
        for (const int id : {before, after}) {
            ASSERT_TRUE(dm->TAufgaben->locate(QStringLiteral("ID"), {id}));
            dm->TAufgaben->deleteRecord();
        }
    }
}

TEST_F(TaskPanelTest, TheStopWatchOfABilledTaskIsRefusedAndReleased) {
    int runs = 0;
    taskServices().stopWatch = [&] { ++runs; };
    // Berechnen 2 marks the task as billed for this check.
    task("berechnet", 0, {{"Berechnen", 2}});
    task("offen", 0);
    panel->refresh();
    dialogs.expect(MessageKind::Error, "Diese Aufgabe wurde bereits berechnet!");
    select("berechnet");
    button("ButtonTimer")->click();
    // The click has already pressed the button in, so the refusal has to release it again or it
    // would look as if the watch were running.
    EXPECT_FALSE(button("ButtonTimer")->isChecked());
    select("offen");
    button("ButtonTimer")->click();
    EXPECT_EQ(runs, 1);
}

TEST_F(TaskPanelTest, LinksOfAnotherClientNameItsNumber) {
    task("Vorgang", 0, {{"LinkTable", 100}, {"LinkID", 4}, {"MandantID", 9}});
    task("Offener Posten", 0, {{"LinkTable", 40}, {"LinkID", 4}, {"MandantID", 7}});
    panel->refresh();
    // Active client is 1, so both links are foreign. One goes through ShowTaskLink, the other
    // through FollowTaskLink, and the two ways must give the same kind of message.
    dialogs.expect(MessageKind::Error, "Die Verknüpfung bezieht sich auf Mandant 9!")
        .expect(MessageKind::Error, "Die Verknüpfung bezieht sich auf Mandant 7!");
    select("Vorgang");
    panel->ShowTaskLink(1);
    select("Offener Posten");
    panel->FollowTaskLink();
}

TEST_F(TaskPanelTest, HistoryViewsReleaseTheViewButtonsUntilTheNormalView) {
    task("erfasst", 0, {{"ErfasstBenutzerID", 1}});
    task("später", 9, {{"ErfasstBenutzerID", 1}});
    panel->refresh();
    // The second task lies nine days ahead and is hidden by the day limit until the history, which
    // has no limit, shows both.
    EXPECT_EQ(rows(), 1);
    QMenu* menu = panel->findChild<QMenu*>("PopupMenuAnzeige");
    ASSERT_NE(menu, nullptr);
    // Finds the entry by object name, not by caption. Should it be missing, nothing is triggered
    // and the heading below gives it away.
    for (QAction* a : menu->actions())
        if (a->objectName() == u"ZuletztErfasst")
            a->trigger();
    EXPECT_EQ(heading(), "A&W-Erfassungshistorie");
    EXPECT_EQ(rows(), 2);
    for (const char* name : {"ButtonWiedervorlage", "ButtonAufgaben", "ButtonNachfassen"})
        EXPECT_FALSE(button(name)->isChecked()) << name;
    // The history is neither an open nor a done view, so the choices that belong to the normal
    // views are locked until one of them is back.
    EXPECT_FALSE(button("ButtonAnzeigeOffene")->isEnabled());
    EXPECT_FALSE(ctl<QCheckBox>("CheckBoxLimit")->isEnabled());
    QLabel* h = ctl<QLabel>("StaticTextWT");
    // The double click on the heading is sent straight to the label; it is the way back to the
    // normal view and must also restore button, limit and row count.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), h->mapToGlobal(QPointF(2, 2)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(h, &dbl);
    EXPECT_EQ(heading(), "Aufgaben & Wiedervorlagen");
    EXPECT_TRUE(button("ButtonWiedervorlage")->isChecked());
    EXPECT_TRUE(button("ButtonAnzeigeOffene")->isEnabled());
    EXPECT_EQ(rows(), 1);
}

}  // namespace

namespace {

TEST_F(TaskPanelTest, TheGreetingAfterLoginIsRememberedInTheUserFile) {
    vx::db::Table& b = *dm->TBenutzer;
    // The table's own checks before posting are set aside so that two fields can be written alone.
    // After a move the source is in an unspecified state, hence the explicit nullptr; the checks
    // are put back before the greeting runs.
    auto rules = std::move(b.beforePost);
    b.beforePost = nullptr;
    ASSERT_TRUE(b.locate("ID", {1}));
    b.edit();
    b.fieldByName("Geburtstag").setValue(QDate(1970, 5, 10));
    // Stored with a comma between the two parts; the greeting expected below has a space there.
    b.fieldByName("Name").setValue(QStringLiteral("Anna,Beispiel"));
    b.post();
    b.beforePost = std::move(rules);
    dialogs.expect(MessageKind::Information,
                   "Hallo Anna Beispiel!\rHerzlichen Glückwunsch zum Geburtstag!");
    ASSERT_TRUE(vx::ui::catalogue().run("CheckBenutzerGeburtstag", main.get()));
    EXPECT_EQ(main->session()->optionen().GeburtstagJahr, 2024);
    // Read from the user file rather than the session: the year has to be saved with the greeting,
    // so that a later login knows of it.
    EXPECT_EQ(vx::core::LoadFormOptionen(1, false).GeburtstagJahr, 2024);
    // The second login of the year greets no more.
    ASSERT_TRUE(vx::ui::catalogue().run("CheckBenutzerGeburtstag", main.get()));
}

}  // namespace

namespace {

TEST_F(TaskPanelTest, PrintingListsTheOwnActiveTasksOfTheDaysAskedFor) {
    task("heute", 0);
    task("in zehn Tagen", 10);
    task("allgemein", 0, {{"BenutzerID", QVariant()}});
    QStringList printed;
    // Walks the view at the moment of printing and so records what a printout would list,
    // including its order.
    taskServices().printList = [&] {
        vx::db::Table& v = *dm->TBenutzerAufgaben;
        for (v.first(); !v.eof(); v.next())
            printed << v.fieldByName("Beschreibung").asString();
    };
    panel->refresh();
    // Starts from the general view on purpose: the printout must take the employee's own tasks
    // even though another view is open.
    button("ButtonAufgaben")->click();
    EXPECT_EQ(rows(), 1);
    windows.onModal("TDlgWiedervorlageDruck", [](vx::ui::Form& f) {
        EXPECT_EQ(f.helpCode(), 91300);
        auto* tage = f.findChild<vx::ui::TSpinEditPlus*>("EditTage");
        EXPECT_EQ(tage->value(), 7);
        // Eleven days count today as the first and reach exactly to the task ten days ahead; the 7
        // offered by the dialog would leave it out.
        tage->setText("11");
        f.findChild<QPushButton*>("ButtonDrucken")->click();
        return f.modalResult();
    });
    button("ButtonPrint")->click();
    EXPECT_EQ(printed, (QStringList{"heute", "in zehn Tagen"}));
    // The number of days for printing is kept apart from the limit on the desk and marked as
    // changed, to be saved with the other options.
    EXPECT_EQ(main->session()->optionen().TermineTageDruck, 11);
    EXPECT_TRUE(main->session()->optionen().Geaendert);
    // The chosen view is back.
    EXPECT_TRUE(button("ButtonAufgaben")->isChecked());
    EXPECT_EQ(rows(), 1);
}

TEST_F(TaskPanelTest, TheQuickSearchLooksThroughEveryTaskOfTheDesk) {
    task("heute", 0);
    task("Rückruf Meier", 20);
    panel->refresh();
    // Twenty days ahead is beyond the limit, so the task searched for isn't in the grid yet.
    EXPECT_EQ(rows(), 1);
    windows.onModal("TDlgSchnellsuche", [](vx::ui::Form& f) {
        auto* edit = f.findChild<QLineEdit*>("Edit1");
        // Lower case on purpose, as the search has to find "Meier" regardless of case.
        edit->setText("meier");
        edit->setFocus();
        f.findChild<QPushButton*>("ButtonSuchen")->click();
        return f.modalResult();
    });
    main->QuickSearch();
    // To show the hit, the search switches the limit off; both tasks are then listed and the found
    // one is selected.
    EXPECT_FALSE(ctl<QCheckBox>("CheckBoxLimit")->isChecked());
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(dm->TBenutzerAufgaben->fieldByName("Beschreibung").asString(), "Rückruf Meier");
}

}  // namespace

namespace {

TEST_F(TaskPanelTest, AModuleWindowBringsTheDeskBackToTheOwnTasks) {
    task("eigene", 0);
    QStringList shown;
    // Records which view is active at the moment the module opens, so the switch back has to come
    // before the window and not after it.
    vx::shell::ModuleRegistry::instance().addModuleWindow(vx::shell::Modul::Adressen, [&] {
        shown << (button("ButtonWiedervorlage")->isChecked() ? "eigene" : "andere");
        return 0;
    });
    panel->refresh();
    button("ButtonAufgaben")->click();
    // The employee's own task has no place in the general view, which makes the return to the own
    // view visible in the row count.
    EXPECT_EQ(rows(), 0);
    main->AktivesModul = 1;
    main->SwitchModule();
    EXPECT_EQ(shown, QStringList{"eigene"});
    EXPECT_EQ(rows(), 1);
}

}  // namespace

namespace {

TEST_F(TaskPanelTest, TheRowMenuOffersWhatTheLinkLeadsTo) {
    taskServices().markRead = [] { return true; };
    // The only task here with Update set, and the only one whose menu offers to mark it as read.
    task("Adresse", 0, {{"LinkTable", 10}, {"LinkID", 5}, {"Update", 1}});
    task("Position", 0, {{"LinkTable", 31}});
    task("Beleg", 0, {{"LinkTable", 30}});
    task("Gruppe", 0, {{"Art", 0}});
    task("ohne", 0);
    panel->refresh();
    // Fills a fresh menu for the selected row and writes it as one line of object names and
    // captions, with "-" for a separator. Comparing the line checks entries, texts and order
    // together.
    auto items = [this](const char* text) {
        select(text);
        QMenu menu;
        panel->fillTerminMenu(menu);
        QStringList shown;
        for (QAction* a : menu.actions())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + "=" + a->text());
        return shown.join(" | ").toStdString();
    };
    EXPECT_EQ(items("Adresse"),
              (QStringList{"ZumLinkWechseln=Zur Adresse wechseln", "LinkAnzeigen=Adresse anzeigen",
                           "-", "AlsGelesenMarkieren=Als gelesen markieren",
                           "AlleAlsGelesenMarkieren=Alle als gelesen markieren", "Anzeige=Anzeige"}
                   .join(" | ")
                   .toStdString()));
    // A position offers no address entry, while a whole document below does.
    EXPECT_EQ(items("Position"),
              (QStringList{"ZumLinkWechseln=Zum Beleg wechseln", "LinkAnzeigen=Beleg anzeigen", "-",
                           "AlleAlsGelesenMarkieren=Alle als gelesen markieren", "Anzeige=Anzeige"}
                   .join(" | ")
                   .toStdString()));
    EXPECT_EQ(items("Beleg"),
              (QStringList{"ZumLinkWechseln=Zum Beleg wechseln", "AdresseAnzeigen=Adresse anzeigen",
                           "LinkAnzeigen=Beleg anzeigen", "-",
                           "AlleAlsGelesenMarkieren=Alle als gelesen markieren", "Anzeige=Anzeige"}
                   .join(" | ")
                   .toStdString()));
    // A group leads to its own tasks instead of a linked record, so one entry takes the place of
    // the link entries.
    EXPECT_EQ(items("Gruppe"),
              (QStringList{"GruppeOeffnen=Gruppe öffnen", "-",
                           "AlleAlsGelesenMarkieren=Alle als gelesen markieren", "Anzeige=Anzeige"}
                   .join(" | ")
                   .toStdString()));
    // With nothing to lead to, the separator is left out as well; the menu must not start with
    // one.
    EXPECT_EQ(items("ohne"),
              (QStringList{"AlleAlsGelesenMarkieren=Alle als gelesen markieren", "Anzeige=Anzeige"}
                   .join(" | ")
                   .toStdString()));
}

TEST_F(TaskPanelTest, OpeningAMissingAddressOrDocumentSaysSo) {
    QStringList opened;
    // Both openers note the ID they are given, so the empty list at the end proves that the record
    // was looked up before a window was asked for.
    taskServices().openAddress = [&](int id) { opened << QString::number(id); };
    taskServices().openDocument = [&](int, int id, int) { opened << QString::number(id); };
    task("Adresse", 0, {{"LinkTable", 10}, {"LinkID", 987654}});
    task("Beleg", 0, {{"LinkTable", 30}, {"LinkGruppeID", 1}, {"LinkID", 987654}});
    panel->refresh();
    // The address message names the number, the document message doesn't.
    dialogs.expect(MessageKind::Error, "Adresse Nummer 987654 nicht gefunden!")
        .expect(MessageKind::Error, "Zugehörigen Beleg nicht gefunden!");
    select("Adresse");
    panel->ShowTaskLink(2);
    select("Beleg");
    panel->ShowTaskLink(2);
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace

namespace {

TEST_F(TaskPanelTest, ATaskLeavesItsGroupAfterTheQuestion) {
    int renewed = 0, renewedGroup = 0;
    // The "&" has to reach the question unchanged; in Qt menu texts it would mark a shortcut key.
    taskServices().groupName = [](int) { return std::optional<QString>("Messe & Co"); };
    taskServices().updateGroupOrder = [&](int id) {
        ++renewed;
        renewedGroup = id;
    };
    const int group = task("Gruppe", 0, {{"Art", 0}});
    task("Stand buchen", 0, {{"GruppeID", group}});
    panel->refresh();
    select("Stand buchen");
    // Filled once and used for both answers: after No the task is still in its group, so the same
    // entry can be triggered again.
    QMenu menu;
    panel->fillTerminMenu(menu);
    QAction* remove = nullptr;
    for (QAction* a : menu.actions())
        if (a->objectName() == u"AusGruppeEntfernen")
            remove = a;
    ASSERT_NE(remove, nullptr);
    dialogs
        .expect(MessageKind::Confirmation, "Wiedervorlage aus Gruppe \"Messe & Co\" entfernen?",
                DialogResult::No)
        .expect(MessageKind::Confirmation, "Wiedervorlage aus Gruppe \"Messe & Co\" entfernen?",
                DialogResult::Yes);
    remove->trigger();
    EXPECT_EQ(rowsOf(*dm->TAufgaben, "GruppeID", group), 1);
    remove->trigger();
    EXPECT_EQ(rowsOf(*dm->TAufgaben, "GruppeID", group), 0);
    // The order of the group is renewed after the removal alone, not after the refusal, and with
    // the ID of the group that was left.
    EXPECT_EQ(renewed, 1);
    EXPECT_EQ(renewedGroup, group);
}

}  // namespace

namespace {

TEST_F(TaskPanelTest, TheAcuteBirthdaysComeOnceADayAndLeadToThePersonChosen) {
    int lists = 0;
    // Stands in for the birthday list: it reports the list as shown and the person with ID 55 as
    // chosen, which must arrive as jump key "55" in the address module.
    taskServices().birthdayList = [&](bool akut, bool) {
        EXPECT_TRUE(akut);
        ++lists;
        BirthdayListResult r;
        r.status = BirthdayListResult::Shown;
        r.chosen = {0, 55, 0};
        return r;
    };
    QStringList jumps;
    vx::shell::ModuleRegistry::instance().addModuleWindow(vx::shell::Modul::Adressen, [&] {
        // As the address list does: it carries the jump out and clears it.
        jumps << main->gotoZiel().Key;
        main->gotoZiel() = {};
        return 0;
    });
    // The reminder is an option of the employee; without it this test would have no list to count.
    main->session()->optionen().GeburtstagMelden = true;
    ASSERT_TRUE(vx::ui::catalogue().run("MeldeGeburtstage", main.get()));
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(jumps, QStringList{"55"});
    // The day is kept in the user file as a day number, not just in the session; it is what
    // silences the second run.
    EXPECT_EQ(vx::core::LoadFormOptionen(1, false).GeburtstagMeldung, DayNumber(kHeute));
    // Done for today: neither the list nor a jump.
    ASSERT_TRUE(vx::ui::catalogue().run("MeldeGeburtstage", main.get()));
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(jumps.size(), 1);
}

}  // namespace

namespace {

class TaskOrderTest : public TaskPanelTest {
protected:
    // Reads the stored place from the main table after a refresh, since a move has to be written
    // to the records and not merely shown in the grid.
    int position(const char* text, const char* field = "Position") {
        vx::db::Table& t = *dm->TAufgaben;
        t.refresh();
        EXPECT_TRUE(t.locate("Beschreibung", {QString::fromUtf8(text)})) << text;
        return t.fieldByName(field).asInteger();
    }
    QString selected() { return dm->TBenutzerAufgaben->fieldByName("Beschreibung").asString(); }
};

TEST_F(TaskOrderTest, TasksMoveWithinTheirDayOnly) {
    task("erste", 0, {{"Position", 1}});
    task("zweite", 0, {{"Position", 2}});
    task("dritte", 0, {{"Position", 3}});
    // Follows directly on the last position of today, so only the day keeps "dritte" or "zweite"
    // from changing places with it.
    task("morgen", 1, {{"Position", 4}});
    panel->refresh();
    // Switches the limit off to bring tomorrow's task into the grid as a possible neighbour.
    ctl<QCheckBox>("CheckBoxLimit")->click();
    select("zweite");
    button("ButtonAWUp")->click();
    EXPECT_EQ(position("zweite"), 1);
    EXPECT_EQ(position("erste"), 2);
    EXPECT_EQ(selected(), "zweite");
    // Ctrl+End in the grid moves down; the last of the day stays before tomorrow's.
    for (int i = 0; i < 3; ++i)
        vx::test::press(panel->grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(position("erste"), 1);
    EXPECT_EQ(position("dritte"), 2);
    EXPECT_EQ(position("zweite"), 3);
    EXPECT_EQ(position("morgen"), 4);
    EXPECT_EQ(selected(), "zweite");
    button("ButtonAnzeigeErledigte")->click();
    EXPECT_FALSE(button("ButtonAWUp")->isEnabled());
    EXPECT_FALSE(button("ButtonAWDown")->isEnabled());
}

TEST_F(TaskOrderTest, AnOpenGroupOrdersItsTasksByTheirGroupPlace) {
    taskServices().groupName = [](int) { return std::optional<QString>("Messe"); };
    const int group = task("Gruppe", 0, {{"Art", 0}});
    // The two tasks lie on different days and also have desk positions 7 and 8. In the group
    // neither counts: they swap by GruppePos across the days.
    task("Stand buchen", 3, {{"GruppeID", group}, {"GruppePos", 1}, {"Position", 7}});
    task("Prospekte", 5, {{"GruppeID", group}, {"GruppePos", 2}, {"Position", 8}});
    panel->refresh();
    select("Gruppe");
    // For a group, following the link opens the group itself, and the move buttons then work on
    // GruppePos.
    panel->FollowTaskLink();
    ASSERT_EQ(heading(), "Gruppe: Messe");
    select("Prospekte");
    button("ButtonAWUp")->click();
    EXPECT_EQ(position("Prospekte", "GruppePos"), 1);
    EXPECT_EQ(position("Stand buchen", "GruppePos"), 2);
    // The place on the desk must survive the move within the group.
    EXPECT_EQ(position("Prospekte"), 8);
    EXPECT_EQ(selected(), "Prospekte");
    // At the head of the group nothing moves.
    button("ButtonAWUp")->click();
    EXPECT_EQ(position("Prospekte", "GruppePos"), 1);
}

}  // namespace
