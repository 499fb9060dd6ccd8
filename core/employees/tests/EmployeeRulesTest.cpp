/*
 * Drives the employee table the way a user would and checks which changes its rules let through,
 * correct or refuse. A test adds rows with addRaw, sets the acting employee with login, announces
 * the coming message with dialogs.expect and only then calls post, edit, append or deleteRecord. A
 * refusal arrives as the exception Aborted, and results are read back with stored, so the table
 * counts and not the edit buffer. Further tests cover the rights of the logged-in employee, the
 * birthday hook and the change protocol.
 */
#include "core/employees/EmployeePassword.h"
#include "core/employees/LegacyPassword.h"
#include "core/employees/LoginCheck.h"
#include "core/employees/tests/EmployeeFixture.h"

#include <QDirIterator>
#include <QFile>

using namespace vx::core;
using vx::db::Aborted;
using Kind = vx::ui::MessageKind;
using vx::ui::DialogResult;

namespace {

const QString kHint = QStringLiteral(
    "Wenn Sie einen weiteren Mitarbeiter anlegen, verlangt Velmarix beim Start eine Anmeldung "
    "mit Kennung und Passwort.\nDieser Prozess lässt sich über die AutoLogin-Funktion "
    "automatisieren.\nWeiter Infos finden Sie im Online-Wiki.");
const QString kGuarded = QStringLiteral(
    "Sie dürfen Rechte, Kennung, EDV-Name, AutoLogin und Aktiv-Status von Mitarbeitern nicht "
    "ändern!");

class EmployeeRules : public vx::test::EmployeeFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so both rows are present again
    // whatever another test did to them. Employee 7 has no right to edit employees, which makes
    // him the counterpart to employee 1.
    EmployeeRules() {
        addRaw(1, "ADM", {{"DarfBenutzerBearbeiten", true}});
        addRaw(7, "MAIER", {{"BelegLesen1", true}, {"BelegLesen4", true}});
    }

    // Leaves the record in edit state without posting, so the caller can set further fields and
    // announce dialogs before post(). ASSERT_TRUE needs a void function, and a failed locate
    // returns from this helper only, not from the calling test.
    void editSet(int id, const char* f, const QVariant& v) {
        ASSERT_TRUE(benutzer->locate("ID", {id}));
        benutzer->edit();
        benutzer->fieldByName(QString::fromLatin1(f)).setValue(v);
    }
};

TEST_F(EmployeeRules, ANonAdministratorCannotRaiseHisOwnRights) {
    login(7);
    // Covers the groups that kGuarded names: rights, login name, system name, AutoLogin and active
    // state. DarfNurLesen and Aktiv show that an employee may not take rights away from himself
    // either.
    const std::pair<const char*, QVariant> changes[] = {
        {"DarfBenutzerBearbeiten", true},
        {"BelegLesen3", true},
        {"BelegSchreiben10", true},
        {"DarfNurLesen", true},
        {"Aktiv", false},
        {"Kennung", "CHEF"},
        {"EDVName", "ROOT"},
        {"AutoLogin", true},
        {"ModulDruck", true},
    };
    for (const auto& [f, v] : changes) {
        SCOPED_TRACE(f);
        editSet(7, f, v);
        dialogs.expect(Kind::Error, kGuarded);
        EXPECT_THROW(benutzer->post(), Aborted);
        // A refused post leaves the record in edit state. Dropping the edit keeps one forbidden
        // value from being judged together with the next one.
        benutzer->cancel();
        dialogs.verifyAllUsed();
    }
    EXPECT_FALSE(stored(7, "DarfBenutzerBearbeiten").toBool());
    EXPECT_EQ(stored(7, "Kennung").toString(), "MAIER");
    EXPECT_TRUE(stored(7, "Aktiv").toBool());

    // His own other fields he may change; another employee's record he may not open.
    editSet(7, "Name", "Maier, Max");
    benutzer->post();
    EXPECT_EQ(stored(7, "Name").toString(), "Maier, Max");
    ASSERT_TRUE(benutzer->locate("ID", {1}));
    dialogs.expect(Kind::Error, "Sie dürfen nur Ihren eigenen Datensatz bearbeiten!");
    // Another employee's record is refused at edit(), before a field can be set, whereas his own
    // opens and is judged at post().
    EXPECT_THROW(benutzer->edit(), Aborted);
    dialogs.expect(Kind::Error, "Sie dürfen keinen Mitarbeiter anlegen!");
    EXPECT_THROW(benutzer->append(), Aborted);

    // The administrator may.
    login(1);
    // The same change was refused above when employee 7 made it himself, so the logged-in employee
    // decides and not the record being edited.
    editSet(7, "BelegLesen3", true);
    benutzer->post();
    EXPECT_TRUE(stored(7, "BelegLesen3").toBool());
}

TEST_F(EmployeeRules, TheAdministratorRecordStaysActiveWithoutAutoLogin) {
    login(1);
    editSet(1, "AutoLogin", true);
    benutzer->fieldByName("Aktiv").setValue(false);
    dialogs.expect(Kind::Error, "Der Administrator kann nicht per AutoLogin angemeldet werden!");
    dialogs.expect(Kind::Error, "Der Administrator kann nicht inaktiv gesetzt werden!");
    // Here the rules correct instead of refusing: post() shows both errors, throws nothing and
    // saves the record with AutoLogin back at false and Aktiv back at true.
    benutzer->post();
    EXPECT_FALSE(stored(1, "AutoLogin").toBool());
    EXPECT_TRUE(stored(1, "Aktiv").toBool());

    dialogs.expect(Kind::Error, "Benutzer dürfen nicht gelöscht werden!");
    EXPECT_THROW(benutzer->deleteRecord(), Aborted);
    EXPECT_FALSE(stored(1, "ID").isNull());
}

TEST_F(EmployeeRules, NewEmployeesGetDefaultsANumberAndTheHintOnce) {
    login(1);
    // benutzer refuses deletion, so the row is removed through raw, which leaves the administrator
    // alone in the table.
    raw->locate("ID", {7});
    raw->deleteRecord();  // one record: the first additional employee shows the hint
    dialogs.expect(Kind::Warning, kHint, DialogResult::Ok);
    benutzer->append();
    // These values are read before post(), so append() must already have filled them in.
    // ErfasstBenutzerID is 1 because employee 1 is logged in.
    EXPECT_TRUE(benutzer->fieldByName("Aktiv").asBoolean());
    EXPECT_TRUE(benutzer->fieldByName("BelegSchreiben10").asBoolean());
    EXPECT_FALSE(benutzer->fieldByName("DarfBenutzerBearbeiten").asBoolean());
    EXPECT_EQ(benutzer->fieldByName("MandantFarbe").asInteger(), 2);
    EXPECT_EQ(benutzer->fieldByName("LinkObjektIndex").asInteger(), -1);
    EXPECT_EQ(benutzer->fieldByName("ErfasstBenutzerID").asInteger(), 1);
    benutzer->fieldByName("Name").setValue("Neu");
    benutzer->fieldByName("Stundenlohn").setValue(12.345);
    // The test sets no ID itself. The number is supplied after append(), and the row is then found
    // under 12, so it is assigned while posting.
    nextNumber = 12;
    benutzer->post();
    EXPECT_EQ(stored(12, "Name").toString(), "Neu");
    // 12.345 lies halfway between two cent values; rounding halves up would give 12.35 instead.
    EXPECT_DOUBLE_EQ(stored(12, "Stundenlohn").toDouble(), 12.34);  // halves to even
    // A new record keeps no password: empty, never a magic value.
    EXPECT_TRUE(stored(12, "Passwort").isNull());
    EXPECT_TRUE(stored(12, "PasswortHash").isNull());

    // The third employee: no hint. A negative or taken number is refused.
    benutzer->append();
    benutzer->fieldByName("ID").setValue(-3);
    dialogs.expect(Kind::Error, "Mitarbeiternummern dürfen nicht negativ sein!");
    EXPECT_THROW(benutzer->post(), Aborted);
    // The refused post left the new record open, so another number can be tried without a second
    // append(). 12 is taken by the record saved above.
    benutzer->fieldByName("ID").setValue(12);
    dialogs.expect(Kind::Error, "Die Mitarbeiternummer 12 ist bereits vergeben!");
    EXPECT_THROW(benutzer->post(), Aborted);
    EXPECT_EQ(benutzer->state(), vx::db::State::Insert);
    benutzer->cancel();
}

TEST_F(EmployeeRules, LoginAndSystemNamesAreUniqueAmongThoseThatCarryOne) {
    login(1);
    // Record 8 is inactive and holds both a login name and a system name, so it can be asked to
    // give up either. Records 9 and 10 share an empty login name.
    addRaw(8, "ALT", {{"Aktiv", false}, {"EDVName", "MMUSTER"}});
    addRaw(9, "", {});
    addRaw(10, "", {{"EDVName", "AKTIV"}});
    // The holder of the wanted name decides the kind: an active one leads to an error, an inactive
    // one to a question. For errors, answer merely acknowledges the message; saved tells whether
    // post() must go through.
    struct Case {
        const char* name;
        const char* field;
        const char* value;
        Kind kind;  // Error: refused; Confirmation: asked
        QString text;
        DialogResult answer;
        bool saved;
    };
    const Case cases[] = {
        {"active login name", "Kennung", "MAIER", Kind::Error,
         "Die Kennung \"MAIER\" ist bereits an Benutzer \"Name 7\" vergeben!", DialogResult::Ok,
         false},
        {"active system name", "EDVName", "AKTIV", Kind::Error,
         "Der EDV-Name \"AKTIV\" ist bereits Benutzer \"Name 10\" zugewiesen!", DialogResult::Ok,
         false},
        {"inactive system name kept", "EDVName", "MMUSTER", Kind::Confirmation,
         "Dem inaktiven Benutzer \"Name 8\" ist bereits der EDV-Name \"MMUSTER\" zugewiesen!\n"
         "Soll dieser entfernt werden?",
         DialogResult::No, false},
        {"inactive login name taken over", "Kennung", "ALT", Kind::Confirmation,
         "Der inaktive Benutzer \"Name 8\" trägt bereits die Kennung \"ALT\"!\n"
         "Soll diese entfernt werden?",
         DialogResult::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editSet(1, c.field, c.value);
        dialogs.expect(c.kind, c.text, c.answer);
        if (c.saved) {
            benutzer->post();
        } else {
            EXPECT_THROW(benutzer->post(), Aborted);
            benutzer->cancel();
        }
        dialogs.verifyAllUsed();
        // One comparison serves both outcomes. In the first row the stored name is still ADM, so
        // the equality is false and matches saved = false; in the last row ALT is stored and both
        // sides are true.
        EXPECT_EQ(stored(1, c.field).toString() == c.value, c.saved);
    }
    // Answering yes empties the login name of the inactive employee, so the name still has a
    // single holder.
    EXPECT_TRUE(stored(8, "Kennung").isNull());
    // Two employees without login name do not block each other.
    editSet(9, "Name", "Ohne Kennung");
    benutzer->post();
    EXPECT_EQ(stored(9, "Name").toString(), "Ohne Kennung");
}

TEST_F(EmployeeRules, RightsOfTheLoggedInEmployee) {
    addRaw(20, "LESER",
           {{"DarfNurLesen", true},
            {"BelegLesen1", true},
            {"BelegLesen4", true},
            {"BelegLesen10", true},
            {"BelegSchreiben2", true}});
    login(20);
    const TBenutzerRechte& r = BenutzerRechte();
    // Rights to read 1, 4 and 10 give ARI, while employee 7 with 1 and 4 gets AR below, so number
    // 10 contributes the I.
    EXPECT_EQ(r.BelegLesenKennungen, "ARI");
    EXPECT_EQ(r.AnzahlBelegLesen, 3);
    EXPECT_EQ(r.AnzahlBelegSchreiben, 1);
    EXPECT_TRUE(r.DarfBelegeLesen);
    // The array is indexed by the number in the field name, without a shift: BelegSchreiben2 is
    // element 2. The write right stays set although NurLesen() is true, so callers have to check
    // both.
    EXPECT_TRUE(r.BelegSchreiben[2]);
    EXPECT_FALSE(r.BelegSchreiben[1]);
    EXPECT_TRUE(NurLesen());
    EXPECT_EQ(TastenRechte(), QChar(64));
    dialogs.expect(Kind::Error, "Sie haben Nur-Lese-Status!");
    EXPECT_FALSE(CheckBenutzerRecht(*benutzer));

    login(7);
    EXPECT_EQ(BenutzerRechte().BelegLesenKennungen, "AR");
    EXPECT_EQ(TastenRechte(), QChar(91));
    EXPECT_FALSE(NurLesen());
    EXPECT_TRUE(CheckBenutzerRecht(*benutzer));
    // Sets a number that has no row, without going through login. The check reports the failed
    // load and answers false, so rights that cannot be loaded count as refused.
    toolsGlobals().CurrentUserID = 99;
    dialogs.expect(Kind::Error, "Fehler beim Laden der Rechte von Mitarbeiter 99!");
    EXPECT_FALSE(CheckBenutzerRecht(*benutzer));
}

TEST_F(EmployeeRules, AnInactiveEmployeesBirthdayIsReportedOnlyWhenConfirmed) {
    login(1);
    struct Call {
        int id;
        bool melden;
    };
    std::vector<Call> calls;
    // Re-install with a birthday list hook.
    EmployeeRuleHooks hooks;
    // The hooks object is new, so the fixture's link has to be handed over again beside the list
    // hook.
    hooks.link = link.get();
    // The lambda keeps a reference to calls, so calls has to exist for as long as posts can
    // trigger the hook.
    hooks.birthdayList = [&](int id, bool melden, const QDate&, const QString&) {
        calls.push_back({id, melden});
    };
    state = installEmployeeRules(*benutzer, hooks);
    editSet(7, "Geburtstag", QDate(1980, 5, 1));
    benutzer->fieldByName("GeburtstagMelden").setValue(true);
    benutzer->fieldByName("Aktiv").setValue(false);
    dialogs.expect(Kind::Confirmation,
                   "Der Mitarbeiter ist inaktiv!\nSoll sein Geburtstag dennoch gemeldet werden?",
                   DialogResult::No);
    benutzer->post();
    // Answering no does not stop the save. The record is stored with the birthday flag switched
    // off.
    EXPECT_FALSE(stored(7, "GeburtstagMelden").toBool());
    ASSERT_EQ(calls.size(), 0u);  // off before and after: nothing to tell

    // An active employee raises no question, so no dialog is announced. The hook then hears of the
    // flag being switched on, and below of it being switched off.
    editSet(7, "Aktiv", true);
    benutzer->fieldByName("GeburtstagMelden").setValue(true);
    benutzer->post();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].melden);
    editSet(7, "GeburtstagMelden", false);
    benutzer->post();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].melden);
}

TEST_F(EmployeeRules, TheProtocolRecordsEditsAndNeverAPassword) {
    login(1);
    // The number passed must be that of the record, because the old form can be read back only
    // with the number it was made with.
    const QString oldForm = ScramblePassword("alt 12", 7);
    raw->locate("ID", {7});
    // Written through raw so that preparing the record adds no protocol entry; the count further
    // down allows just one.
    raw->edit();
    raw->fieldByName("Passwort").setValue(oldForm);
    raw->post();

    // Old-form login, then a password change, a name change and a reset.
    LoginCheck check(*benutzer);
    QString kennung = "MAIER";
    ASSERT_EQ(check.check(kennung, "alt 12"), LoginCheck::Result::Accepted);
    const QString firstHash = stored(7, "PasswortHash").toString();
    ASSERT_FALSE(firstHash.isEmpty());
    ASSERT_EQ(check.check(kennung, "nicht so"), LoginCheck::Result::WrongPassword);

    class Prompt : public PasswordPrompt {
        // The comma expression fills in the entry and returns true, which means not cancelled.
        // Both answers agree, so the change is accepted.
        bool askFirst(QString& e) override { return (e = "Neu-Geheim 9", true); }
        bool askSecond(const QString&, QString& e) override { return (e = "Neu-Geheim 9", true); }
    } prompt;
    // PasswortAendern works on the current record, so benutzer is placed on employee 7 first. The
    // reset further down relies on the locate inside editSet in the same way.
    ASSERT_TRUE(benutzer->locate("ID", {7}));
    dialogs.expect(Kind::Information, "Paßwort geändert.");
    ASSERT_TRUE(PasswortAendern(*benutzer, prompt));
    const QString secondHash = stored(7, "PasswortHash").toString();

    editSet(7, "Name", "Maier, Max");
    benutzer->post();
    PasswortZuruecksetzen(*benutzer);

    // A failing protocol write is logged; make one fail to have a log to look into.
    extra->close();
    editSet(7, "Name", "Maier, Moritz");
    // The save goes through although the protocol table is closed, so a failed protocol entry does
    // not hold up the employee record.
    benutzer->post();
    extra->open();

    // One entry: the name, with the old value.
    ASSERT_EQ(extra->recordCount(), 1);
    extra->first();
    EXPECT_EQ(extra->fieldByName("IDa").asString(), "Name");
    EXPECT_EQ(extra->fieldByName("Inhalt").asString(), "Name 7");
    EXPECT_EQ(extra->fieldByName("LinkID").asInteger(), 7);

    // Neither the protocol table nor any file of the program folder holds a secret.
    QStringList texts;
    for (extra->first(); !extra->eof(); extra->next())
        for (vx::db::Field* f : extra->fields())
            texts << f->asString();
    QDirIterator it(dir.root(), QDir::Files, QDirIterator::Subdirectories);
    bool sawLog = false;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(".sqlite"))
            continue;  // the tables themselves are read above
        sawLog |= path.endsWith(".log");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        texts << QString::fromUtf8(f.readAll());
    }
    // Without a log file the search below would pass without having looked at any logged text.
    EXPECT_TRUE(sawLog);
    // The line break between the pieces keeps the end of one text and the start of the next from
    // forming a match that neither contains.
    const QString all = texts.join('\n');
    // A leading part of the new password is enough to find it whole or cut short, and the hash
    // prefix also catches hashes the test did not note.
    for (const QString& secret : {QString("alt 12"), QString("Neu-Geheim"), oldForm, firstHash,
                                  secondHash, QString("$argon2")})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

}  // namespace
