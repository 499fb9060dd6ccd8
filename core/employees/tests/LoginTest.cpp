/*
 * Checks how LoginCheck judges a login name with its password, and when automaticLogin returns an
 * employee number without asking. The fixture holds one employee for each way a password can be
 * stored: as a hash, in the old scrambled form, damaged, as the no-password marker or not at all.
 * check() takes the name by reference and rewrites it as it should be shown, leaves benutzer on
 * the accepted record and may convert its password. Wrong passwords are counted in the LoginCheck
 * object, so it matters whether a test reuses one.
 */
#include "core/employees/EmployeePassword.h"
#include "core/employees/LegacyPassword.h"
#include "core/employees/LoginCheck.h"
#include "core/employees/tests/EmployeeFixture.h"

using namespace vx::core;
using LoginResult = LoginCheck::Result;

namespace {

class Login : public vx::test::EmployeeFixture {
protected:
    Login() {
        addRaw(1, "ADM", {{"PasswortHash", hashPassword("Chef!")}});
        // The second argument has to equal the record's ID, since the old form cannot be read back
        // under another number.
        addRaw(2, "MAIER", {{"Passwort", ScramblePassword("alt 12", 2)}});
        addRaw(3, "NEU");
        addRaw(4, "WEG", {{"Aktiv", false}, {"PasswortHash", hashPassword("weg")}});
        // Five characters are not a scrambled form, which is 30 long. Such a value admits nobody,
        // not even with the identical text.
        addRaw(5, "KURZ", {{"Passwort", "alt12"}});
        addRaw(6, "LEER", {{"Passwort", ScramblePassword(NoPasswordMarker, 6)}});
        addRaw(7, "klein", {{"PasswortHash", hashPassword("x")}});
    }
};

TEST_F(Login, CaseTable) {
    struct Case {
        const char* kennung;
        const char* passwort;
        LoginResult result;
        const char* shownKennung;
    };
    // Names are trimmed and put in upper case, so "  adm " finds ADM and is shown that way.
    // Passwords are compared exactly, and "Chef! " with its trailing blank fails. An employee
    // without a password gets in with whatever is typed.
    const Case cases[] = {
        {"", "Chef!", LoginResult::Ignored, ""},
        {"   ", "Chef!", LoginResult::Ignored, ""},
        {"ADM", "Chef!", LoginResult::Accepted, "ADM"},
        {"  adm ", "Chef!", LoginResult::Accepted, "ADM"},
        {"ADM", "chef!", LoginResult::WrongPassword, "ADM"},
        {"ADM", "Chef! ", LoginResult::WrongPassword, "ADM"},
        {"ADM", "", LoginResult::WrongPassword, "ADM"},
        {"AD", "Chef!", LoginResult::Unknown, "AD"},
        {"WEG", "weg", LoginResult::Inactive, "WEG"},
        {"NEU", "", LoginResult::Accepted, "NEU"},
        {"NEU", "irgendwas", LoginResult::Accepted, "NEU"},
        {"LEER", "egal", LoginResult::Accepted, "LEER"},
        {"KURZ", "alt12", LoginResult::WrongPassword, "KURZ"},
        {"MAIER", "alt 12", LoginResult::Accepted, "MAIER"},
        {"MAIER", "alt12", LoginResult::WrongPassword, "MAIER"},
        // Stored names in lower case cannot be typed.
        {"klein", "x", LoginResult::Unknown, "KLEIN"},
    };
    // The rows share one table. The accepted MAIER row turns the old form into a hash, so the row
    // after it is checked against that hash.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kennung + std::string(" / ") + c.passwort);
        // A new object per row starts the count at zero. With a shared one the third wrong
        // password in the table would come back as Refused instead of WrongPassword.
        LoginCheck check(*benutzer);
        QString kennung = QString::fromUtf8(c.kennung);
        EXPECT_EQ(check.check(kennung, QString::fromUtf8(c.passwort)), c.result);
        EXPECT_EQ(kennung, QString::fromUtf8(c.shownKennung));
        if (c.result == LoginResult::Accepted) {
            EXPECT_EQ(benutzer->fieldByName("Kennung").asString(), kennung);
        }
    }
}

TEST_F(Login, ThirdWrongPasswordClosesAndOtherFailuresDoNotCount) {
    LoginCheck check(*benutzer);
    // Unknown and inactive names neither raise nor reset the count: ADM fails in steps 1, 5 and 7,
    // and step 7 is therefore the third wrong password.
    const std::pair<const char*, LoginResult> steps[] = {
        {"ADM", LoginResult::WrongPassword}, {"XYZ", LoginResult::Unknown},
        {"WEG", LoginResult::Inactive},      {"XYZ", LoginResult::Unknown},
        {"ADM", LoginResult::WrongPassword}, {"WEG", LoginResult::Inactive},
        {"ADM", LoginResult::Refused},
    };
    for (const auto& [k, want] : steps) {
        QString kennung = k;
        EXPECT_EQ(check.check(kennung, "falsch"), want) << k;
    }
    EXPECT_EQ(check.failedTries(), 3);
    // The third failure has a result of its own, but its text speaks only of the wrong password
    // and not of used-up tries.
    EXPECT_EQ(LoginCheck::message(LoginResult::Refused), "Das eingegebene Passwort ist falsch!");
    EXPECT_EQ(LoginCheck::message(LoginResult::Unknown), "Die eingegebene Kennung ist unbekannt!");
    EXPECT_EQ(LoginCheck::message(LoginResult::Inactive),
              "Der Benutzer dieser Kennung ist nicht aktiv!");
}

TEST_F(Login, AnOldFormPasswordLogsInOnceAndIsThenKeptOnlyAsAHash) {
    LoginCheck check(*benutzer);
    QString kennung = "MAIER";
    ASSERT_EQ(check.check(kennung, "alt 12"), LoginResult::Accepted);
    EXPECT_TRUE(stored(2, "Passwort").isNull());
    EXPECT_TRUE(verifyPasswordHash(stored(2, "PasswortHash").toString(), "alt 12"));
    // passwordState reads the current record, which is still MAIER because check() left benutzer
    // there.
    EXPECT_EQ(passwordState(*benutzer), PasswordState::Hashed);
    // No history of the system's own change.
    EXPECT_EQ(extra->recordCount(), 0);

    // This time the password is checked against the new hash, as the old form has been emptied.
    LoginCheck again(*benutzer);
    EXPECT_EQ(again.check(kennung, "alt 12"), LoginResult::Accepted);
    EXPECT_EQ(again.check(kennung, "alt 1"), LoginResult::WrongPassword);

    // The old no-password form becomes the empty state, which still must set a password.
    kennung = "LEER";
    ASSERT_EQ(again.check(kennung, "egal"), LoginResult::Accepted);
    EXPECT_TRUE(stored(6, "Passwort").isNull());
    EXPECT_TRUE(stored(6, "PasswortHash").isNull());
    EXPECT_TRUE(hasNoPassword(*benutzer));
}

TEST_F(Login, AutomaticLogin) {
    addRaw(8, "AUTO", {{"EDVName", "MMUSTER"}, {"AutoLogin", true}});
    addRaw(9, "AUS", {{"EDVName", "INAKTIV"}, {"AutoLogin", true}, {"Aktiv", false}});
    addRaw(10, "OHNE", {{"EDVName", "HAND"}, {"AutoLogin", false}});
    // Has AutoLogin but no system name. An empty or blank name passed to automaticLogin must not
    // match it, hence the two 0 results at the end of the table.
    addRaw(11, "LEERNAME", {{"AutoLogin", true}});
    struct Case {
        const char* login;
        int id;
    };
    const Case cases[] = {{"mmuster", 8}, {"MMUSTER", 8}, {"INAKTIV", 0},
                          {"HAND", 0},    {"", 0},        {"  ", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(automaticLogin(*benutzer, c.login), c.id) << c.login;
}

TEST(LoginAlone, TheOnlyAdministratorWithoutPasswordNeedsNoDialog) {
    vx::test::TempProgramFolder dir;
    vx::db::Database db(dir.path());
    db.createTable(dir.path(), schema::Catalogue::instance().byTable(u"Benutzer")->definition(0));
    vx::db::Table t(db);
    t.setFolder(dir.path());
    t.setTableName("Benutzer");
    t.open();
    t.append();
    t.fieldByName("ID").setValue(1);
    t.fieldByName("Kennung").setValue("ADM");
    t.fieldByName("Aktiv").setValue(true);
    t.post();
    // A single administrator without a password is logged in even with an empty system name. Once
    // he has a password, the same call returns 0.
    EXPECT_EQ(automaticLogin(t, ""), 1);
    setFastPasswordHashing(true);
    t.edit();
    t.fieldByName("PasswortHash").setValue(hashPassword("abc"));
    t.post();
    EXPECT_EQ(automaticLogin(t, ""), 0);
}

}  // namespace
