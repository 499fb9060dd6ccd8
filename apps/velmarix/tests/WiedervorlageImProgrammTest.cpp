// The task editor as the program installs it: the desk's "Erfassen" opens it on a new entry,
// the follow-up key opens it on a linked one, and in it a user edits, steps and saves.
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ArchiveWindowAnswer.h"
#include "apps/velmarix/tests/DeskClient.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "calendar/tasks/forms/TDlgAufgabenGruppe.h"
#include "calendar/tasks/forms/TDlgWiedervorlage.h"
#include "calendar/tasks/forms/TFormAufgaben.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleRegistry.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/Openers.h"
#include "shell/tasks/TaskServices.h"
#include "shell/tasks/forms/TaskPanel.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <set>
#include <utility>

namespace {

using vx::calendar::tasks::TDlgWiedervorlage;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Drives the task editor through the ways the program opens it: the desk's buttons, the key ports
// for a new entry, the task services and the task lists. A test puts records into the task table,
// registers a script for the modal window and then triggers the opening; the script clicks and
// types inside that call, and the test reads the stored record afterwards. The editor, the desk
// and the tests share the cursors of the data module's tables, so a test places them before it
// opens a window. The clock stands on this day, two days before the new year, which lets date
// steps cross the year's end.
const QDate kEditorHeute(2025, 12, 30);

// Fixture for the desk and the editor at ten in the morning of the fixed day. Its helpers write
// tasks, script the windows and read results back from the table, so that the tests check what was
// stored and not just what a window showed.
class WiedervorlageImProgrammTest : public vx::test::DeskClient {
protected:
    // The switches go on to the client's settings; they are empty here and filled by the fixture
    // that needs the archive.
    explicit WiedervorlageImProgrammTest(const QByteArray& switches = {})
        : DeskClient(QDateTime(kEditorHeute, QTime(10, 0)), switches) {}

    QVariant stored(int id, const char* field) {
        // Asks for one field of the record with this ID, so the first value is the whole answer.
        return dm->TAufgaben->lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(field))
            .value(0);
    }
    // The editor shown modally runs `script` and answers with the result the script left.
    void onEditor(std::function<void(TDlgWiedervorlage&)> script) {
        // The script is captured by value because the window opens after this helper has returned
        // and its parameter is gone. A script returns nothing, so an ASSERT in it ends only the
        // script and the test goes on after the window closes.
        windows.onModal(QStringLiteral("TDlgWiedervorlage"), [script](vx::ui::Form& f) {
            script(static_cast<TDlgWiedervorlage&>(f));
            return f.modalResult();
        });
    }
    // Two active entries, today's and tomorrow's, on the desk; the desk and the task view on the
    // first, the editor made.
    void zweiAufgaben(int& erste, int& zweite) {
        // The assertions need a function without a return value, which is why the IDs come back
        // through references. A failure here leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(panel);
        erste = task("erste", {{"Status", 10}, {"Datum", kEditorHeute}});
        zweite = task("zweite", {{"Status", 10}, {"Datum", kEditorHeute.addDays(1)}});
        panel->refresh();
        // The desk's list and the task table have separate cursors. Both are placed on the first
        // entry, so that the list to step through and the record to show agree at the start.
        ASSERT_TRUE(dm->TBenutzerAufgaben->locate(QStringLiteral("ID"), {erste}));
        ASSERT_TRUE(dm->TAufgaben->locate(QStringLiteral("ID"), {erste}));
        const vx::shell::tasks::TaskServices& s = vx::shell::tasks::taskServices();
        // Tests that the services are installed before the call; showDialog is checked as well
        // because the callers use it next.
        ASSERT_TRUE(s.createDialog && s.showDialog && s.createDialog());
    }
    // A task that refers to `key` of document group `code` (-110: an address), linked to a
    // record of `linkTable` (0: none).
    int referring(const char* text, int code, int key, int linkTable = 0) {
        // Link and reference are separate sets of fields, so a task can have either, both or
        // neither. With linkTable 100 the task is linked to record 7 and still refers to `key`;
        // with 0 LinkID is -1.
        return task(text, {{"Art", 3},
                           {"Status", 10},
                           {"LinkTable", linkTable},
                           {"LinkID", linkTable > 0 ? 7 : -1},
                           {"LinkIDa", QStringLiteral("X")},
                           {"LinkGruppeID", -1},
                           {"LinkBarcode", -1},
                           {"BelegGruppeID", code},
                           {"BelegID", key}});
    }
    // The tasks the task window lists when `item` opens it, and its headline.
    std::pair<std::set<int>, QString> shownBy(QAction& item) {
        std::set<int> ids;
        QString headline;
        // Walks the list while the window is open and answers Cancel, so the window changes
        // nothing. If no window opens, the set stays empty and the caller's comparison fails.
        windows.onModal(QStringLiteral("TFormAufgaben"), [&](vx::ui::Form& f) {
            auto& form = static_cast<vx::calendar::tasks::TFormAufgaben&>(f);
            headline = form.PanelHeadline->text();
            Table& t = form.cursor();
            for (t.first(); !t.eof(); t.next())
                ids.insert(t.fieldByName("ID").asInteger());
            return DialogResult::Cancel;
        });
        item.trigger();
        // The headline carries leading blanks for its layout, which are cut so that callers
        // compare the words alone.
        return {ids, headline.trimmed()};
    }
    int lastId() {
        // Finds the newest entry by its highest ID, so it relies on new entries being numbered
        // upwards; an empty table gives 0. The walk leaves the task table's cursor at the end, so
        // a test that needs a certain record current must locate it again.
        Table& t = *dm->TAufgaben;
        int id = 0;
        for (t.first(); !t.eof(); t.next())
            id = std::max(id, t.fieldByName("ID").asInteger());
        return id;
    }
};

// "Erfassen" on the desk: a follow-up needs a date, "+" steps over the year's end, and the
// saved entry is active and listed on the desk.
TEST_F(WiedervorlageImProgrammTest, ANewFollowUpFromTheDeskIsSavedAndListed) {
    ASSERT_TRUE(panel);
    QPushButton* neu = panel->findChild<QPushButton*>(QStringLiteral("ButtonNew"));
    ASSERT_TRUE(neu && neu->isEnabled());
    // Registered before the click on "Erfassen", which opens the window and does not return until
    // the script has closed it.
    onEditor([this](TDlgWiedervorlage& d) {
        EXPECT_TRUE(d.bearbeiten());
        EXPECT_TRUE(d.ButtonWiedervorlage->isChecked());
        EXPECT_EQ(d.LabelBenutzer->text(), "Wiedervorlage für");
        // The desk plans a new follow-up for today; without a date it is refused.
        EXPECT_EQ(d.EditDatum->text(), "30.12.2025");
        d.ButtonDelDatum->click();
        vx::test::type(d.MemoNotizen, QStringLiteral("Rückruf Müller"));
        // The refusal is queued first because the save button reports it during the click. The
        // editor must then stay open with the text kept, as the same entry is saved further down.
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Wiedervorlagen ohne Gruppenzugehörigkeit benötigen ein "
                                      "Planungs-Datum!\nGeben Sie ein Datum ein oder ändern Sie "
                                      "die Wiedervorlage in eine Aufgabe."));
        d.ButtonSpeichern->click();
        EXPECT_TRUE(d.isVisible());
        d.EditDatum->setText(QStringLiteral("31.12.2025"));
        // Typed as a key and not set as text: "+" is taken as a step of one day, so 31.12.2025
        // becomes 01.01.2026 and no plus sign stays in the line.
        vx::test::type(d.EditDatum, QStringLiteral("+"));
        EXPECT_EQ(d.EditDatum->text(), "01.01.2026");
        vx::test::type(d.EditIntervall, QStringLiteral("7"));
        d.RadioButton2->click();
        d.ButtonSpeichern->click();
    });
    neu->click();
    dialogs.verifyAllUsed();
    const int id = lastId();
    EXPECT_EQ(stored(id, "Beschreibung").toString(), "Rückruf Müller");
    EXPECT_EQ(stored(id, "Art").toInt(), 3);
    EXPECT_EQ(stored(id, "Status").toInt(), 10);
    EXPECT_EQ(stored(id, "Datum").toDate(), QDate(2026, 1, 1));
    // The typed 7 comes back as -7 because RadioButton2 was chosen: the sign holds that choice,
    // the amount holds the number.
    EXPECT_EQ(stored(id, "Intervall").toInt(), -7);
    EXPECT_EQ(stored(id, "BenutzerID").toInt(), vx::core::toolsGlobals().CurrentUserID);
    // The desk lists it once it shows more than the next days.
    if (auto* limit = panel->findChild<QCheckBox*>(QStringLiteral("CheckBoxLimit"));
        limit && limit->isChecked())
        limit->click();
    // The entry is planned two days ahead, so the limit had to be off before the desk could be
    // expected to list it.
    EXPECT_TRUE(dm->TBenutzerAufgaben->locate(QStringLiteral("ID"), {id}));
}

// The follow-up key opens a new entry linked to the record; made a task, a linked one stays in
// preparation when "aktivieren" is cleared, and the link may not go as well.
TEST_F(WiedervorlageImProgrammTest, ALinkedTaskStaysInPreparationOnlyWithItsLink) {
    vx::shell::KeyPorts::NewTask& key = vx::shell::keyPorts().task;
    // The ports are filled in by the program's assembly. Stopping here gives a clear failure
    // instead of a call into an empty port.
    ASSERT_TRUE(key.create && key.fill && key.drop && key.show);
    ASSERT_TRUE(key.create());
    vx::shell::FileLinkValues link;
    link.mandantId = dm->Mandant.ID;
    link.kind = 10;
    link.linkId = 42;
    // Create comes first, then fill, then show: fill writes into the new record and show opens the
    // editor on it. The 3 makes it a follow-up, which the script turns into a task.
    key.fill(link, 3, kEditorHeute);
    onEditor([this](TDlgWiedervorlage& d) {
        EXPECT_TRUE(d.CheckBoxLink->isVisibleTo(&d));
        d.ButtonAufgabe->click();
        ASSERT_TRUE(d.CheckBoxAktivieren->isVisibleTo(&d));
        vx::test::type(d.MemoNotizen, QStringLiteral("Angebot vorbereiten"));
        // Both boxes start ticked, so this click clears "aktivieren" and the next one clears the
        // link. That pair is refused; the later second click on the link box restores the link
        // alone, and the same save then goes through.
        d.CheckBoxAktivieren->click();
        d.CheckBoxLink->click();
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Aufgaben ohne Verknüpfung müssen aktiviert werden!"));
        d.ButtonSpeichern->click();
        d.CheckBoxLink->click();
        d.ButtonSpeichern->click();
    });
    key.show();
    dialogs.verifyAllUsed();
    const int id = lastId();
    EXPECT_EQ(stored(id, "Art").toInt(), 1);
    // Status 1 is the entry still in preparation, where an activated one has 10. Art went from 3
    // to 1 when the script made it a task.
    EXPECT_EQ(stored(id, "Status").toInt(), 1);
    EXPECT_EQ(stored(id, "LinkTable").toInt(), 10);
    EXPECT_EQ(stored(id, "LinkID").toInt(), 42);
}

// A new event asks before it is dropped; Delete in the reference line clears the reference
// only, and Ctrl+L makes the selection a browser link without typing the letter.
TEST_F(WiedervorlageImProgrammTest, TheClosingQuestionTheReferenceLineAndTheLinkKey) {
    // Taken before create(), since the walk moves the cursor of the table that will hold the
    // unsaved entry.
    const int before = lastId();
    vx::shell::KeyPorts::NewTask& key = vx::shell::keyPorts().task;
    ASSERT_TRUE(key.create());
    vx::shell::FileLinkValues link;
    link.mandantId = dm->Mandant.ID;
    link.kind = 10;
    link.linkId = 7;
    key.fill(link, 2, kEditorHeute);
    // Written straight into the unsaved record, between fill and show, so the editor opens with a
    // reference as well as a link. Both name record 7, yet only the reference may go when Delete
    // is pressed.
    dm->TAufgaben->fieldByName("BelegGruppeID").setValue(-110);
    dm->TAufgaben->fieldByName("BelegID").setValue(7);
    onEditor([this](TDlgWiedervorlage& d) {
        EXPECT_EQ(d.LabelDatum->text(), "eingetreten am");
        EXPECT_FALSE(d.GroupBoxOptionen->isVisibleTo(&d));
        // isVisibleTo() asks whether the line would show inside this dialog, whatever the state of
        // the windows around it.
        ASSERT_TRUE(d.EditLink2->isVisibleTo(&d));
        vx::test::press(d.EditLink2, Qt::Key_Delete);
        EXPECT_FALSE(d.CheckBoxLink2->isChecked());
        EXPECT_TRUE(d.CheckBoxLink->isChecked());
        d.MemoNotizen->setPlainText(QStringLiteral("http://x"));
        // The key works on the selected text, so the address is selected first. The exact
        // comparison afterwards would also catch an "l" that got into the memo.
        d.MemoNotizen->selectAll();
        vx::test::press(d.MemoNotizen, Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(d.MemoNotizen->toPlainText(), "{@}B;; http://x");
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neues Ereignis speichern?"),
                       DialogResult::No);
        d.ButtonAbbrechen->click();
    });
    key.show();
    dialogs.verifyAllUsed();
    // After No, neither a new record nor an open insert may remain: the highest ID is the old one
    // and the table is back in browse mode.
    EXPECT_EQ(lastId(), before);
    EXPECT_EQ(dm->TAufgaben->state(), vx::db::State::Browse);
}

// Alt+D in the editor dials the linked address; an entry without link dials nobody.
TEST_F(WiedervorlageImProgrammTest, AltDDialsTheLinkedAddress) {
    // The task below reaches this address through LinkTable 10 and the LinkID 1000.
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1000},
                                        {"Name1", QStringLiteral("Firma")},
                                        {"Telefon1", QStringLiteral("0711 1234")}});
    const int verknuepft = task("Anrufen", {{"Status", 10}, {"LinkTable", 10}, {"LinkID", 1000}});
    const int ohne = task("Notiz", {{"Status", 10}});
    int gewaehlt = 0;
    windows.onModal(QStringLiteral("TDlgTelefonwahl"), [&](vx::ui::Form&) {
        ++gewaehlt;
        return DialogResult::Cancel;
    });
    // The same key is tried on both entries, expecting one dialling window for the linked one and
    // none for the other. The counter starts from 0 each round, so a call from the first cannot
    // hide in the second.
    for (const auto& [id, erwartet] : {std::pair{verknuepft, 1}, std::pair{ohne, 0}}) {
        gewaehlt = 0;
        // show() is given no entry, so the task to open is chosen by placing the cursor on it.
        ASSERT_TRUE(dm->TAufgaben->locate(QStringLiteral("ID"), {id}));
        onEditor([](TDlgWiedervorlage& d) {
            vx::test::press(d.MemoNotizen, Qt::Key_D, Qt::AltModifier);
            d.ButtonAbbrechen->click();
        });
        vx::shell::keyPorts().task.show();
        EXPECT_EQ(gewaehlt, erwartet) << id;
    }
    dialogs.verifyAllUsed();
}

// Browsing the desk's rows: "Nächste" past the last row does nothing, and "Ändern" edits the
// row shown.
TEST_F(WiedervorlageImProgrammTest, SteppingThroughTheDeskAndEditingTheRowShown) {
    int erste = 0, zweite = 0;
    ASSERT_NO_FATAL_FAILURE(zweiAufgaben(erste, zweite));
    Table& desk = *dm->TBenutzerAufgaben;
    const vx::shell::tasks::TaskServices& s = vx::shell::tasks::taskServices();
    onEditor([&](TDlgWiedervorlage& d) {
        // Opened through showDialog the editor starts in browse mode, unlike the desk's "Ändern",
        // which goes straight to editing.
        EXPECT_FALSE(d.bearbeiten());
        EXPECT_EQ(d.MemoNotizen->toPlainText(), "erste");
        ASSERT_TRUE(d.ButtonNext->isVisibleTo(&d));
        d.ButtonNext->click();
        EXPECT_EQ(d.MemoNotizen->toPlainText(), "zweite");
        // A second step from the last row must leave both the text and the window as they are.
        d.ButtonNext->click();
        EXPECT_EQ(d.MemoNotizen->toPlainText(), "zweite");
        EXPECT_TRUE(d.isVisible());
        d.ButtonEdit->click();
        EXPECT_TRUE(d.bearbeiten());
        d.MemoNotizen->setPlainText(QStringLiteral("zweite, geändert"));
        d.ButtonSpeichern->click();
        // Saving an edited row returns to browse mode with the window still open; it closes only
        // on the close button, which is where the Cancel below comes from.
        EXPECT_FALSE(d.bearbeiten());
        EXPECT_TRUE(d.isVisible());
        d.ButtonClose->click();
    });
    EXPECT_EQ(s.showDialog(desk, true), int(DialogResult::Cancel));
    EXPECT_EQ(stored(zweite, "Beschreibung").toString(), "zweite, geändert");
    // The first entry is read back too, to show that the change went to the row stepped to and not
    // to the one the editor was opened on.
    EXPECT_EQ(stored(erste, "Beschreibung").toString(), "erste");
}

// "Erledigt" in the editor opened by the desk's "Ändern" saves the change, completes the task
// after its question and closes; a list emptied meanwhile closes the dialog with Cancel.
TEST_F(WiedervorlageImProgrammTest, ErledigtCompletesAndAnEmptiedListCloses) {
    ASSERT_TRUE(panel);
    const int id = task("abschließen", {{"Status", 10}, {"Datum", kEditorHeute}});
    panel->refresh();
    ASSERT_TRUE(dm->TBenutzerAufgaben->locate(QStringLiteral("ID"), {id}));
    onEditor([this](TDlgWiedervorlage& d) {
        EXPECT_TRUE(d.bearbeiten());
        ASSERT_TRUE(d.ButtonErledigt->isVisibleTo(&d));
        // Left unsaved on purpose: "Erledigt" has to store this text itself before it completes
        // the task.
        d.MemoNotizen->setPlainText(QStringLiteral("abgeschlossen"));
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Aufgabe erledigt?"),
                       DialogResult::Yes);
        d.ButtonErledigt->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.modalResult(), DialogResult::Ok);
    });
    panel->findChild<QPushButton*>(QStringLiteral("ButtonEdit"))->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(stored(id, "Beschreibung").toString(), "abgeschlossen");
    // Completing moves the status from 10 to 100, and with that the entry no longer counts as
    // active on the desk.
    EXPECT_EQ(stored(id, "Status").toInt(), 100);

    const int einzige = task("einzige", {{"Status", 10}, {"Datum", kEditorHeute}});
    panel->refresh();
    Table& desk = *dm->TBenutzerAufgaben;
    ASSERT_TRUE(desk.locate(QStringLiteral("ID"), {einzige}));
    ASSERT_TRUE(dm->TAufgaben->locate(QStringLiteral("ID"), {einzige}));
    const vx::shell::tasks::TaskServices& s = vx::shell::tasks::taskServices();
    ASSERT_TRUE(s.createDialog());
    onEditor([&](TDlgWiedervorlage& d) {
        // deleteRecord() removes whatever record is current, so the entry is located again first.
        // The desk is refreshed to notice the loss, and the next step then finds no row to show.
        ASSERT_TRUE(dm->TAufgaben->locate(QStringLiteral("ID"), {einzige}));
        dm->TAufgaben->deleteRecord();
        desk.refresh();
        d.ButtonNext->click();
        EXPECT_FALSE(d.isVisible());
    });
    // The dialog closed by itself with nothing left to show, and the caller gets the same answer
    // as after a plain close.
    EXPECT_EQ(s.showDialog(desk, true), int(DialogResult::Cancel));
}

// "Gruppieren" files the new follow-up into one of the employee's groups, where it needs no
// date.
TEST_F(WiedervorlageImProgrammTest, AFollowUpFiledIntoAGroupNeedsNoDate) {
    ASSERT_TRUE(panel);
    // A group is itself a record of the task table, told apart by Art 0.
    const int gruppe =
        task("Messe", {{"Art", 0}, {"GruppeID", 0}, {"Status", 10}, {"Datum", kEditorHeute}});
    // Must be registered before the editor opens, since this window comes up from inside the
    // editor's script, when "Gruppieren" is clicked.
    windows.onModal(QStringLiteral("TDlgAufgabenGruppe"), [](vx::ui::Form& f) {
        auto& g = static_cast<vx::calendar::tasks::TDlgAufgabenGruppe&>(f);
        g.ComboBoxGruppe->setCurrentIndex(g.ComboBoxGruppe->findText(QStringLiteral("Messe")));
        g.ButtonSpeichern->click();
        return f.modalResult();
    });
    onEditor([](TDlgWiedervorlage& d) {
        ASSERT_TRUE(d.ButtonGruppe->isVisibleTo(&d));
        // Without a group this missing date would be refused, as the first test shows; the entry
        // saves here because it was filed first.
        d.ButtonDelDatum->click();
        d.MemoNotizen->setPlainText(QStringLiteral("Stand buchen"));
        d.ButtonGruppe->click();
        EXPECT_EQ(d.EditGruppe->text(), "Messe");
        d.ButtonSpeichern->click();
        EXPECT_FALSE(d.isVisible());
    });
    panel->findChild<QPushButton*>(QStringLiteral("ButtonNew"))->click();
    const int id = lastId();
    EXPECT_EQ(stored(id, "GruppeID").toInt(), gruppe);
    EXPECT_TRUE(stored(id, "Datum").isNull());
    // Filing also changes the group's own record: its VorAufgabeID reads 1 after one entry went
    // in.
    EXPECT_EQ(stored(gruppe, "VorAufgabeID").toInt(), 1);
}

// An offer follow-up task's employee choice lists the active appointment employees while it
// is open, and leaves the employee table as the week calendar had filtered and placed it.
TEST_F(WiedervorlageImProgrammTest, TheOfferFollowUpsEmployeeChoiceRestoresTheFilter) {
    Table& benutzer = *dm->TBenutzer;
    struct Employee {
        int id;
        bool aktiv, termine;
    };
    // One employee passes both conditions and two fail one each: M3 is not active and M4 takes no
    // appointments. A choice that looked at a single flag would list two names.
    for (const Employee& e :
         {Employee{2, true, true}, Employee{3, false, true}, Employee{4, true, false}})
        vx::test::addPlain(benutzer, {{"ID", e.id},
                                      {"Name", QStringLiteral("M%1").arg(e.id)},
                                      {"Aktiv", e.aktiv},
                                      {"TerminBenutzer", e.termine}});
    benutzer.refresh();
    benutzer.setFilter(QStringLiteral("TerminBenutzer=1"));
    benutzer.setFiltered(true);
    // Employee 3 passes the calendar's filter but not the stricter one of the choice. The cursor
    // must therefore lose its place while the list is built, and being on 3 at the end shows that
    // it was put back.
    ASSERT_TRUE(benutzer.locate(QStringLiteral("ID"), {3}));
    vx::shell::KeyPorts::NewTask& key = vx::shell::keyPorts().task;
    ASSERT_TRUE(key.create());
    vx::shell::FileLinkValues link;
    link.mandantId = dm->Mandant.ID;
    key.fill(link, 4, kEditorHeute);
    QStringList offen;
    onEditor([&](TDlgWiedervorlage& d) {
        d.ComboBoxBenutzer->showPopup();
        // Starts at 1 because the first line of the box is not what is compared here; the rest
        // must be M2 alone.
        for (int i = 1; i < d.ComboBoxBenutzer->count(); ++i)
            offen << d.ComboBoxBenutzer->itemText(i);
        d.ComboBoxBenutzer->hidePopup();
        // Checked right after the list closes and with the editor still open. The expression and
        // the switch that applies it are separate settings, and both have to return.
        EXPECT_EQ(benutzer.filter(), "TerminBenutzer=1");
        EXPECT_TRUE(benutzer.filtered());
        d.ButtonAbbrechen->click();
    });
    key.show();
    EXPECT_EQ(offen, QStringList{QStringLiteral("M2")});
    // The employee table stays where its owner left it.
    EXPECT_EQ(benutzer.fieldByName("ID").asInteger(), 3);
}

// "System" -> "Aktive Aufgaben ohne Mitarbeiter": the active tasks without employee; a double
// click edits one in the editor, F7 deletes one after both questions.
TEST_F(WiedervorlageImProgrammTest, TheActiveTasksWithoutEmployeeAreEditedAndDeleted) {
    // An empty QVariant is stored as null, which is what makes the task nobody's. The third task
    // keeps an employee and must stay out of the list.
    const int ohne = task("niemandes", {{"Status", 10}, {"BenutzerID", QVariant()}});
    const int zweite = task("auch niemandes", {{"Status", 10}, {"BenutzerID", QVariant()}});
    task("meine", {{"Status", 10}});
    int rows = 0;
    QString headline;
    windows.onModal(QStringLiteral("TFormAufgaben"), [&](vx::ui::Form& f) {
        auto& form = static_cast<vx::calendar::tasks::TFormAufgaben&>(f);
        headline = form.PanelHeadline->text();
        // Counted before the script changes anything; two rows show that "meine" was left out.
        rows = form.DBGridAE->cursorModel()->rowCount();
        Table& list = form.cursor();
        EXPECT_TRUE(list.locate(QStringLiteral("ID"), {ohne}));
        // Set inside the outer handler, because editing the row opens the editor on top of the
        // list.
        onEditor([](TDlgWiedervorlage& d) {
            EXPECT_TRUE(d.bearbeiten());
            d.MemoNotizen->setPlainText(QStringLiteral("jetzt meine"));
            d.ButtonEigen->click();
            d.ButtonSpeichern->click();
        });
        form.editCurrent();
        // ButtonEigen gave the task to the current user, so it no longer fits the list and its row
        // is gone without a manual refresh.
        EXPECT_EQ(form.DBGridAE->cursorModel()->rowCount(), 1);
        EXPECT_TRUE(list.locate(QStringLiteral("ID"), {zweite}));
        // The two questions are answered in opposite ways: the second asks whether the user has
        // had a change of heart, so No is the answer that deletes.
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diese Aufgabe löschen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                       DialogResult::No);
        vx::test::press(form.DBGridAE, Qt::Key_F7);
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("AufgabenOhneMitarbeiter1")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(headline, "  Aufgaben ohne Mitarbeiterzuweisung");
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(stored(ohne, "Beschreibung").toString(), "jetzt meine");
    EXPECT_EQ(stored(ohne, "BenutzerID").toInt(), vx::core::toolsGlobals().CurrentUserID);
    EXPECT_FALSE(dm->TAufgaben->locate(QStringLiteral("ID"), {zweite}));
}

// The address list's "mit Adresse verknüpfte Aufgaben" lists the tasks linked to its address,
// an offer follow-up task's kind on purple.
TEST_F(WiedervorlageImProgrammTest, TheAddressListShowsTheTasksLinkedToItsAddress) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1000}, {"Name1", QStringLiteral("Firma")}});
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", QStringLiteral("Andere")}});
    dm->TAdressen->refresh();
    // The kind defaults to 1, an ordinary task; only the offer follow-up passes 4.
    const auto linked = [&](const char* text, int adresse, int art = 1) {
        return task(text, {{"Art", art},
                           {"Status", 10},
                           {"LinkTable", 10},
                           {"LinkID", adresse},
                           {"LinkIDa", QStringLiteral("X")},
                           {"LinkGruppeID", -1},
                           {"LinkBarcode", -1}});
    };
    const int mine = linked("Rückruf", 1000);
    const int offer = linked("Nachfassen", 1000, 4);
    linked("fremd", 1001);
    TFormAdressen* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1000}));
    std::set<int> ids;
    vx::ui::CellStyle kindCell;
    windows.onModal(QStringLiteral("TFormAufgaben"), [&](vx::ui::Form& f) {
        auto& form = static_cast<vx::calendar::tasks::TFormAufgaben&>(f);
        Table& t = form.cursor();
        for (t.first(); !t.eof(); t.next()) {
            ids.insert(t.fieldByName("ID").asInteger());
            if (t.fieldByName("ID").asInteger() == offer)
                kindCell = form.DBGridAE->cellStyle(int(t.recNo()) - 1, 0, false, false);
        }
        return DialogResult::Cancel;
    });
    // The list is passed along because the menu entry belongs to it and works on its current
    // address, 1000.
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("mitAdresseverknpfteAufgaben1"), list));
    EXPECT_EQ(ids, (std::set<int>{mine, offer}));
    EXPECT_EQ(kindCell.background, QColor(128, 0, 128));
}

// "auf Adresse verweisende Aufgaben" lists the tasks that refer to the address, whatever they
// are linked to, under the address's caption.
TEST_F(WiedervorlageImProgrammTest, TheAddressListShowsTheTasksReferringToItsAddress) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1000},
                                        {"Name1", QStringLiteral("Firma")},
                                        {"Plz", QStringLiteral("89073")},
                                        {"Ort", QStringLiteral("Ulm")}});
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"Name1", QStringLiteral("Andere")}});
    dm->TAdressen->refresh();
    // The first two must be found although one has no link and the other is linked elsewhere. The
    // other three each miss by one point: another address, the same number in a document group,
    // and a link without a reference.
    const int plain = referring("Verweis", -110, 1000, 0);
    const int process = referring("Vorgang", -110, 1000, 100);
    referring("andere Adresse", -110, 1001, 0);
    referring("Beleg 1000", 4, 1000, 0);
    referring("verknüpft", 0, 0, 10);
    TFormAdressen* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1000}));
    QAction* item = list->item(QStringLiteral("aufAdresseverweisendeAufgaben1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    const auto [ids, headline] = shownBy(*item);
    EXPECT_EQ(ids, (std::set<int>{plain, process}));
    // The caption is put together from the address's name, postcode and town, which is why this
    // record has all three filled.
    EXPECT_EQ(headline, QStringLiteral("Verweise auf ADRESSE Nr. 1000 - Firma, 89073 Ulm"));
}

// "auf Beleg verweisende Aufgaben" of the document list lists the tasks that refer to its
// document, under the document's caption.
TEST_F(WiedervorlageImProgrammTest, TheDocumentListShowsTheTasksReferringToItsDocument) {
    vx::test::grantAllDocumentRights();
    for (int id : {1000, 1001})
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4},
                                          {"ID", id},
                                          {"ArtID", 4},
                                          {"Zeile2", QStringLiteral("Firma")},
                                          {"Zeile6", QStringLiteral("89073 Ulm")}});
    // Only group 4 with number 1000 matches. The others differ in the number, in the group, or
    // refer to an address that has the same number, so comparing the number alone would find three
    // tasks.
    const int rechnung = referring("Rechnung", 4, 1000);
    referring("andere Rechnung", 4, 1001);
    referring("Auftrag", 2, 1000);
    referring("Adresse", -110, 1000);
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    TFormBelege* list = vx::documents::formBelege();
    ASSERT_TRUE(list);
    list->show();
    // The list is switched to the group first; the document is then found by group and number
    // together, as the number by itself does not name one document.
    list->SwitchToBelegGruppe(4);
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1000}));
    QAction* item = list->item(QStringLiteral("aufBelegverweisendeAufgaben1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    const auto [ids, headline] = shownBy(*item);
    EXPECT_EQ(ids, (std::set<int>{rechnung}));
    EXPECT_EQ(headline, QStringLiteral("Verweise auf Rechnung Nr. 1000 / Firma, 89073 Ulm"));
    list->close();
}

// With the archive in use.
class WiedervorlageAblageImProgrammTest : public WiedervorlageImProgrammTest {
protected:
    WiedervorlageAblageImProgrammTest()
        : WiedervorlageImProgrammTest("[DateiAblage]\nStatisch=%Ablage") {}
};

// The archive key in the editor files for the entry shown; the button shows it and follows the
// editor from entry to entry.
TEST_F(WiedervorlageAblageImProgrammTest, TheArchiveButtonFollowsTheEntryShown) {
    int erste = 0, zweite = 0;
    ASSERT_NO_FATAL_FAILURE(zweiAufgaben(erste, zweite));
    Table& desk = *dm->TBenutzerAufgaben;
    const vx::shell::tasks::TaskServices& s = vx::shell::tasks::taskServices();
    QStringList gesehen;
    QString headline;
    bool sichtbar = false;
    onEditor([&](TDlgWiedervorlage& d) {
        sichtbar = d.ButtonDateiAblage->isVisibleTo(&d);
        gesehen << d.ButtonDateiAblage->text();
        {
            // The answer for the archive window lives only in this block, so its headline is
            // copied out before the block ends and the stepping begins.
            const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("notiz.txt"));
            vx::shell::OpenDateiAblage(*dm, &d, false);
            headline = ablage.headline;
        }
        gesehen << d.ButtonDateiAblage->text();
        d.ButtonNext->click();
        gesehen << d.ButtonDateiAblage->text();
        d.ButtonPrior->click();
        gesehen << d.ButtonDateiAblage->text();
        d.ButtonClose->click();
    });
    s.showDialog(desk, true);
    EXPECT_TRUE(sichtbar);
    // Read in order: nothing filed yet, filed for the first entry, the second entry without a
    // file, and back on the first. The tick belongs to the entry and not to the window.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Ablage"), QStringLiteral("Ablage ✓"),
                                    QStringLiteral("Ablage"), QStringLiteral("Ablage ✓")}));
    EXPECT_TRUE(headline.contains(QStringLiteral("Aufgabe Nr. ") + QString::number(erste)))
        << qPrintable(headline);
}

// "Ablage" on a new entry saves it first and keeps the editor open, in browse mode, on the
// saved entry; the file is filed for it.
TEST_F(WiedervorlageAblageImProgrammTest, TheArchiveButtonSavesANewEntryFirst) {
    ASSERT_TRUE(panel);
    QPushButton* neu = panel->findChild<QPushButton*>(QStringLiteral("ButtonNew"));
    ASSERT_TRUE(neu && neu->isEnabled());
    // The starting values are the opposite of what is expected, so a script that never ran would
    // fail the checks.
    bool offen = false, bearbeiten = true;
    QString knopf;
    int gespeichert = 0;
    onEditor([&](TDlgWiedervorlage& d) {
        vx::test::type(d.MemoNotizen, QStringLiteral("Angebot ablegen"));
        const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("angebot.pdf"));
        d.ButtonDateiAblage->click();
        offen = d.isVisible();
        bearbeiten = d.bearbeiten();
        knopf = d.ButtonDateiAblage->text();
        // The ID counts only if the table is in browse mode, that is, if the entry really was
        // saved; otherwise 0 is kept and the check below stops the test.
        gespeichert = dm->TAufgaben->state() == vx::db::State::Browse
                          ? dm->TAufgaben->fieldByName("ID").asInteger()
                          : 0;
        d.ButtonClose->click();
    });
    neu->click();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(offen);
    EXPECT_FALSE(bearbeiten);
    EXPECT_EQ(knopf, QStringLiteral("Ablage ✓"));
    ASSERT_GT(gespeichert, 0);
    EXPECT_EQ(stored(gespeichert, "Beschreibung").toString(), "Angebot ablegen");
    vx::db::Table& links = vx::calendar::fileArchive()->module()->TDateiLink();
    // Refreshed before reading, as the archive wrote the link after the table was opened.
    links.refresh();
    ASSERT_FALSE(links.isEmpty());
    links.first();
    EXPECT_EQ(links.fieldByName("LinkTable").asInteger(), 4);
    // The link must carry the ID the entry received when it was saved, which is why saving has to
    // come before filing.
    EXPECT_EQ(links.fieldByName("LinkID").asInteger(), gespeichert);
}

}  // namespace
