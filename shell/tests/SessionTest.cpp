/*
 * Drives Session through login, choice of client, change of employee and logoff on a data module
 * in a temporary program folder. The fixture creates the module with two clients, and start()
 * builds the Session with hooks that note each call in members of the fixture, which the tests
 * then compare. Messages are answered by ScriptedDialogs, whose expectations are set before the
 * call that shows them. A test calls Login() first, which settles the employee, and then
 * NachAnmeldung(), which opens the client. User, client and rights also live in program-wide
 * globals, so TearDown() puts them back.
 */
#include "shell/Session.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/employees/PasswordHash.h"
#include "core/schema/Catalogue.h"
#include "core/settings/Switches.h"
#include "core/tools/NameText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace vx::shell;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Writes test records as the system's own, past the record rules of the table.
class WithoutRules {
public:
    // Takes the five handlers out of the table and keeps them until the destructor puts them back.
    // The table is held by reference and must outlive this object.
    explicit WithoutRules(vx::db::Table& t)
        : t_(t),
          insert_(std::move(t.beforeInsert)),
          newRecord_(std::move(t.onNewRecord)),
          post_(std::move(t.beforePost)),
          afterPost_(std::move(t.afterPost)),
          delete_(std::move(t.beforeDelete)) {
        // A moved-from std::function is in an unspecified state, so the handlers are emptied
        // explicitly; otherwise a rule might still run.
        t.beforeInsert = t.onNewRecord = t.beforePost = t.afterPost = t.beforeDelete = nullptr;
    }
    // Runs also when a failed ASSERT leaves the scope. A handler assigned to the table in the
    // meantime is overwritten.
    ~WithoutRules() {
        t_.beforeInsert = std::move(insert_);
        t_.onNewRecord = std::move(newRecord_);
        t_.beforePost = std::move(post_);
        t_.afterPost = std::move(afterPost_);
        t_.beforeDelete = std::move(delete_);
    }

private:
    vx::db::Table& t_;
    std::function<void(vx::db::Table&)> insert_, newRecord_, post_, afterPost_, delete_;
};

// Tests set members such as loginAs or settingsOk to steer the hooks. Most hooks read them when
// called, so they can be changed after start(); only bookInventur is copied there.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Password hashes are slow by design, and addEmployee() makes one for each employee; this
        // comes before the first of them.
        vx::core::setFastPasswordHashing(true);
        vx::core::toolsGlobals().ReportDir = program.path() + QStringLiteral("/");
        vx::core::toolsGlobals().CurrentUserID = 0;
        dm = std::make_unique<TDatenModul>(program.path());
        ASSERT_TRUE(dm->DatenModulCreate());
        addClient(2, QStringLiteral("Filiale"));
        // Each client is made the current record before CheckTables() is called. Client 1 was not
        // added here: it comes with the newly created module, and locate() would fail without it.
        for (int id : {1, 2}) {
            ASSERT_TRUE(dm->TMandanten->locate("ID", {id}));
            dm->CheckTables(false);
        }
        // The loop leaves the cursor on client 2, so it goes back to the first record before the
        // test begins.
        dm->TMandanten->first();
    }
    void TearDown() override {
        // The session was built on *dm, so it is destroyed before the data module.
        session.reset();
        dm.reset();
        // These globals outlast the fixture. Without the reset the next test would start with the
        // user, client and rights of this one.
        vx::core::toolsGlobals().ReportDir.clear();
        vx::core::toolsGlobals().CurrentUserID = 0;
        vx::core::toolsGlobals().CurrentMandantID = 0;
        vx::core::ClearBelegRechte();
    }

    // The rules stay off from append() to post(). The ID also makes the folder name: client 2 gets
    // "Daten2", which the switching test looks for at the end of Datenpfad.
    void addClient(int id, const QString& name) {
        vx::db::Table& m = *dm->TMandanten;
        WithoutRules plain(m);
        m.append();
        m.fieldByName("ID").setValue(id);
        m.fieldByName("Bezeichnung").setValue(name);
        // A second firm keeps its data apart from the first.
        m.fieldByName("DatenVerzeichnis")
            .setValue(QString(QStringLiteral("Daten") + QString::number(id)));
        m.post();
    }
    // An employee with a password, who logs in through the dialog.
    void addEmployee(int id, const QString& kennung, int mandant, int mandantFarbe = 0) {
        // The table's rules are off until the record is posted. The login hook of start() only
        // locates the record and compares no password, so the tests do not enter the one hashed
        // here.
        vx::db::Table& b = *dm->TBenutzer;
        WithoutRules plain(b);
        b.append();
        b.fieldByName("ID").setValue(id);
        b.fieldByName("Kennung").setValue(kennung);
        b.fieldByName("Name").setValue(QStringLiteral("Mayer, Eva"));
        b.fieldByName("Aktiv").setValue(true);
        b.fieldByName("PasswortHash").setValue(vx::core::hashPassword(QStringLiteral("geheim")));
        // With 0 the field stays null, which stands for an employee without a client of his own.
        if (mandant > 0)
            b.fieldByName("MandantID").setValue(mandant);
        b.fieldByName("MandantFarbe").setValue(mandantFarbe);
        b.post();
    }

    // Builds a new Session whose hooks capture the fixture. Assigning to the pointer constructs
    // the new session before it destroys an old one, so a test that starts twice resets session
    // itself first.
    Session& start() {
        SessionHooks h;
        // Plays the login dialog: true means that the cursor of the table now stands on the
        // employee who logs in. A loginAs of 0 acts as a cancelled dialog, and an unknown ID fails
        // in the same way.
        h.loginDialog = [this](vx::db::Table& b) {
            ++dialogs;
            return loginAs > 0 && b.locate("ID", {loginAs});
        };
        // Only reports success or failure and stores no hash. The administrator therefore still
        // has no password at his next login and is asked for one again.
        h.passwordChange = [this](vx::db::Table&) {
            ++passwordChanges;
            return passwordSet;
        };
        // Notes the client that is current at the moment of the call, so the list also proves that
        // the client was set before its settings were loaded.
        h.setEinstellungen = [this] {
            settingsLoaded << vx::core::toolsGlobals().CurrentMandantID;
            return settingsOk;
        };
        h.showEmployeeName = [this](const QString& name) { shownName = name; };
        h.applyRights = [this](const SessionRights& r) { rights = r; };
        h.enableSessionControls = [this](bool on) { controls << on; };
        h.clientList = [this] { ++clientLists; };
        h.freeClientModules = [this] { clientModules << QStringLiteral("free"); };
        // The entry says which client was current and whether its tables were open. Opening too
        // early would give "open 2 closed" in place of "open 2", and the comparison of the list
        // would fail.
        h.openClientModules = [this] {
            clientModules << QStringLiteral("open ") + QString::number(dm->Mandant.ID) +
                                 (clientTablesOpen() ? QString() : QStringLiteral(" closed"));
        };
        h.showImportMenu = [this](bool on) { importMenu << on; };
        // Copied now, so a test must set bookInventur before it calls start(). Left unset, the
        // session gets an empty hook.
        h.bookInventur = bookInventur;
        h.setMandantFarbe = [this](bool farbig) { farben << farbig; };
        session = std::make_unique<Session>(*dm, h);
        return *session;
    }

    // Three tables of the client stand for the whole set; all of them must be open.
    bool clientTablesOpen() const {
        return dm->TAdressen->isOpen() && dm->TArtikel->isOpen() && dm->TBelege->isOpen();
    }

    // Declared first and so destroyed last: the folder stays until the data module that works in
    // it is gone.
    vx::test::TempProgramFolder program;
    std::unique_ptr<TDatenModul> dm;
    std::unique_ptr<Session> session;
    // loginAs is the ID the login hook chooses, 0 for a cancelled dialog; the others count calls
    // of their hooks.
    int loginAs = 0, dialogs = 0, passwordChanges = 0, clientLists = 0;
    bool settingsOk = true;
    bool passwordSet = true;
    QList<int> settingsLoaded;
    QList<bool> controls;
    QStringList clientModules;
    QString shownName;
    SessionRights rights;
    QList<bool> importMenu;
    QList<bool> farben;
    std::function<bool()> bookInventur;
};

// Expected by each test in which the administrator logs in, because his record in the new data
// module has no password.
const QString kSetPassword = QStringLiteral("Administrator\nSie müssen ein Paßwort vergeben!");

}  // namespace

// Shows the two stages apart: after Login() the employee is known but the client's tables are
// still closed, and NachAnmeldung() opens them, loads the settings and hands out name and rights.
TEST_F(SessionTest, LoginThenClientSwitchOpensTheClientsTablesAndLoadsItsSettings) {
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Information, kSetPassword);
    Session& s = start();
    // The administrator alone, without a password, needs no dialog but must set one.
    ASSERT_TRUE(s.Login());
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(passwordChanges, 1);
    EXPECT_EQ(vx::core::toolsGlobals().CurrentUserID, 1);
    EXPECT_FALSE(clientTablesOpen());

    ASSERT_TRUE(s.NachAnmeldung(true));
    EXPECT_TRUE(clientTablesOpen());
    EXPECT_EQ(dm->Mandant.ID, 1);
    EXPECT_EQ(vx::core::toolsGlobals().CurrentMandantID, 1);
    EXPECT_EQ(settingsLoaded, QList<int>{1});
    EXPECT_EQ(shownName, QStringLiteral("Administrator"));
    EXPECT_TRUE(rights.Administrator);
    EXPECT_TRUE(rights.DarfBenutzerBearbeiten);
    // Only the last call counts, since the controls may be switched more than once on the way.
    EXPECT_EQ(controls.last(), true);
}

// Two messages are expected in this order, the demand for a password and then the refusal. The
// second contains the edition's name, so it is put together from the switches and not written out.
TEST_F(SessionTest, AForcedPasswordNotSetFailsTheLoginAndSaysSo) {
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Information, kSetPassword);
    scripted.expect(MessageKind::Information,
                    QStringLiteral("Ohne Paßwort ist keine Anmeldung möglich.\n") +
                        vx::core::switches().EditionName + QStringLiteral(" wird beendet."));
    Session& s = start();
    // Takes effect although the session exists already, because the hook reads the member when it
    // is called.
    passwordSet = false;  // e.g. "Fehler: Paßwörter nicht gleich!"
    EXPECT_FALSE(s.Login());
    EXPECT_EQ(passwordChanges, 1);
    EXPECT_FALSE(s.Angemeldet());
    EXPECT_EQ(vx::core::toolsGlobals().CurrentUserID, 0);
}

TEST_F(SessionTest, SwitchingClientReopensAndTheSameClientChangesNothing) {
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Information, kSetPassword);
    Session& s = start();
    ASSERT_TRUE(s.Login());
    ASSERT_TRUE(s.NachAnmeldung(true));

    EXPECT_EQ(s.mandantGewaehlt(2), Session::Switch::Switched);
    EXPECT_EQ(dm->Mandant.ID, 2);
    EXPECT_TRUE(dm->Datenpfad.endsWith(QStringLiteral("/Daten2/")));
    EXPECT_TRUE(clientTablesOpen());
    EXPECT_EQ(settingsLoaded, (QList<int>{1, 2}));
    // What follows the client is let go before and opened after the client's tables.
    EXPECT_EQ(clientModules, (QStringList{"free", "open 1", "free", "open 2"}));

    // The list already holds the calls from login and first switch, so the count is compared with
    // its value before the repeated choice. Choosing the same client must not even switch the
    // controls off for a moment.
    const int disabledBefore = int(controls.count(false));
    EXPECT_EQ(s.mandantGewaehlt(2), Session::Switch::Unchanged);
    EXPECT_EQ(settingsLoaded.size(), 2);
    EXPECT_EQ(clientModules.size(), 4);
    EXPECT_EQ(int(controls.count(false)), disabledBefore);
    EXPECT_TRUE(clientTablesOpen());
}

TEST_F(SessionTest, ChangeOfEmployeeStartsOnHisOwnClient) {
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Information, kSetPassword);
    Session& s = start();
    ASSERT_TRUE(s.Login());
    ASSERT_TRUE(s.NachAnmeldung(true));
    // Added only after the first login, while the administrator was still alone and needed no
    // dialog. From now on there are two employees, so Abmelden() has to ask, and the dialog count
    // goes from 0 to 1.
    addEmployee(2, QStringLiteral("MAYER"), 2);

    loginAs = 2;
    ASSERT_TRUE(s.Abmelden());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(vx::core::toolsGlobals().CurrentUserID, 2);
    // The shown name is the stored "Mayer, Eva" passed through JoinNameList(), not the raw field.
    EXPECT_EQ(shownName, vx::core::JoinNameList(QStringLiteral("Mayer, Eva")));
    EXPECT_FALSE(rights.Administrator);
    // Rights are kept in two places, the copy given to the hook and the program-wide one; both
    // must have lost the administrator's rights.
    EXPECT_FALSE(vx::core::BenutzerRechte().DarfBenutzerBearbeiten);
    EXPECT_EQ(dm->Mandant.ID, 2);
    EXPECT_TRUE(clientTablesOpen());
}

TEST_F(SessionTest, LoggingOffWithoutANewLoginEndsTheSession) {
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Information, kSetPassword);
    Session& s = start();
    ASSERT_TRUE(s.Login());
    ASSERT_TRUE(s.NachAnmeldung(true));
    // With a second employee on file the administrator is no longer alone, so he is not simply
    // logged in again and the cancelled dialog decides.
    addEmployee(2, QStringLiteral("MAYER"), 0);

    loginAs = 0;  // the dialog is cancelled
    EXPECT_FALSE(s.Abmelden());
    EXPECT_FALSE(s.Angemeldet());
    EXPECT_EQ(vx::core::toolsGlobals().CurrentUserID, 0);
    EXPECT_TRUE(shownName.isEmpty());
    EXPECT_FALSE(vx::core::BenutzerRechte().DarfBenutzerBearbeiten);
}

// The employee logs in through the dialog and his record then disappears under the running
// session. Benutzer1Click() must notice this, report it and start a new login.
TEST_F(SessionTest, AnEmployeeDeletedMeanwhileIsLoggedOff) {
    addEmployee(2, QStringLiteral("MAYER"), 0);
    vx::test::ScriptedDialogs scripted;
    Session& s = start();
    loginAs = 2;
    ASSERT_TRUE(s.Login());
    ASSERT_TRUE(s.NachAnmeldung(true));
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {2}));
    {
        // A scope of its own, so that the rules of the table are back before the session works
        // with it again.
        WithoutRules plain(*dm->TBenutzer);
        dm->TBenutzer->deleteRecord();
    }

    scripted.expect(MessageKind::Error, QStringLiteral("Aktueller Benutzer nicht mehr gültig!"));
    scripted.expect(MessageKind::Information, kSetPassword);
    // A dialog would now count as cancelled. The login can succeed only if none is asked, which is
    // what the expected result proves.
    loginAs = 0;
    EXPECT_TRUE(s.Benutzer1Click());  // the administrator is alone again and logs in
    EXPECT_EQ(vx::core::toolsGlobals().CurrentUserID, 1);
}

// Settings belong to the client and not to the employee, so Login() still succeeds and the failure
// shows only in NachAnmeldung().
TEST_F(SessionTest, FailingClientSettingsEndTheProgram) {
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Information, kSetPassword);
    Session& s = start();
    settingsOk = false;
    ASSERT_TRUE(s.Login());
    EXPECT_FALSE(s.NachAnmeldung(true));
}

TEST_F(SessionTest, NoClientAsksForOneAndOpensTheClientsList) {
    vx::db::Table& m = *dm->TMandanten;
    WithoutRules plain(m);
    // Goes to the first record in each round and so does not depend on where a deletion leaves the
    // cursor. Both clients of SetUp() are gone at the end.
    while (!m.isEmpty()) {
        m.first();
        m.deleteRecord();
    }
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Information, kSetPassword);
    scripted.expect(MessageKind::Information,
                    QStringLiteral("Legen Sie zuerst einen Mandanten an!"));
    Session& s = start();
    ASSERT_TRUE(s.Login());
    // The result is not checked; what counts is that the list of clients was opened once and no
    // client table was.
    s.NachAnmeldung(true);
    EXPECT_EQ(clientLists, 1);
    EXPECT_FALSE(clientTablesOpen());
}

// The employee's user file is read at login, with the options of his record, and what changed
// is written back when he logs off.
TEST_F(SessionTest, PerUserOptionsLoadAtLoginAndSaveAtLogout) {
    // The file name carries the employee's ID, here 1 for the administrator. The key Ausgabe3 must
    // arrive at index 3 of BelegeAusgabe.
    program.writeFile(QStringLiteral("User1.ini"), "[Termine]\nTage=9\n[Belege]\nAusgabe3=2\n");
    {
        vx::db::Table& b = *dm->TBenutzer;
        WithoutRules plain(b);
        ASSERT_TRUE(b.locate("ID", {1}));
        b.edit();
        b.fieldByName("ErsteBelegPos").setValue(true);
        // The two numeric fields show that not every value other than zero means yes: 1 is read as
        // true, while the 2 in MemoQuickLink is read as false.
        b.fieldByName("BelegArtikelPreis").setValue(1);
        b.fieldByName("MemoQuickLink").setValue(2);
        b.post();
    }
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Information, kSetPassword);
    Session& s = start();
    ASSERT_TRUE(s.Login());
    ASSERT_TRUE(s.NachAnmeldung(true));
    EXPECT_EQ(s.optionen().TermineTage, 9);
    EXPECT_EQ(s.optionen().BelegeAusgabe[3], 2);
    EXPECT_TRUE(s.benutzerOptionen().ErsteBelegPos);
    EXPECT_TRUE(s.benutzerOptionen().BelegArtikelPreis);
    EXPECT_FALSE(s.benutzerOptionen().MemoQuickLink);

    s.optionen().TermineTage = 4;
    // The test writes to the options directly, so it must also mark them as changed to have them
    // written back.
    s.optionen().Geaendert = true;
    addEmployee(2, QStringLiteral("MAYER"), 0);
    loginAs = 0;
    EXPECT_FALSE(s.Abmelden());
    // Loads the options of employee 1 afresh and does not ask the session. Abmelden() returned
    // false because nobody logged in again, yet the value 4 must have been saved.
    EXPECT_EQ(vx::core::LoadFormOptionen(1, false).TermineTage, 4);
}

// An interrupted stock-taking booking is completed before the client can be worked with;
// refusing or failing ends the program.
TEST_F(SessionTest, APendingStockTakingBookingMustBeCompleted) {
    // books says whether a booking hook exists, booked what it returns, and goesOn what
    // NachAnmeldung() must answer. Only a Yes with a hook that succeeds lets the work go on; a
    // missing hook counts as a failure.
    const struct {
        DialogResult answer;
        bool books, booked, goesOn;
    } cases[] = {
        {DialogResult::Yes, true, true, true},
        {DialogResult::Yes, true, false, false},
        {DialogResult::Yes, false, false, false},
        {DialogResult::No, true, true, false},
    };
    {
        vx::db::Table& m = *dm->TMandanten;
        WithoutRules plain(m);
        ASSERT_TRUE(m.locate("ID", {1}));
        m.edit();
        // Set once for all cases. The hook used here changes no data, so every round finds the
        // same pending booking and expects the question again.
        m.fieldByName("InventurStatus").setValue(2);
        m.post();
    }
    for (const auto& c : cases) {
        // Packs the case into one number: a round with a hook that fails ends in 10, one without a
        // hook that works ends in 0.
        SCOPED_TRACE(int(c.answer) * 100 + c.books * 10 + c.booked);
        vx::test::ScriptedDialogs scripted;
        scripted.expect(MessageKind::Information, kSetPassword);
        scripted.expect(MessageKind::Error,
                        QStringLiteral("Die Buchung der letzten Inventur wurde nicht vollständig "
                                       "durchgeführt und wird jetzt nachgeholt!\nFortfahren?"),
                        c.answer);
        int bookings = 0;
        // The member still holds the hook of the round before, which refers to that round's own
        // counter, so it is cleared before a new one is set. Both must happen before start()
        // copies it.
        bookInventur = nullptr;
        if (c.books)
            bookInventur = [&] {
                ++bookings;
                return c.booked;
            };
        Session& s = start();
        ASSERT_TRUE(s.Login());
        EXPECT_EQ(s.NachAnmeldung(true), c.goesOn);
        // The hook must run once after a Yes and not at all after a No or when there is none.
        EXPECT_EQ(bookings, c.books && c.answer == DialogResult::Yes ? 1 : 0);
        // Takes the shared data module back to where the next login can begin: the session goes
        // first, then the module is closed down. The -1 matches no client, so choosing client 1 in
        // the next round is a real change.
        session.reset();
        dm->ProgrammBeenden();
        dm->Mandant.ID = -1;
        dm->TMandanten->first();
    }
}

// The Import menu is shown only for a client that keeps orders to import.
TEST_F(SessionTest, TheImportMenuFollowsTheClientsImportTable) {
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Information, kSetPassword);
    Session& s = start();
    ASSERT_TRUE(s.Login());
    ASSERT_TRUE(s.NachAnmeldung(true));
    EXPECT_EQ(importMenu, QList<bool>{false});
    // Client 1 is the open one, so clientFolder() is his folder and only he gets the table.
    dm->database()->createTable(
        dm->Verzeichnisse().clientFolder(),
        vx::core::schema::Catalogue::instance().byTable(u"ImportAuftraege")->definition(0));
    // The way back leads through client 2, because choosing the current client again changes
    // nothing and would not look for the table anew. The list gains false for client 2 and then
    // true for client 1.
    EXPECT_EQ(s.mandantGewaehlt(2), Session::Switch::Switched);
    EXPECT_EQ(s.mandantGewaehlt(1), Session::Switch::Switched);
    EXPECT_EQ(importMenu, (QList<bool>{false, false, true}));
}

// The panels show the client colour as the employee's setting asks: always (2), in another
// client than his own (1) or never (0); a logout takes it away before the next login.
TEST_F(SessionTest, ThePanelsFollowTheEmployeesColourSetting) {
    vx::test::ScriptedDialogs scripted;
    scripted.expect(MessageKind::Information, kSetPassword);
    Session& s = start();
    ASSERT_TRUE(s.Login());
    ASSERT_TRUE(s.NachAnmeldung(true));
    // Each employee added below belongs to client 2, so eigener is the colour expected there and
    // anderer the one expected in client 1.
    const struct {
        int mandantFarbe;
        bool eigener, anderer;
    } faelle[] = {{0, false, false}, {1, false, true}, {2, true, true}};
    int id = 10;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.mandantFarbe);
        // Gives each case an employee of its own, numbered 11, 12 and 13 with the names MA11 to
        // MA13.
        ++id;
        addEmployee(id, QStringLiteral("MA%1").arg(id), 2, f.mandantFarbe);
        // The record was added through TBenutzer; this other table object is refreshed so that it
        // takes in the new employee.
        dm->TBenutzerLink->refresh();
        loginAs = id;
        // Emptied so that the first entry afterwards comes from the logout and not from the round
        // before.
        farben.clear();
        ASSERT_TRUE(s.Abmelden());
        ASSERT_FALSE(farben.isEmpty());
        EXPECT_FALSE(farben.first());
        EXPECT_EQ(dm->Mandant.ID, 2);
        EXPECT_EQ(farben.last(), f.eigener);
        // Leaves the own client and comes back below, so the colour is checked in both directions
        // and not only after a login.
        ASSERT_NE(s.mandantGewaehlt(1), Session::Switch::SettingsFailed);
        EXPECT_EQ(farben.last(), f.anderer);
        ASSERT_NE(s.mandantGewaehlt(2), Session::Switch::SettingsFailed);
        EXPECT_EQ(farben.last(), f.eigener);
    }
}
