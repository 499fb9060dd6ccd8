/*
 * Tests the rules that hang on the contact person table: defaults, the question about an inactive
 * person's birthday, the read-only status and the report of birthdays. The fixture passes in a
 * hook that collects each reported birthday in a vector instead of writing it anywhere, so tests
 * can count the reports and look at their content. Most tests append or edit a person, post it and
 * then check fields, reports or the rows in the table.
 */
#include "addresses/ContactPersonRules.h"
#include "addresses/tests/AddressFixture.h"
#include "core/records/OwnCursor.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Holds the four hook arguments that the tests look at; the others are dropped.
struct BirthdayRow {
    int code, id;
    QString name;
    bool melden;
};

// One address with the contact-person rules and a birthday list that records what it got.
class ContactPersonRulesTest : public vx::test::AddressFixture {
protected:
    ContactPersonRulesTest() {
        adresse = saveAddress({{"Name1", QStringLiteral("Firma")}});
        if (!personen().isOpen())
            personen().open();
        vx::addresses::ContactPersonHooks hooks;
        // Captures the fixture, so the vector must still exist whenever a person is posted.
        hooks.postGeburtstag = [this](int code, int id, const QString& name, const QString&,
                                      const QDate&, bool melden, bool) {
            birthdays.push_back({code, id, name, melden});
        };
        contacts = std::make_unique<vx::addresses::ContactPersonRules>(*dm, hooks);
        contacts->install();
    }
    ~ContactPersonRulesTest() override {
        // One test adds a handler that captures this fixture and uses `other`. The table belongs
        // to the data module, which outlives both, so the handler must be gone before they are.
        personen().afterPost.remove(QStringLiteral("test.otherStation"));
        contacts.reset();
    }
    vx::db::Table& personen() { return *dm->TAnsprechpartner; }
    vx::db::Field& p(const char* name) { return personen().fieldByName(QLatin1String(name)); }
    // Leaves the record in insert state, so a test can set more fields before it posts. The
    // reminder is on, which lets a later change to off be noticed.
    void startPerson(const QString& name) {
        personen().append();
        p("Name").setValue(name);
        p("Geburtstag").setValue(QDate(1970, 5, 1));
        p("GeburtstagMelden").setValue(true);
    }

    std::unique_ptr<vx::addresses::ContactPersonRules> contacts;
    std::vector<BirthdayRow> birthdays;
    // Created inside the handler and kept here, since the handler needs a cursor that does not
    // disturb the one being posted.
    std::unique_ptr<vx::db::Table> other;
    int adresse = 0;
};

// Another station's insert lands between the save and its after-post: the birthday row still
// goes to the person just saved, under the number its insert returned.
TEST_F(ContactPersonRulesTest, NewBirthdayGoesToOwnId) {
    personen().afterPost.add(QStringLiteral("test.otherStation"), vx::db::RulePhase::Check,
                             [this](vx::db::Table& t) {
                                 // Inserting through a second cursor leaves personen() on the
                                 // person just saved, while the newest number in the table now
                                 // belongs to "Fremd". A rule that asked for the highest or last
                                 // number would report the wrong person.
                                 vx::db::Table& o = vx::core::ownCursor(other, t);
                                 o.append();
                                 o.fieldByName(QStringLiteral("Name")).setValue(
                                     QStringLiteral("Fremd"));
                                 o.fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
                                 o.post();
                             });
    startPerson(QStringLiteral("Eigen"));
    // Appending and filling in report nothing; only the post does.
    EXPECT_TRUE(birthdays.empty());
    personen().post();
    const int id = p("ID").asInteger();
    ASSERT_EQ(birthdays.size(), 1u);
    EXPECT_EQ(birthdays[0].code, 2);
    EXPECT_EQ(birthdays[0].id, id);
    EXPECT_EQ(birthdays[0].name, QStringLiteral("Eigen"));
    EXPECT_TRUE(birthdays[0].melden);
    // Proves that the foreign insert really took place, without which the test would show nothing.
    EXPECT_EQ(rowsOf(personen(), "Name", QStringLiteral("Fremd")), 1);
}

TEST_F(ContactPersonRulesTest, NewPersonDefaults) {
    // Read without posting, since the defaults are set by the append itself.
    personen().append();
    EXPECT_EQ(p("AdresseID").asInteger(), adresse);
    EXPECT_TRUE(p("Aktiv").asBoolean());
    EXPECT_FALSE(p("GeburtstagMelden").asBoolean());
    personen().cancel();
}

struct InactiveCase {
    const char* name;
    DialogResult answer;
    bool melden;
};

class InactivePersonTest : public ContactPersonRulesTest,
                           public ::testing::WithParamInterface<InactiveCase> {};

// An inactive person keeps its reminder only when the user says so.
TEST_P(InactivePersonTest, AsksBeforeReminding) {
    // Saved as active first, because a new person may not start inactive.
    startPerson(QStringLiteral("Alt"));
    personen().post();
    // The first save has already reported this birthday; cleared so that the count below covers
    // the second save alone.
    birthdays.clear();
    personen().edit();
    p("Aktiv").setValue(false);
    // The question comes up during the post, so the answer has to be lined up before it.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Ansprechpartner ist inaktiv!\n"
                                  "Soll sein Geburtstag dennoch gemeldet werden?"),
                   GetParam().answer);
    personen().post();
    // Saved inactive, the person has left the active-only view: read it on a cursor of its own.
    EXPECT_EQ(rowsOf(personen(), "GeburtstagMelden", true), GetParam().melden ? 1 : 0);
    // Answering No still sends one report, with the reminder off, and does not leave out the
    // report.
    ASSERT_EQ(birthdays.size(), 1u);
    EXPECT_EQ(birthdays[0].melden, GetParam().melden);
}

INSTANTIATE_TEST_SUITE_P(Table, InactivePersonTest,
                         ::testing::Values(InactiveCase{"Yes", DialogResult::Yes, true},
                                           InactiveCase{"No", DialogResult::No, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactPersonRulesTest, NewPersonCannotStartInactive) {
    personen().append();
    p("Name").setValue(QStringLiteral("Neu"));
    p("Aktiv").setValue(false);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Ein neuer Ansprechpartner darf nicht gleich inaktiv sein!"));
    // Does not throw, unlike a refusal for read-only status: the error is shown and the field is
    // set back to active.
    personen().post();
    EXPECT_TRUE(p("Aktiv").asBoolean());
}

TEST_F(ContactPersonRulesTest, ReadOnlyEmployeeCannotSaveOrDelete) {
    personen().append();
    // Saved before the login turns read-only, to have a row that can be edited and deleted.
    p("Name").setValue(QStringLiteral("Vorher"));
    personen().post();
    login(1, false, true);
    personen().edit();
    p("Name").setValue(QStringLiteral("Nachher"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_THROW(personen().post(), vx::db::Aborted);
    // Ends the refused edit, so that the delete below starts from a plain row.
    personen().cancel();
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_THROW(personen().deleteRecord(), vx::db::Aborted);
    // One row with the old name shows that neither the change nor the delete got through.
    EXPECT_EQ(rowsOf(personen(), "Name", QStringLiteral("Vorher")), 1);
}

}  // namespace

namespace {

// The contact persons of the current address, searched by the start of a name.
TEST_F(ContactPersonRulesTest, ANearestSearchByAddressAndNameStandsOnThePerson) {
    for (const char* name : {"Albers", "Brandt", "Cordes"}) {
        startPerson(QString::fromLatin1(name));
        p("AdresseID").setValue(adresse);
        personen().post();
    }
    personen().setIndexName(QStringLiteral("AdresseIdx"));
    // The key is the address followed by the start of the name. Lower-case "b" finds "Brandt", so
    // the index ignores case; in plain byte order "b" would sort behind all three names.
    personen().findNearest({adresse, QStringLiteral("b")});
    EXPECT_EQ(p("Name").asString(), QStringLiteral("Brandt"));
}

}  // namespace
