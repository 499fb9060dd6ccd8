/*
 * Checks that the word index and the phone index keep in step with addresses, employees and
 * contact persons, through saves, edits and deletions. Most tests save through the data module's
 * tables, where the rules update the indexes, and then read the index tables back through separate
 * Table objects. Stray entries planted beforehand show whether an update ran and whose entries it
 * replaced. Further tests call UpdateTelefonIndex directly, check the texts that name an entry's
 * owner and type, and make a deletion fail to see that no row is lost.
 */
#include "addresses/tests/AddressFixture.h"

#include "addresses/IndexTexts.h"
#include "addresses/PhoneNumbers.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace {

using vx::db::Table;

// With the phone index switched on.
class IndexRulesTest : public vx::test::AddressFixture {
protected:
    IndexRulesTest() : AddressFixture("TelefonIndex=1") {}

    // The client number under which the phones of addresses and contact persons are indexed;
    // employees use 0 instead.
    int mandant() const { return dm->Mandant.AdressMandantID; }

    // The entries of an owner as "typ:digits" (phone) or the words (word index), in order.
    QStringList phones(int tableNr, int mandantId, int id) {
        Table t(*dm->database());
        t.setFolder(dm->TTelefonIndex->folder());
        t.setTableName(QStringLiteral("TelefonIndex"));
        t.open();
        // Both bounds are the same, so the range holds exactly this owner's entries.
        t.setRange({tableNr, mandantId, id}, {tableNr, mandantId, id});
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QStringLiteral("Typ")).asString() + u':' +
                       t.fieldByName(QStringLiteral("Suchtext")).asString();
        return out;
    }
    // The word index is keyed by the address number alone, without a kind or a client.
    QStringList words(int id) {
        Table t(*dm->database());
        t.setFolder(dm->TAdressenIndex->folder());
        t.setTableName(QStringLiteral("AdressenIndex"));
        t.open();
        // The bounds name only the ID, so the entries of the address come with all their running
        // numbers.
        t.setRange({id}, {id});
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QStringLiteral("Suchtext")).asString();
        return out;
    }
    // Plants an entry that no number saved in these tests would produce. It reads back as "9:999"
    // and so shows whether an update has cleared the owner's entries.
    void stalePhone(int tableNr, int mandantId, int id, int lfdNr) {
        vx::test::addPlain(*dm->TTelefonIndex, {{"TableNr", tableNr},
                                                {"MandantID", mandantId},
                                                {"ID", id},
                                                {"LfdNr", lfdNr},
                                                {"Typ", 9},
                                                {"Suchtext", "999"}});
    }
    // Changes one field of the current address and saves it through the rules. The address must
    // already be the current record, as it is after saveAddress.
    void edit(const char* name, const QVariant& value) {
        adressen().edit();
        f(name).setValue(value);
        adressen().post();
    }
};

TEST_F(IndexRulesTest, AddressSaveKeepsItsWordsAndPhones) {
    // "Müller" comes from the name the fixture fills in when Name1 is not given. "Bau & Co" adds
    // only "Bau", because company forms are not indexed.
    const int id = saveAddress({{"Name2", "Bau & Co"}, {"Telefon1", "089/12345"}});
    EXPECT_EQ(words(id), (QStringList{QStringLiteral("Müller"), QStringLiteral("Bau")}));
    EXPECT_EQ(phones(10, mandant(), id), QStringList{QStringLiteral("1:08912345")});

    // Unchanged names and phones: no update, so even a stray entry stays.
    stalePhone(10, mandant(), id, 5);
    vx::test::addPlain(*dm->TAdressenIndex, {{"ID", id}, {"LfdNr", 9}, {"Suchtext", "alt"}});
    // The town feeds neither index. Two words plus the stray "alt" make 3, and one phone plus the
    // stray entry make 2.
    edit("Ort", QStringLiteral("München"));
    EXPECT_EQ(words(id).size(), 3);
    EXPECT_EQ(phones(10, mandant(), id).size(), 2);

    // Changed: the owner's entries are replaced.
    edit("Name1", QStringLiteral("Meier"));
    // "alt" is gone too: a changed name rewrites all the words of the address, not just the one
    // that differs.
    EXPECT_EQ(words(id), (QStringList{QStringLiteral("Meier"), QStringLiteral("Bau")}));
    // A foreign number keeps its country code, with 00 for the plus sign: "+43 1 234" is indexed
    // as 00431234. The stray phone entry disappears with this update.
    edit("Fax", QStringLiteral("+43 1 234"));
    EXPECT_EQ(phones(10, mandant(), id),
              (QStringList{QStringLiteral("1:08912345"), QStringLiteral("2:00431234")}));
    // Emptied: mode 2 with nothing to add.
    adressen().edit();
    // Both numbers have to go, since one that remained would still give an entry.
    f("Telefon1").clear();
    f("Fax").clear();
    adressen().post();
    EXPECT_TRUE(phones(10, mandant(), id).isEmpty());
}

// The modes are 1 for a new owner, 2 for a changed one and 3 for a deleted one. `removed` is what
// the call returns: whether it took away old entries.
struct ModeCase {
    const char* name;
    int mode;
    bool stale;    // entries of the owner exist before the call
    bool removed;  // the result
    int entries;   // afterwards
};

class PhoneIndexModeTest : public IndexRulesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PhoneIndexModeTest, ModesReplaceTheOwnersEntries) {
    const ModeCase& c = GetParam();
    for (int kind : {vx::addresses::TelefonMitarbeiter, vx::addresses::TelefonAdresse,
                     vx::addresses::TelefonAnsprechpartner, vx::addresses::TelefonZusatzadresse}) {
        // Employees are indexed under client 0, the other kinds under the client they belong to,
        // for which 7 stands here.
        const int owner = kind == vx::addresses::TelefonMitarbeiter ? 0 : 7;
        if (c.stale) {
            stalePhone(kind, owner, 42, 1);
            // Numbers 1 and 3 leave a gap, so clearing must not stop at the first missing running
            // number.
            stalePhone(kind, owner, 42, 3);
        }
        stalePhone(kind, owner + 1, 42, 1);  // another client's entry of the same number
        // The text holds one number per line, separated by \r, and the first character of a line
        // is the type: "108912345" becomes type 1 with the digits 08912345. Two lines give two
        // entries, except in mode 3, which enters nothing although the text is passed.
        EXPECT_EQ(rules->indexes().UpdateTelefonIndex(c.mode, kind, owner, 42,
                                                      QStringLiteral("108912345\r3017112")),
                  c.removed)
            << kind;
        const QStringList after = phones(kind, owner, 42);
        EXPECT_EQ(after.size(), c.entries) << kind;
        if (c.entries > 0) {
            // The first entry must be the new number; a stale one left in place would read
            // "9:999".
            EXPECT_EQ(after.first(), QStringLiteral("1:08912345")) << kind;
        }
        // Client, kind and number together make the owner, so the same number under the next
        // client keeps its entry.
        EXPECT_EQ(phones(kind, owner + 1, 42).size(), 1) << kind;
    }
}

// Mode 1 clears as well: leftovers under a number that is used again must not mix with the new
// owner's entries.
INSTANTIATE_TEST_SUITE_P(Table, PhoneIndexModeTest,
                         ::testing::Values(ModeCase{"NewOnEmpty", 1, false, false, 2},
                                           ModeCase{"NewReplacesStale", 1, true, true, 2},
                                           ModeCase{"Change", 2, true, true, 2},
                                           ModeCase{"Delete", 3, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IndexRulesTest, EmployeeSaveKeepsTheEmployeesPhones) {
    Table& b = *dm->TBenutzer;
    // Asserted because the edit would otherwise change whichever employee happens to be current.
    ASSERT_TRUE(b.locate(QStringLiteral("ID"), {1}));
    b.edit();
    b.fieldByName(QStringLiteral("DienstTelefon1")).setValue(QStringLiteral("0911 4711"));
    b.post();
    EXPECT_EQ(phones(1, 0, 1), QStringList{QStringLiteral("1:09114711")});
    b.edit();
    // One entry afterwards, not two: the old number is replaced.
    b.fieldByName(QStringLiteral("DienstTelefon1")).setValue(QStringLiteral("0911 4712"));
    b.post();
    EXPECT_EQ(phones(1, 0, 1), QStringList{QStringLiteral("1:09114712")});
}

class AddressDeleteTest : public IndexRulesTest {
protected:
    // Attaches a contact person and two keywords to an address that has one phone number, so the
    // deletion has rows to clear in several tables.
    AddressDeleteTest() {
        id = saveAddress({{"Telefon1", "089 1"}});
        vx::test::addPlain(*dm->TAnsprechpartner, {{"AdresseID", id}, {"Name", "Frau Kern"}});
        for (int stichwort : {3, 4})
            vx::test::addPlain(*dm->TAdresseStichworte,
                               {{"AdresseID", id}, {"StichwortID", stichwort}});
    }
    // With n = 1 everything is still there, with n = 0 nothing is. The two keywords count double,
    // and the name of the address gives a single index word.
    void expectRows(int n) {
        EXPECT_EQ(rowsOf(adressen(), "ID", id), n);
        EXPECT_EQ(rowsOf(*dm->TAnsprechpartner, "AdresseID", id), n);
        EXPECT_EQ(rowsOf(*dm->TAdresseStichworte, "AdresseID", id), 2 * n);
        EXPECT_EQ(words(id).size(), n);
    }
    int id = 0;
};

TEST_F(AddressDeleteTest, DeleteTakesEverythingAttached) {
    // A table of its own finds the contact person's number, whatever rows the data module's table
    // shows at the moment.
    Table ans(*dm->database());
    ans.setFolder(dm->TAnsprechpartner->folder());
    ans.setTableName(QStringLiteral("Ansprechpartner"));
    ans.open();
    ASSERT_TRUE(ans.locate(QStringLiteral("AdresseID"), {id}));
    const int person = ans.fieldByName(QStringLiteral("ID")).asInteger();
    // The person was added without a phone, so the index entry is written directly: kind 11, type
    // 1, digits 089.
    rules->indexes().UpdateTelefonIndex(1, 11, mandant(), person, QStringLiteral("1089"));
    stalePhone(11, mandant(), person + 1, 1);  // another person's number
    expectRows(1);
    adressen().deleteRecord();
    expectRows(0);
    EXPECT_TRUE(phones(10, mandant(), id).isEmpty());
    EXPECT_TRUE(phones(11, mandant(), person).isEmpty());
    // Only the persons of the deleted address lose their entries; the neighbouring number stays.
    EXPECT_EQ(phones(11, mandant(), person + 1).size(), 1);
}

TEST_F(AddressDeleteTest, DeleteRefusedByThePhoneIndexLeavesEveryRow) {
    // The phone index cannot be written: its table is gone.
    dm->TTelefonIndex->close();
    dm->database()->dropTable(dm->TTelefonIndex->folder(), QStringLiteral("TelefonIndex"));
    // A try block instead of EXPECT_THROW, because the content of the error matters: it must name
    // the phone index, in whichever of its three texts.
    try {
        adressen().deleteRecord();
        ADD_FAILURE() << "deleted without its phone index";
    } catch (const vx::db::DbError& e) {
        EXPECT_TRUE(e.message().contains(u"TelefonIndex", Qt::CaseInsensitive) ||
                    e.table().contains(u"TelefonIndex", Qt::CaseInsensitive) ||
                    e.detail().contains(u"TelefonIndex", Qt::CaseInsensitive))
            << e.message().toStdString() << " " << e.detail().toStdString();
    }
    // The failure comes in the middle of a deletion that spans several tables, yet address,
    // person, keywords and words must all still be there.
    expectRows(1);
    // The table must also have left the failed deletion and be ready for the next action.
    EXPECT_EQ(adressen().state(), vx::db::State::Browse);
}

}  // namespace

namespace {

struct OriginCase {
    const char* name;
    int tableNr, mandantId, id;
    const char* text;
};

class PhoneOriginTest : public ::testing::TestWithParam<OriginCase> {};

TEST_P(PhoneOriginTest, OwnerOfAnEntry) {
    const OriginCase& c = GetParam();
    // The last argument is the own client, 1. An entry of client 2 is therefore prefixed with
    // "Mandant 2, ", while employees, stored under client 0, get no prefix.
    EXPECT_EQ(vx::addresses::telefonVorkommen(c.tableNr, c.mandantId, c.id, 1),
              QString::fromLatin1(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhoneOriginTest,
    ::testing::Values(OriginCase{"Employee", 1, 0, 5, "Mitarbeiter 5"},
                      OriginCase{"OwnAddress", 10, 1, 1000, "Adresse 1000"},
                      OriginCase{"OtherClientsContact", 11, 2, 7, "Mandant 2, Ansprechpartner 7"},
                      OriginCase{"AdditionalAddress", 12, 1, 3, "Zusatzadresse 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhoneTypText, KindsOfNumbers) {
    // The position in the array is the type. 0 and 7 lie just outside the named types 1 to 6 and
    // give an empty text.
    const char* texts[] = {"", "Telefon", "Fax", "Mobil", "Zusatz", "privat", "privat Mobil", ""};
    for (int typ = 0; typ <= 7; ++typ)
        EXPECT_EQ(vx::addresses::telefonTypText(typ), QString::fromLatin1(texts[typ])) << typ;
}

TEST_F(IndexRulesTest, IndexSearchShowsTheAddressAndTheNumbersOrigin) {
    const int id = saveAddress({{"Name2", "Bau"},
                                {"Strasse", "Lindenweg 12"},
                                {"Plz", "12345"},
                                {"Ort", "Bad Neustadt"},
                                {"Fax", "089 2"}});
    // Attached before the refresh, so that the rows are read with their texts filled in.
    rules->attachIndexTexts();
    Table& words = *dm->TAdressenIndex;
    words.refresh();
    // Running numbers start at 1, so this is the first word of the address.
    ASSERT_TRUE(words.locate(QStringLiteral("ID;LfdNr"), {id, 1}));
    EXPECT_EQ(words.fieldByName(QStringLiteral("Bezeichnung")).asString(),
              QStringLiteral("Müller GmbH,  Bau,  Lindenweg 12,  12345 Bad Neustadt"));
    Table& phones = *dm->TTelefonIndex;
    phones.refresh();
    // The fax is the only number given, so the entry found for this owner must be of type "Fax".
    // Its origin names no client because the address belongs to the own one.
    ASSERT_TRUE(phones.locate(QStringLiteral("TableNr;ID"), {10, id}));
    EXPECT_EQ(phones.fieldByName(QStringLiteral("TypText")).asString(), QStringLiteral("Fax"));
    EXPECT_EQ(phones.fieldByName(QStringLiteral("Bezeichnung")).asString(),
              QStringLiteral("Adresse ") + QString::number(id));
    // After detaching and rereading, the field is empty: the text is worked out while attached and
    // not stored in the index.
    rules->detachIndexTexts();
    words.refresh();
    EXPECT_TRUE(words.fieldByName(QStringLiteral("Bezeichnung")).isNull());
}

}  // namespace
