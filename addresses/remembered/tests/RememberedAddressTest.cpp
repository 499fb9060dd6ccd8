/*
 * Tests the work on a remembered address directly, without a window: captions, storing contact
 * persons both ways, moving one, switching back and changing representatives. The fixture links
 * the persons' table to the current address, so moving the address cursor also decides which
 * persons are listed. Most tests remember A, stand on B, script the dialogs to come and then count
 * the persons of each address. Storing has to search and write in that same linked table, which is
 * why the tests also check that its list settings are back afterwards.
 */
#include "addresses/ContactPersonRules.h"
#include "addresses/remembered/RememberedAddress.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using vx::addresses::RememberedAddress;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

const QString kSelbst =
    QStringLiteral("Adresse kann nicht bei sich selbst als Anprechpartner hinterlegt werden!");
const QString kBereits = QStringLiteral("Adresse bereits als Anprechpartner hinterlegt!");

// Two addresses with the contact-person rules; the persons' list shows those of the current
// address, as the address list has it.
class RememberedAddressTest : public vx::test::AddressFixture {
protected:
    // The index and master link set up here are the state that expectListRestored compares with
    // later.
    RememberedAddressTest() {
        if (!personen().isOpen())
            personen().open();
        contacts = std::make_unique<vx::addresses::ContactPersonRules>(*dm);
        contacts->install();
        personen().setIndexName(QStringLiteral("AdresseIdx"));
        personen().setMasterFields(QStringLiteral("ID"));
        personen().setMasterSource(dm->dataSource(dm->TAdressen));
        a = saveAddress({{"Name1", "Berger"},
                         {"Ort", "Köln"},
                         {"Telefon1", "0221 1234"},
                         {"TelefonMobil", "0171 555"},
                         {"Geburtstag", QDate(1970, 5, 1)}});
        b = saveAddress({{"Name1", "Huber"}, {"Ort", "Bonn"}});
        remembered = std::make_unique<RememberedAddress>(*dm);
        // Notes each kind and number handed on when an address is remembered, so a test can check
        // both the values and the number of calls.
        remembered->merkenFuerVerknuepfung = [this](int kind, int id) {
            links.push_back({kind, id});
        };
    }
    ~RememberedAddressTest() override {
        remembered.reset();
        contacts.reset();
    }
    Table& personen() { return *dm->TAnsprechpartner; }
    void standOn(int id) { ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {id})); }
    void rememberAddress(int id) {
        standOn(id);
        remembered->MerkeAdresseClick();
    }
    // The persons (own address -> address) stored for addresses, in no particular order.
    int personsOf(int adresse) { return rowsOf(personen(), "AdresseID", adresse); }
    // Holds after a success, a refusal and an abort alike: index, filter and master link are as
    // before, and the controls are released again.
    void expectListRestored() {
        EXPECT_EQ(personen().indexName(), QStringLiteral("AdresseIdx"));
        EXPECT_TRUE(personen().filtered());
        EXPECT_FALSE(personen().controlsDisabled());
        EXPECT_EQ(personen().masterFields(), QStringLiteral("ID"));
    }

    std::unique_ptr<vx::addresses::ContactPersonRules> contacts;
    std::unique_ptr<RememberedAddress> remembered;
    std::vector<std::pair<int, int>> links;
    int a = 0, b = 0;
};

// With nothing remembered the caption ends at the colon and is disabled. Afterwards name and town
// are put in quotes, and the link callback has run exactly once.
TEST_F(RememberedAddressTest, RememberingSetsTheCaptions) {
    EXPECT_FALSE(remembered->captions().enabled);
    EXPECT_EQ(remembered->captions().wechselnZu, QStringLiteral("Wechseln zu:"));
    rememberAddress(a);
    const vx::addresses::RememberedCaptions c = remembered->captions();
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.wechselnZu, QStringLiteral("Wechseln zu: \"Berger, Köln\""));
    EXPECT_EQ(c.leistungenVerlegen, QStringLiteral("Leistungen verlegen zu: \"Berger, Köln\""));
    EXPECT_EQ(c.ansVerlegen, QStringLiteral("Verlegen zu: \"Berger, Köln\""));
    EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{10, a}}));
}

TEST_F(RememberedAddressTest, AddressStoredAsContactPersonOnceEachWay) {
    rememberAddress(a);
    // On itself.
    dialogs.expect(MessageKind::Error, kSelbst);
    // Remembering left the cursor on A, so current and remembered address are the same one here.
    EXPECT_FALSE(remembered->BeiGemerktAnsClick());

    // B at the remembered A, then again.
    standOn(b);
    // One text for each of the two calls below, in this order: the first stores B, the second
    // finds it there already and leaves the count at 1.
    dialogs.expect(MessageKind::Information, QStringLiteral("Ansprechpartner \"Huber\" angelegt."))
        .expect(MessageKind::Error, kBereits);
    EXPECT_TRUE(remembered->BeiGemerktAnsClick());
    EXPECT_FALSE(remembered->BeiGemerktAnsClick());
    EXPECT_EQ(personsOf(a), 1);
    expectListRestored();

    // The remembered A at B is another person.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Ansprechpartner \"Berger\" angelegt."));
    // The check for duplicates depends on the direction: B being a person of A does not keep A
    // from becoming a person of B.
    EXPECT_TRUE(remembered->GemerktHierAnsClick());
    EXPECT_EQ(personsOf(b), 1);
    // Standing on B again brings its persons into the linked list, where the only row is the one
    // just stored.
    standOn(b);
    ASSERT_FALSE(personen().isEmpty());
    auto p = [this](const char* n) -> vx::db::Field& {
        return personen().fieldByName(QLatin1String(n));
    };
    // The person is filled from address A: Telefon1 arrives as TelefonPrivat, the mobile number
    // and birthday keep their field names, and EigeneAdresseID points back to A.
    EXPECT_EQ(p("Name").asString(), QStringLiteral("Berger"));
    EXPECT_EQ(p("EigeneAdresseID").asInteger(), a);
    EXPECT_TRUE(p("EigeneAdresse").asBoolean());
    EXPECT_TRUE(p("PostAnAdresse").asBoolean());
    EXPECT_EQ(p("TelefonPrivat").asString(), QStringLiteral("0221 1234"));
    EXPECT_EQ(p("TelefonMobil").asString(), QStringLiteral("0171 555"));
    EXPECT_EQ(p("Geburtstag").asDate(), QDate(1970, 5, 1));
    expectListRestored();
}

TEST_F(RememberedAddressTest, ReadOnlyEmployeeStoresNothing) {
    rememberAddress(a);
    standOn(b);
    // The login comes after the remembering, so only the storing meets the read-only status.
    login(1, true, true);
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    // This refusal leaves as an exception, unlike the false returned for a duplicate. The table
    // must be back in Browse with no half-entered person left behind.
    EXPECT_THROW(remembered->BeiGemerktAnsClick(), vx::db::Aborted);
    EXPECT_EQ(personsOf(a), 0);
    EXPECT_EQ(personen().state(), vx::db::State::Browse);
    expectListRestored();
}

TEST_F(RememberedAddressTest, MovingAContactPerson) {
    // Without a remembered address there is no target, so the move ends before any question is
    // asked.
    dialogs.expect(MessageKind::Error, QStringLiteral("Merken Sie zuerst eine Adresse!"));
    EXPECT_FALSE(remembered->AnsZuAdresseVerlegenClick());

    rememberAddress(a);
    // The row gets its address from the list it is added to, which stands on A, the remembered
    // address. Moving it there would change nothing and is refused.
    vx::test::add(personen(), {{"Name", "Frau Kern"}});  // a person of A
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Dies ist ein Ansprechpartner der gemerkten Adresse!"));
    EXPECT_FALSE(remembered->AnsZuAdresseVerlegenClick());

    standOn(b);
    vx::test::add(personen(), {{"Name", "Herr Lenz"}});
    const QString frage = QStringLiteral("Ansprechpartner zu Adresse \"Berger, Köln\" verlegen?");
    // The same question comes twice: No leaves the person with B, Yes moves it.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No)
        .expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    EXPECT_FALSE(remembered->AnsZuAdresseVerlegenClick());
    EXPECT_EQ(personsOf(b), 1);
    EXPECT_TRUE(remembered->AnsZuAdresseVerlegenClick());
    EXPECT_EQ(personsOf(b), 0);
    // Frau Kern, who was there from the start, and Herr Lenz, who has just been moved.
    EXPECT_EQ(personsOf(a), 2);
}

TEST_F(RememberedAddressTest, ChangeToTheRememberedAddressSwitchesTheFilterOff) {
    rememberAddress(a);
    // This filter hides Berger, the remembered address, so the switch can reach it only with the
    // filter off.
    adressen().setFilter(QStringLiteral("Name1='Huber'"));
    adressen().setFiltered(true);
    EXPECT_TRUE(remembered->ChangeAdresseClick());
    EXPECT_FALSE(adressen().filtered());
    EXPECT_EQ(f("ID").asInteger(), a);
}

TEST_F(RememberedAddressTest, SalesRepresentativeChange) {
    // Old and new number are passed as typed text. A null error means that no message may appear;
    // with an error both addresses must keep 5 and 6.
    const struct {
        const char* name;
        const char *alt, *neu;
        const char* error;
        std::vector<int> after;  // representatives of A and B, before: 5 and 6
    } cases[] = {
        {"old 5 to 7", "5", "7", nullptr, {7, 6}},
        {"old 0 changes nothing", "0", "7", nullptr, {5, 6}},
        {"negative old changes nothing", "-5", "7", nullptr, {5, 6}},
        {"new 0 clears", "6", "0", nullptr, {5, 0}},
        {"not a number", "5", "x", "Ungültige Mitarbeiternummer!", {5, 6}},
        {"not whole", "5,5", "7", "Ungültige Mitarbeiternummer!", {5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from 5 and 6 again, since an earlier one may have changed them: the
        // first leaves A with 7.
        for (auto [id, rep] : {std::pair{a, 5}, std::pair{b, 6}}) {
            standOn(id);
            adressen().edit();
            f("MitarbeiterID").setValue(rep);
            adressen().post();
        }
        if (c.error)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
        remembered->VertreterZuweisungAendern(QString::fromLatin1(c.alt),
                                              QString::fromLatin1(c.neu));
        std::vector<int> after;
        // Read back in the order A, B, to match the pairs in the table; a cleared representative
        // reads as 0.
        for (int id : {a, b}) {
            standOn(id);
            after.push_back(f("MitarbeiterID").asInteger());
        }
        EXPECT_EQ(after, c.after);
    }
}

}  // namespace
