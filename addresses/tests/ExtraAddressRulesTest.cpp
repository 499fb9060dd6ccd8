/*
 * Checks the rules installed on the table of additional addresses: which address a new record
 * belongs to, how its codes become names, when saving and deleting are refused, and how the phone
 * index follows the record. The fixture saves one address, opens the table and installs the rules,
 * so the tests make ordinary table calls such as append, post and deleteRecord and watch the rules
 * act from inside them. A refusal surfaces as vx::db::Aborted. The phone tests use the same
 * fixture, started with a switch that turns the phone index on.
 */
#include "addresses/ExtraAddressRules.h"
#include "addresses/tests/AddressFixture.h"
#include "platform/db/DbError.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>

namespace {

using vx::db::Table;
using vx::ui::MessageKind;

// One saved address with the additional-address rules installed.
class ExtraAddressRulesTest : public vx::test::AddressFixture {
protected:
    explicit ExtraAddressRulesTest(const QByteArray& switches = {}) : AddressFixture(switches) {
        adresse = saveAddress({{"Name1", QStringLiteral("Firma")}});
        if (!zusatz().isOpen())
            zusatz().open();
        extra = std::make_unique<vx::addresses::ExtraAddressRules>(*dm);
        extra->install();
    }
    // The hook goes first: a test may have set it to a lambda that holds references to its own
    // locals, and those are gone once the test body has returned. The rules are then released
    // while the base fixture and its data module still exist.
    ~ExtraAddressRulesTest() override {
        dm->hooks().checkLinks = nullptr;
        extra.reset();
    }
    // The data module's own table, on which the rules act. A second Table object on the same data
    // would not serve these tests.
    Table& zusatz() { return *dm->TZusatzadressen; }
    vx::db::Field& z(const char* name) { return zusatz().fieldByName(QLatin1String(name)); }
    // Saves one additional address and returns its number, read after post because the save
    // assigns it. The new record stays the current one, which is why tests go on to edit or delete
    // it without locating it.
    int save(vx::test::FieldValues values) {
        zusatz().append();
        for (const vx::test::FieldValue& v : values)
            z(v.field).setValue(v.value);
        zusatz().post();
        return z("ID").asInteger();
    }

    std::unique_ptr<vx::addresses::ExtraAddressRules> extra;
    int adresse = 0;
};

// A preset of 0 means that none is set. expectPreset picks which number the new record must carry:
// the preset or the fixture's own address.
struct OwnerCase {
    const char* name;
    int preset;
    bool expectPreset;
};

class ExtraAddressOwnerTest : public ExtraAddressRulesTest,
                              public ::testing::WithParamInterface<OwnerCase> {};

// A caller working with another address makes its records for that one, others for the
// current address.
TEST_P(ExtraAddressOwnerTest, NewRecordBelongsToPresetOrCurrentAddress) {
    // Set before append, since the owner is already read from the unsaved record.
    extra->setPresetAdresse(GetParam().preset);
    zusatz().append();
    EXPECT_EQ(z("AdresseID").asInteger(), GetParam().expectPreset ? GetParam().preset : adresse);
    zusatz().cancel();
}

INSTANTIATE_TEST_SUITE_P(Table, ExtraAddressOwnerTest,
                         ::testing::Values(OwnerCase{"NoPreset", 0, false},
                                           OwnerCase{"Preset", 4711, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The codes stored in the record, followed by the names expected to appear beside them.
struct NameCase {
    const char* name;
    const char* typ;
    const char* bundesland;
    const char* typText;
    const char* bundeslandText;
};

class ExtraAddressNameTest : public ExtraAddressRulesTest,
                             public ::testing::WithParamInterface<NameCase> {};

// Type and federal state are named from their own input-list kinds; an unknown code says so,
// an empty one stays empty.
TEST_P(ExtraAddressNameTest, TypeAndStateAreNamedFromTheirLists) {
    // Adds one input-list row: the kind is the list, `ida` the code within it and `text` the name
    // shown for it.
    const auto entry = [this](int kind, const char* ida, const char* text) {
        vx::test::addPlain(*dm->TELLink, {{"Kennung", kind}, {"IDa", ida}, {"Bezeichnung", text}});
    };
    // Kind 5 names the types and kind 2 the federal states. The code "Y" exists in both, so
    // "Lager" as the type shows that the lookup goes by kind and code together.
    entry(5, "Y", "Lager");
    entry(2, "YY", "Ypsilon");
    // The same code in another kind is not taken.
    entry(2, "Y", "Falsche Liste");
    // Reread so that the lookup during the save finds the rows just added.
    dm->TELLink->refresh();
    save({{"TypIDa", GetParam().typ}, {"BundeslandIDa", GetParam().bundesland}});
    EXPECT_EQ(z("Typ").asString(), QString::fromUtf8(GetParam().typText));
    EXPECT_EQ(z("Bundesland").asString(), QString::fromUtf8(GetParam().bundeslandText));
}

// "Q" and "XX" match no row above and give the placeholder, while empty codes must give empty
// names and not the placeholder.
INSTANTIATE_TEST_SUITE_P(Table, ExtraAddressNameTest,
                         ::testing::Values(NameCase{"Known", "Y", "YY", "Lager", "Ypsilon"},
                                           NameCase{"Unknown", "Q", "XX", "- unbekannt -",
                                                    "- unbekannt -"},
                                           NameCase{"Empty", "", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The right is checked by the rules themselves: keys of the list window reach them too.
TEST_F(ExtraAddressRulesTest, ReadOnlyEmployeeCannotSaveOrDelete) {
    // Saved before the login below, while saving is still allowed.
    save({{"Name1", QStringLiteral("Vorher")}});
    login(1, false, true);
    zusatz().edit();
    z("Name1").setValue(QStringLiteral("Nachher"));
    // Each refused call shows its own message, so one is expected anew before each of the three
    // attempts.
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_THROW(zusatz().post(), vx::db::Aborted);
    // The refused post leaves the change pending; cancel drops it so that the deletion starts from
    // the stored record.
    zusatz().cancel();
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_THROW(zusatz().deleteRecord(), vx::db::Aborted);
    zusatz().append();
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_THROW(zusatz().post(), vx::db::Aborted);
    zusatz().cancel();
    // "Vorher" still being there once shows that neither the edit nor the deletion went through. A
    // single row for the address shows that the refused append left nothing behind.
    EXPECT_EQ(rowsOf(zusatz(), "Name1", QStringLiteral("Vorher")), 1);
    EXPECT_EQ(rowsOf(zusatz(), "AdresseID", adresse), 1);
}

TEST_F(ExtraAddressRulesTest, ArchiveLinksRefuseTheDeletion) {
    const int id = save({{"Name1", QStringLiteral("Lager")}});
    int asked = 0;
    // Answering true means that links exist. Only kind 12 does so here, so a question asked under
    // another kind would let the deletion pass and fail the test. The lambda refers to the local
    // `asked`, hence the reset in the fixture's destructor.
    dm->hooks().checkLinks = [&](int kind, int record) {
        asked = record;
        return kind == 12;
    };
    EXPECT_THROW(zusatz().deleteRecord(), vx::db::Aborted);
    EXPECT_EQ(asked, id);
    EXPECT_EQ(rowsOf(zusatz(), "ID", id), 1);
}

// With the phone index on.
class ExtraAddressPhoneTest : public ExtraAddressRulesTest {
protected:
    ExtraAddressPhoneTest() : ExtraAddressRulesTest("TelefonIndex=1") {}
    // Reads the index through a table of its own, so the position of the data module's table does
    // not matter. Equal lower and upper bounds limit the range to one owner: kind 12, the client
    // and the record's number. Each entry comes back as "typ:digits".
    QStringList phones(int id) {
        Table t(*dm->database());
        t.setFolder(dm->TTelefonIndex->folder());
        t.setTableName(QStringLiteral("TelefonIndex"));
        t.open();
        const int m = dm->Mandant.AdressMandantID;
        t.setRange({12, m, id}, {12, m, id});
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QStringLiteral("Typ")).asString() + u':' +
                       t.fieldByName(QStringLiteral("Suchtext")).asString();
        return out;
    }
};

// A new record is indexed under the number its save gave it; an edit replaces its entries and
// a deletion takes them away.
TEST_F(ExtraAddressPhoneTest, PhonesFollowTheRecord) {
    const int id = save({{"Name1", QStringLiteral("Lager")},
                         {"Telefon", QStringLiteral("089/1234")},
                         {"Fax", QStringLiteral("089/1235")}});
    // Without a real number the index lookups below would ask for the wrong owner.
    ASSERT_GT(id, 0);
    EXPECT_EQ(phones(id), (QStringList{QStringLiteral("1:0891234"), QStringLiteral("2:0891235")}));
    zusatz().edit();
    // Only the fax goes, so entry 2 must vanish while entry 1 stays as it was.
    z("Fax").clear();
    zusatz().post();
    EXPECT_EQ(phones(id), QStringList{QStringLiteral("1:0891234")});
    zusatz().edit();
    // A change that touches no phone field must neither lose nor double the entry.
    z("Name2").setValue(QStringLiteral("Halle 2"));
    zusatz().post();
    EXPECT_EQ(phones(id), QStringList{QStringLiteral("1:0891234")});
    zusatz().deleteRecord();
    EXPECT_TRUE(phones(id).isEmpty());
}

// A record without numbers gets no entry at all, not one with an empty text.
TEST_F(ExtraAddressPhoneTest, RecordWithoutPhoneIsNotIndexed) {
    const int id = save({{"Name1", QStringLiteral("Ohne")}});
    EXPECT_TRUE(phones(id).isEmpty());
}

}  // namespace
