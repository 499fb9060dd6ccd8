/*
 * Drives the employee form and its two windows for printers and text blocks against one employee
 * table, checking the widgets as well as the record behind them. BenutzerForm adds employees 2 and
 * 3 and owns the form; its tests set the login, call open(), place the table on a record and then
 * click controls found by object name. BenutzerDialoge builds on it with printer and text block
 * fields already stored and employee 2 logged in. Expected message boxes must be queued in dialogs
 * before the click that raises them, and windows shown modally are answered by handlers registered
 * beforehand in ScriptedWindows.
 */
#include "shell/konfig/forms/TFormBenutzer.h"
#include "shell/konfig/forms/TFormBenutzerDrucker.h"
#include "shell/konfig/forms/TFormBenutzerTextbausteine.h"

#include "core/employees/EmployeePassword.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockService.h"
#include "platform/print/PdfDevice.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/PageControl.h"
#include "shell/konfig/forms/BenutzerSeiten.h"
#include "shell/lists/tests/ListFixture.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

using vx::db::State;
using vx::test::ctl;
using Kind = vx::ui::MessageKind;
using Result = vx::ui::DialogResult;

namespace {

class BenutzerForm : public vx::test::ListFixture {
protected:
    BenutzerForm() {
        // Queued ahead of the inserts, so that the answer is ready when a further employee brings
        // up the warning.
        dialogs.expectMatch(Kind::Warning,
                            QRegularExpression("^Wenn Sie einen weiteren Mitarbeiter"));
        add(*dm->TBenutzer, {{"ID", 2}, {"Kennung", "MEIER"}, {"Name", "Meier,Hans"}});
        // Employee 3 is the inactive one: with the active filter the list gives {1, 2}, without it
        // {1, 2, 3}. Number 1 is not added here but already comes with the base fixture.
        add(*dm->TBenutzer,
            {{"ID", 3}, {"Kennung", "ALT"}, {"Name", "Alt,Anna"}, {"Aktiv", false}});
    }
    // Destroys the form while dm and dialogs of the base fixture still exist, since its controls
    // are bound to the tables of dm.
    ~BenutzerForm() override { form.reset(); }

    // make_unique builds the new form before the assignment destroys an old one. A test that opens
    // twice therefore calls form.reset() first, or two forms would share the table for a moment.
    void open() {
        form = std::make_unique<TFormBenutzer>();
        form->show();
    }
    template <class T>
    T* c(const char* name) {
        // Needs open() first, as form is empty until then. The type T has to fit the widget of
        // that name.
        return ctl<T>(form.get(), QString::fromLatin1(name));
    }
    // Reads the record the table stands on, including values of a running edit that are not posted
    // yet.
    bool field(const char* name) { return dm->TBenutzer->fieldByName(name).asBoolean(); }
    // Walks the table under its current filter and index, so the result shows which records are
    // listed and in what order. It leaves the table at the end; check the current record before
    // calling this, or locate again afterwards.
    QList<int> listedIds() {
        QList<int> ids;
        vx::db::Table& t = *dm->TBenutzer;
        for (t.first(); !t.eof(); t.next())
            ids << t.fieldByName("ID").asInteger();
        return ids;
    }

    std::unique_ptr<TFormBenutzer> form;
};

// Writing implies reading: taking read away must take write away, and granting write must grant
// read. The other two directions change one field only.
TEST_F(BenutzerForm, ReadAndWriteRightsAreCoupledInTheForm) {
    open();
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {2}));
    dm->TBenutzer->edit();
    dm->TBenutzer->fieldByName("BelegLesen1").setAsBoolean(true);
    dm->TBenutzer->fieldByName("BelegSchreiben1").setAsBoolean(true);

    // Both boxes are checked at this point because their fields were just set to true, so this
    // click unchecks read.
    c<vx::ui::DbCheckBox>("BelegLesen1")->click();
    EXPECT_FALSE(field("BelegLesen1"));
    EXPECT_FALSE(field("BelegSchreiben1"));
    EXPECT_FALSE(c<vx::ui::DbCheckBox>("BelegSchreiben1")->isChecked());

    // A new employee may read and write everything; take the last group's rights away first.
    dm->TBenutzer->fieldByName("BelegSchreiben10").setAsBoolean(false);
    // Write was cleared in the line before, so the group starts with neither right and the click
    // below has to set both.
    dm->TBenutzer->fieldByName("BelegLesen10").setAsBoolean(false);
    c<vx::ui::DbCheckBox>("BelegSchreiben10")->click();
    EXPECT_TRUE(field("BelegSchreiben10"));
    EXPECT_TRUE(field("BelegLesen10"));
    EXPECT_TRUE(c<vx::ui::DbCheckBox>("BelegLesen10")->isChecked());

    // Clearing write alone keeps read.
    c<vx::ui::DbCheckBox>("BelegSchreiben10")->click();
    EXPECT_TRUE(field("BelegLesen10"));
    // Ends the edit, so that the form is not torn down over a record still being changed.
    dm->TBenutzer->post();
}

// Each login comes before its open(), and the administrator gets a newly built form, so every
// check looks at a form made under the login in question.
TEST_F(BenutzerForm, ANonAdministratorSeesHisPrintersButNoLoginOrRights) {
    login(2, false);
    open();
    auto* pages = c<vx::ui::PageControl>("PageControl");
    EXPECT_EQ(pages->activePageIndex(), TFormBenutzer::Drucker);
    for (auto p : {TFormBenutzer::Privat, TFormBenutzer::Arbeitsverhaeltnis, TFormBenutzer::Rechte,
                   TFormBenutzer::Zeiterfassung})
        EXPECT_FALSE(pages->isPageVisible(p)) << p;
    EXPECT_TRUE(pages->isPageVisible(TFormBenutzer::Textbausteine));
    // isVisibleTo() asks whether the widget would show once the form does, so the answer depends
    // on hiding between widget and form and not on the form being on screen.
    EXPECT_FALSE(c<QGroupBox>("GroupBoxAnmeldung")->isVisibleTo(form.get()));
    EXPECT_FALSE(c<QWidget>("ToolButtonDelPassword")->isVisibleTo(form.get()));
    EXPECT_FALSE(c<QWidget>("ButtonPrint")->isVisibleTo(form.get()));
    EXPECT_FALSE(form->PasswortZuruecksetzen->isVisible());

    form.reset();
    login(1, true);
    open();
    EXPECT_TRUE(c<vx::ui::PageControl>("PageControl")->isPageVisible(TFormBenutzer::Rechte));
    EXPECT_TRUE(c<QGroupBox>("GroupBoxAnmeldung")->isVisibleTo(form.get()));
}

TEST_F(BenutzerForm, OnlyActiveWhileOpenAndUnfilteredAfterClosing) {
    // NurAktive is static and outlives the form, so a value left by another test must not decide
    // what this one starts with.
    TFormBenutzer::NurAktive = true;
    open();
    EXPECT_TRUE(c<QToolButton>("ButtonAktive")->isChecked());
    EXPECT_EQ(listedIds(), (QList<int>{1, 2}));
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {2}));
    c<QToolButton>("ButtonAlle")->click();
    // Has to come before listedIds(), which moves the table off the employee being checked.
    EXPECT_EQ(dm->TBenutzer->fieldByName("ID").asInteger(), 2);  // still the same employee
    EXPECT_EQ(listedIds(), (QList<int>{1, 2, 3}));
    // Turns the filter on again, so that closing has one to remove. The choice itself must survive
    // in NurAktive for the next opening.
    c<QToolButton>("ButtonAktive")->click();
    form->close();
    EXPECT_FALSE(dm->TBenutzer->filtered());
    EXPECT_TRUE(TFormBenutzer::NurAktive);
}

TEST_F(BenutzerForm, PasswordResetLeavesTheEmployeeWithoutPassword) {
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {2}));
    dm->TBenutzer->edit();
    // Any text other than an empty one will do; without it the final check would hold even if the
    // reset did nothing.
    dm->TBenutzer->fieldByName("PasswortHash").setAsString("x");
    dm->TBenutzer->post();
    open();
    // Located again after open(), because the reset works on the current record and the test does
    // not count on the form keeping it.
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {2}));
    // The name is stored as "Meier,Hans" and appears in the question without its comma.
    dialogs.expect(Kind::Confirmation, "Passwort des Benutzers \"Meier Hans\" löschen?",
                   Result::Yes);
    dialogs.expect(Kind::Information, "Passwort gelöscht.");
    c<QToolButton>("ToolButtonDelPassword")->click();
    EXPECT_TRUE(vx::core::hasNoPassword(*dm->TBenutzer));
    // The reset posts its own change; the employee must not be left in edit state.
    EXPECT_EQ(dm->TBenutzer->state(), State::Browse);
}

TEST_F(BenutzerForm, TheQuickLetterShowsTwoRowsAndFootOneEditsTheSecondHeader) {
    open();
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {2}));
    auto* list = c<QListWidget>("ListBoxBelegTypen");
    // Rows count from 0 and document kinds from 1, so row 12 is kind 13. Field names end in block
    // number and kind: "TBSKopf213" is header 2 of kind 13, and "TBSFuss13" further down is footer
    // 1 of kind 3, which is row 2.
    list->setCurrentRow(12);
    EXPECT_EQ(list->currentItem()->text(), "Schnell-Brief");
    // isHidden() tells whether the button itself was hidden and ignores whether the page around it
    // is showing, which isVisible() would mix in.
    EXPECT_TRUE(!c<QWidget>("ButtonKopf1")->isHidden());
    EXPECT_TRUE(c<QWidget>("ButtonKopf2")->isHidden());
    EXPECT_TRUE(!c<QWidget>("ButtonFuss1")->isHidden());
    EXPECT_TRUE(c<QWidget>("ButtonFuss2")->isHidden());
    EXPECT_EQ(c<vx::ui::DbLookupComboBox>("DBLookupFuss1")->dataField(), "TBSKopf213");
    // Going back to an ordinary kind must undo both effects of the quick letter: the control
    // returns to its footer field and the hidden button reappears.
    list->setCurrentRow(2);
    EXPECT_EQ(c<vx::ui::DbLookupComboBox>("DBLookupFuss1")->dataField(), "TBSFuss13");
    EXPECT_TRUE(!c<QWidget>("ButtonFuss2")->isHidden());
}

// Leaves the table on employee 2 in browse state, where the windows pick it up. One stored text
// block key exists ("GRUSS") and one does not ("FEHLT"), which gives the check exactly one thing
// to ask about.
class BenutzerDialoge : public BenutzerForm {
protected:
    BenutzerDialoge() {
        add(*dm->TTextbausteine, {{"IDa", "GRUSS"}, {"Bezeichnung", "Grüße"}});
        // EXPECT and not ASSERT, because the fatal form returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(dm->TBenutzer->locate("ID", {2}));
        dm->TBenutzer->edit();
        dm->TBenutzer->fieldByName("TBSKopf11").setAsString("GRUSS");
        dm->TBenutzer->fieldByName("TBSKopf23").setAsString("FEHLT");
        // This name is missing from the printer lists handed to the windows below, so the tests
        // can see what becomes of a stored printer that is not installed.
        dm->TBenutzer->fieldByName("Drucker1").setAsString("Alter Drucker");
        dm->TBenutzer->fieldByName("Drucker8").setAsString("PDF");
        dm->TBenutzer->fieldByName("Drucker9").setAsString("Fax");
        dm->TBenutzer->post();
        login(2, false);
    }
};

TEST_F(BenutzerDialoge, TextBlockCheckStopsAtTheMissingKeyOnCancel) {
    TFormBenutzerTextbausteine f(dm->dataSource(dm->TBenutzer), dm->dataSource(dm->TTextbausteine),
                                 0, 1);
    f.show();
    // Showing the window is enough to put the record into edit; nothing was changed yet.
    EXPECT_EQ(dm->TBenutzer->state(), State::Edit);
    EXPECT_TRUE(ctl<QPushButton>(&f, "ButtonSpeichern")->isEnabled());
    dialogs.expect(Kind::Confirmation,
                   "Textbaustein \"FEHLT\" definiert für\n\"Lieferschein Kopf 2\" nicht gefunden!\n"
                   "Verweis entfernen?",
                   Result::Cancel);
    ctl<QPushButton>(&f, "ButtonCheck")->click();
    // "FEHLT" sits in TBSKopf23, header 2 of kind 3. On Cancel the window selects that place: row
    // 2 of the list and the second header's lookup.
    EXPECT_EQ(ctl<QListWidget>(&f, "ListBoxBelegTypen")->currentRow(), 2);
    EXPECT_EQ(f.focusWidget(), ctl<QWidget>(&f, "DBLookupKopf2"));
    // Unchanged: closing asks nothing and leaves the edit state.
    f.close();
    EXPECT_EQ(dm->TBenutzer->state(), State::Browse);
}

// Another workstation holds the employee records.
class BenutzerGehalten : public vx::db::LockService {
public:
    // previous_ is read in the initialiser list, before the body installs this object; the other
    // way round the object would forward to itself.
    explicit BenutzerGehalten(vx::db::Database& db) : db_(db), previous_(db.lockService()) {
        db.setLockService(this);
    }
    // The database keeps a plain pointer to its lock service, so the former one must be back
    // before this object is gone. Nested instances have to end in reverse order.
    ~BenutzerGehalten() override { db_.setLockService(previous_); }
    // Refuses records of the employee table, whatever the case of its name, and passes the others
    // on. The throw comes before forwarding, so the former service never learns of a lock that was
    // not granted.
    void lockRecord(const QString& store, const QString& table, const QString& key) override {
        if (table.compare(u"Benutzer", Qt::CaseInsensitive) == 0)
            throw vx::db::DbError(vx::db::ErrorCode::RecordLocked, QStringLiteral("gesperrt"),
                                  table);
        if (previous_)
            previous_->lockRecord(store, table, key);
    }
    void unlockRecord(const QString& store, const QString& table, const QString& key) override {
        if (previous_)
            previous_->unlockRecord(store, table, key);
    }
    void openTable(const QString& store, const QString& table, bool exclusive) override {
        if (previous_)
            previous_->openTable(store, table, exclusive);
    }
    void closeTable(const QString& store, const QString& table, bool exclusive) override {
        if (previous_)
            previous_->closeTable(store, table, exclusive);
    }
    bool inUseByOthers(const QString& store, const QString& table) override {
        // Without a former service the answer is false, as && stops before the pointer is used.
        return previous_ && previous_->inUseByOthers(store, table);
    }

private:
    vx::db::Database& db_;
    // Not owned, and may be null; each forwarding method tests it first.
    vx::db::LockService* previous_;
};

TEST_F(BenutzerDialoge, TheTextBlocksOpenOnlyOnTheirRecordInEditOrForReading) {
    vx::test::ScriptedWindows windows;
    State beimZeigen = State::Inactive;
    // The handler takes the place of the user: it notes the record's state while the window is up,
    // then closes it unchanged, which ends the edit.
    windows.onModal("TFormBenutzerTextbausteine", [&](vx::ui::Form& f) {
        beimZeigen = dm->TBenutzer->state();
        f.close();
        return Result::Cancel;
    });
    {
        // The inner block limits the lock to the first call; at its end the former service is back
        // and the same call succeeds.
        BenutzerGehalten gehalten(*dm->database());
        dialogs.expectMatch(Kind::Error, QRegularExpression(QStringLiteral("gesperrt")));
        EXPECT_FALSE(vx::shell::RunBenutzerTextbausteine(nullptr, 0, 1));
    }
    // A refused lock must be noticed before the window is built for the user, not after.
    EXPECT_TRUE(windows.shown().isEmpty());
    EXPECT_EQ(dm->TBenutzer->state(), State::Browse);
    EXPECT_TRUE(vx::shell::RunBenutzerTextbausteine(nullptr, 0, 1));
    EXPECT_EQ(beimZeigen, State::Edit);
    EXPECT_EQ(dm->TBenutzer->state(), State::Browse);
    // Read-only: shown, the record left alone.
    login(2, false, true);
    EXPECT_TRUE(vx::shell::RunBenutzerTextbausteine(nullptr, 0, 1));
    EXPECT_EQ(beimZeigen, State::Browse);
    // Two windows for three calls, since the locked one showed none.
    EXPECT_EQ(windows.shown().size(), 2);
}

TEST_F(BenutzerDialoge, ThePrinterWindowsPrintDataRightHoldsAtOnce) {
    vx::test::ScriptedWindows windows;
    // Starts from false in memory, so that true at the end can come only from the call taking over
    // the record changed in the handler.
    vx::core::BenutzerRechte().DruckdatenBearbeiten = false;
    windows.onModal("TFormBenutzerDrucker", [&](vx::ui::Form&) {
        vx::db::Table& t = *dm->TBenutzer;
        // edit() is called only when the window has not already brought the record into edit
        // state.
        if (t.state() != State::Edit)
            t.edit();
        t.fieldByName("DruckdatenBearbeiten").setValue(true);
        t.post();
        return Result::Ok;
    });
    EXPECT_TRUE(vx::shell::RunBenutzerDrucker(nullptr));
    EXPECT_TRUE(vx::core::BenutzerRechte().DruckdatenBearbeiten);
}

TEST_F(BenutzerDialoge, AReadOnlyEmployeeCannotSave) {
    login(2, false, true);
    // Kind 13 given here preselects "Schnell-Brief", the text checked at the end.
    TFormBenutzerTextbausteine f(dm->dataSource(dm->TBenutzer), dm->dataSource(dm->TTextbausteine),
                                 13, 1);
    f.show();
    EXPECT_EQ(dm->TBenutzer->state(), State::Browse);
    EXPECT_FALSE(ctl<QPushButton>(&f, "ButtonSpeichern")->isEnabled());
    EXPECT_EQ(ctl<QListWidget>(&f, "ListBoxBelegTypen")->currentItem()->text(), "Schnell-Brief");
}

// The slots offer the program's own PDF device beside the queues, so that a workstation
// without a printer can give its lists one.
TEST(BenutzerDrucker, TheInstalledPrintersIncludeThePdfDeviceSorted) {
    const QStringList names = vx::shell::installedPrinters();
    EXPECT_TRUE(names.contains(vx::print::PdfDevice::deviceName()));
    // Sorting a copy and comparing works for whatever printers the machine running the test has.
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);
}

TEST_F(BenutzerDialoge, PrintersNotInstalledStayAndClearingTheirSlotEmptiesOnlyIt) {
    TFormBenutzerDrucker f(dm->dataSource(dm->TBenutzer), {"Büro", "Lager"});
    f.show();
    ASSERT_EQ(dm->TBenutzer->state(), State::Edit);
    EXPECT_EQ(ctl<vx::ui::DbComboBox>(&f, "ComboBoxDrucker1")->currentText(), "Alter Drucker");
    // A clear button is enabled while its slot holds a name: slot 8 holds "PDF", slot 2 was never
    // filled.
    EXPECT_TRUE(ctl<QToolButton>(&f, "ButtonDelDrucker8")->isEnabled());
    EXPECT_FALSE(ctl<QToolButton>(&f, "ButtonDelDrucker2")->isEnabled());
    ctl<QToolButton>(&f, "ButtonDelDrucker8")->click();
    EXPECT_FALSE(ctl<QToolButton>(&f, "ButtonDelDrucker8")->isEnabled());
    ctl<QPushButton>(&f, "ButtonSpeichern")->click();
    EXPECT_EQ(f.modalResult(), Result::Ok);
    EXPECT_EQ(dm->TBenutzer->state(), State::Browse);
    // Neither "Alter Drucker" nor "Fax" is in the list of two printers given above, yet saving
    // must keep both and empty slot 8 alone.
    EXPECT_EQ(dm->TBenutzer->fieldByName("Drucker1").asString(), "Alter Drucker");
    EXPECT_EQ(dm->TBenutzer->fieldByName("Drucker8").asString(), "");
    EXPECT_EQ(dm->TBenutzer->fieldByName("Drucker9").asString(), "Fax");
}

TEST_F(BenutzerDialoge, ClosingWithChangesAsksAndNoDiscards) {
    TFormBenutzerDrucker f(dm->dataSource(dm->TBenutzer), {"Büro"});
    f.show();
    ctl<QToolButton>(&f, "ButtonDelDrucker9")->click();
    // Cancel keeps the window open with the change pending, so the next close asks again; No then
    // drops the change and the old "Fax" remains.
    dialogs.expect(Kind::Confirmation, "Änderung speichern?", Result::Cancel);
    f.close();
    EXPECT_TRUE(f.isVisible());
    dialogs.expect(Kind::Confirmation, "Änderung speichern?", Result::No);
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(dm->TBenutzer->fieldByName("Drucker9").asString(), "Fax");
}

}  // namespace

namespace {

TEST_F(BenutzerForm, TitleClickSortsByNumberLoginOrName) {
    // Employee 3 is inactive and would be missing from the expected orders if the filter stayed
    // on.
    TFormBenutzer::NurAktive = false;
    open();
    struct Case {
        const char* field;
        const char* index;
        QList<int> order;
    };
    // Login names ADM, ALT, MEIER; names Administrator, Alt, Meier; numbers 1, 2, 3.
    const Case cases[] = {{"Kennung", "KennungIdx", {1, 3, 2}},
                          {"EDVName", "NameIdx", {1, 3, 2}},
                          {"ID", "", {1, 2, 3}}};
    // Located once for all cases. listedIds() runs to the end, and 2 comes last in the first two
    // orders, so the next sort again starts from employee 2. After {1, 2, 3} it would not: a case
    // added behind that one needs its own locate.
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {2}));
    for (const Case& k : cases) {
        form->sortByColumn(k.field);
        EXPECT_EQ(dm->TBenutzer->indexName(), k.index) << k.field;
        EXPECT_EQ(dm->TBenutzer->fieldByName("ID").asInteger(), 2) << k.field;
        EXPECT_EQ(listedIds(), k.order) << k.field;
    }
}

}  // namespace

namespace {

// The quick search of the employees: by number, name or login name, from the button or F5.
struct SearchCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    bool byKey;  // F5 in browse state instead of the button
    int row;     // the search row the user types into
    const char* text;
    int found;  // the employee the list stands on afterwards
};

class BenutzerSearch : public BenutzerForm, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(BenutzerSearch, FindsTheNearestEmployeeInTheChosenOrder) {
    const SearchCase& sc = GetParam();
    open();
    // The search by name looks for employee 3, whom the active filter would hide.
    form->findChild<QToolButton*>("ButtonAlle")->click();
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgSchnellsuche", [&](vx::ui::Form& f) {
        // The cast holds because the handler is registered under this very class name.
        auto& dlg = static_cast<TDlgSchnellsuche&>(f);
        dlg.SearchRow = sc.row;
        dlg.SearchText = QString::fromUtf8(sc.text);
        return Result::Ok;
    });
    if (sc.byKey)
        vx::test::pressInWindow(form.get(), Qt::Key_F5);
    else
        c<QToolButton>("ButtonSearch")->click();
    EXPECT_EQ(windows.shown(), QStringList{"TDlgSchnellsuche"});
    EXPECT_EQ(dm->TBenutzer->fieldByName("ID").asInteger(), sc.found);
}

// Row 0 searches by number, 1 by name and 2 by login name. The start of a value is enough: "Alt"
// finds "Alt,Anna", and "mei" finds MEIER in spite of its case.
INSTANTIATE_TEST_SUITE_P(Cases, BenutzerSearch,
                         ::testing::Values(SearchCase{"ButtonByNumber", false, 0, "2", 2},
                                           SearchCase{"ButtonByName", false, 1, "Alt", 3},
                                           SearchCase{"KeyByLoginName", true, 2, "mei", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BenutzerForm, TheWholeToolBarIsInView) {
    open();
    auto* bar = c<QToolBar>("ToolBar1");
    ASSERT_TRUE(bar);
    for (const char* name : {"ButtonSearch", "ButtonPrint", "ButtonAktive", "ButtonAlle"}) {
        auto* b = c<QToolButton>(name);
        // Brings the button into the tool bar's coordinates; a button cut off at the edge fails
        // although it counts as visible.
        const QRect r(b->mapTo(bar, QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible() && bar->rect().contains(r)) << name;
    }
    // Qt's own extension button, which a tool bar shows when its actions do not fit. If there is
    // none, nothing needs checking.
    if (auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button")) {
        EXPECT_FALSE(more->isVisible());
    }
}

TEST_F(BenutzerForm, TypingOnFromTheLoginNameFillsTheName) {
    open();
    dm->TBenutzer->edit();
    auto* kennung = c<QWidget>("EditKennung");
    kennung->setFocus();
    QWidget* next = kennung->nextInFocusChain();
    // Skips widgets that take no focus, such as labels, as the Tab key would.
    while (next && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->objectName(), "EditName");
    dm->TBenutzer->cancel();
}

}  // namespace
