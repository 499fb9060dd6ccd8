/*
 * Tests the rules that hang on the bank account table: checks and defaults on saving, the active
 * flags for transfer and direct debit, the sealing and masking of card data, and the read-only
 * status. The fixture installs the rules on the real table, so the tests mostly work by appending,
 * posting and deleting records and reading the fields back. A refusal shows as an expected error
 * dialog together with an Aborted exception, which the account helper turns into the number 0.
 * Many helpers read or move the one shared cursor of the table, so the order of calls matters.
 */
#include "addresses/BankAccountRules.h"
#include "addresses/tests/AddressFixture.h"
#include "core/tools/TextTools.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>
#include <QFile>
#include <vector>

namespace {

using vx::ui::MessageKind;

// Two addresses with the bank rules installed; the first is the current one.
class BankAccountRulesTest : public vx::test::AddressFixture {
protected:
    BankAccountRulesTest() {
        zweite = saveAddress({{"Name1", QStringLiteral("Zweite AG")}});
        erste = saveAddress({{"Name1", QStringLiteral("Öhler GmbH")}});
        if (!konten().isOpen())
            konten().open();
        // The key file lies in the test's own program directory, where a later test looks at its
        // permissions.
        bank = std::make_unique<vx::addresses::BankAccountRules>(
            *dm, std::make_unique<vx::addresses::CardSecrets>(program.path() +
                                                              QStringLiteral("/card.key")));
        bank->install();
        // New accounts go to the current address, so the cursor has to stand on this one before
        // any test appends.
        EXPECT_TRUE(adressen().locate(QStringLiteral("ID"), {erste}));
    }
    // The base class is destroyed only after this body, so the rules go while the data module
    // still exists.
    ~BankAccountRulesTest() override { bank.reset(); }

    vx::db::Table& konten() { return *dm->TBankverbindungen; }
    // Reads the row the cursor is on, so the result changes after every locate, append or post.
    vx::db::Field& k(const char* name) { return konten().fieldByName(QLatin1String(name)); }
    // A new account of the current address with `values`; its number, 0 when refused.
    int account(std::vector<vx::test::FieldValue> values) {
        // Defaults are filled in by the append, before the values are set; a field missing from
        // `values` therefore keeps its default.
        konten().append();
        for (const vx::test::FieldValue& v : values)
            k(v.field).setValue(v.value);
        try {
            konten().post();
        } catch (const vx::db::Aborted&) {
            // A refused post leaves the record in insert state; without the cancel the next append
            // or locate would start from a half-entered row.
            konten().cancel();
            return 0;
        }
        return k("ID").asInteger();
    }
    // Sets no recipient, so it relies on the default from the address. The IBAN is missing too, so
    // this account is refused once the IBAN setting is on.
    int giro(const char* konto = "1234567") {
        return account({{"BankArtIDa", QStringLiteral("GIRO")},
                        {"KontoNr", QLatin1String(konto)},
                        {"Blz", QStringLiteral("76050101")}});
    }
    // Transfer first, direct debit second. Moves the cursor to `id`, so anything about the current
    // row must be read before this call.
    std::pair<int, int> flags(int id) {
        EXPECT_TRUE(konten().locate(QStringLiteral("ID"), {id}));
        return {k("AktivUeberweisung").asInteger(), k("AktivLastschrift").asInteger()};
    }
    void setIban(bool on) { ini->Adressen.IBAN = on; }

    std::unique_ptr<vx::addresses::BankAccountRules> bank;
    int erste = 0, zweite = 0;
};

// For a card the columns carry other things: KontoNr the validity, Blz the check code and Bank the
// card number, which the test adds itself.
struct SaveCase {
    const char* name;
    const char* art;
    const char* empfaenger;  // nullptr: the default from the address
    const char* kontoNr;
    const char* blz;
    const char* iban;
    bool ibanSetting;
    const char* message;  // nullptr: saved
};

class BankSaveTest : public BankAccountRulesTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(BankSaveTest, SavedOrRefused) {
    const SaveCase& c = GetParam();
    setIban(c.ibanSetting);
    std::vector<vx::test::FieldValue> values{{"BankArtIDa", QLatin1String(c.art)},
                                             {"KontoNr", QLatin1String(c.kontoNr)},
                                             {"Blz", QLatin1String(c.blz)},
                                             {"IBAN", QLatin1String(c.iban)}};
    // An empty string is not the same as nullptr: it overwrites the default and so reaches the
    // check for a missing recipient.
    if (c.empfaenger)
        values.push_back({"Empfaenger", QLatin1String(c.empfaenger)});
    if (QLatin1String(c.art) == QLatin1String("KK"))
        values.push_back({"Bank", QStringLiteral("4929871234567890")});
    // The dialog must be announced before the save, because it appears during the post.
    if (c.message)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
    const int id = account(values);
    EXPECT_EQ(id > 0, c.message == nullptr);
}

// 9999999999 is larger than a signed 32-bit integer can hold (2147483647), so the number check
// needs a wider type. With the IBAN setting on, an IBAN is enough: "12a" without a bank code is
// saved, while a valid number and bank code without IBAN are refused. Cards are exempt from both
// the recipient and the IBAN.
INSTANTIATE_TEST_SUITE_P(
    Table, BankSaveTest,
    ::testing::Values(
        SaveCase{"CardWithoutRecipient", "KK", "", "12/27", "123", "", false, nullptr},
        SaveCase{"CardWithIbanSetting", "KK", "", "12/27", "123", "", true, nullptr},
        SaveCase{"CardWithoutValidity", "KK", "", "", "123", "", false,
                 "Geben Sie die Kartennummer und die Gültigkeit ein!"},
        SaveCase{"TenNines", "GIRO", nullptr, "9999999999", "76050101", "", false, nullptr},
        SaveCase{"Letters", "GIRO", nullptr, "12a", "76050101", "", false,
                 "Fehler in Kontonummer oder Bankleitzahl!"},
        SaveCase{"Negative", "GIRO", nullptr, "-5", "76050101", "", false,
                 "Kontonummer oder Bankleitzahl negativ!"},
        SaveCase{"NoRecipient", "GIRO", "", "123", "76050101", "", false,
                 "Geben Sie einen Empfänger an!"},
        SaveCase{"NoBankCode", "GIRO", nullptr, "123", "", "", false,
                 "Geben Sie Kontonummer und Bankleitzahl ein!"},
        SaveCase{"IbanOnlyWithSetting", "GIRO", nullptr, "12a", "", "DE02120300000000202051", true,
                 nullptr},
        SaveCase{"IbanMissing", "GIRO", nullptr, "123", "76050101", "", true,
                 "Geben Sie die IBAN ein!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankAccountRulesTest, NewAccountTakesHolderAndFirstIsActive) {
    const int first = giro();
    // Compared with the same conversion the name goes through, so the test does not fix how the
    // umlaut is spelled. It must come before the second account, which moves the cursor.
    EXPECT_EQ(k("Empfaenger").asString(), vx::core::ToBankingName(QStringLiteral("Öhler GmbH")));
    const int second = giro();
    EXPECT_EQ(flags(first), std::pair(1, 1));
    EXPECT_EQ(flags(second), std::pair(0, 0));
}

// The first-account test is made for the address the account goes to, the preset one too.
TEST_F(BankAccountRulesTest, PresetAddressGetsItsFirstAccountActive) {
    // The current address already has an account. If the test for the first account looked there,
    // the flags below would be 0.
    giro();
    bank->setPresetAdresse(zweite);
    // Nothing is posted: address and flags are already set by the append.
    konten().append();
    EXPECT_EQ(k("AdresseID").asInteger(), zweite);
    EXPECT_EQ(k("AktivUeberweisung").asInteger(), 1);
    EXPECT_EQ(k("AktivLastschrift").asInteger(), 1);
    konten().cancel();
}

struct ActivationCase {
    const char* name;
    // 1 is direct debit, 2 is transfer and 3 is both. The pairs below have transfer first, so kind
    // 1 moves their second value.
    int art;
    std::pair<int, int> a, b, c;  // the flags of the three accounts afterwards
};

class ActivationTest : public BankAccountRulesTest,
                       public ::testing::WithParamInterface<ActivationCase> {};

// Account a starts active for both; c is activated, b stays as it was.
TEST_P(ActivationTest, OnlyTheKindsFlagsMove) {
    const ActivationCase& p = GetParam();
    const int a = giro("111"), b = giro("222"), c = giro("333");
    ASSERT_TRUE(konten().locate(QStringLiteral("ID"), {c}));
    EXPECT_TRUE(bank->BankverbindungAktivieren(p.art));
    // Activation touches other rows but must return to the one it was called on; asked first,
    // since flags() moves the cursor.
    EXPECT_EQ(k("ID").asInteger(), c);
    EXPECT_EQ(flags(a), p.a);
    EXPECT_EQ(flags(b), p.b);
    EXPECT_EQ(flags(c), p.c);
}

// Traced for "Debit": a starts as {1, 1} and gives up only direct debit, leaving {1, 0}; c gains
// it and becomes {0, 1}.
INSTANTIATE_TEST_SUITE_P(Table, ActivationTest,
                         ::testing::Values(ActivationCase{"Debit", 1, {1, 0}, {0, 0}, {0, 1}},
                                           ActivationCase{"Transfer", 2, {0, 1}, {0, 0}, {1, 0}},
                                           ActivationCase{"Both", 3, {0, 0}, {0, 0}, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An old account that fails today's checks stops the activation with every flag as before.
TEST_F(BankAccountRulesTest, FailingRowLeavesAllFlags) {
    const int a = giro("111"), b = giro("222"), c = giro("333");
    // Switched on only now: the three accounts have no IBAN and could not have been created under
    // this setting.
    setIban(true);
    ASSERT_TRUE(konten().locate(QStringLiteral("ID"), {c}));
    // The failing row reports its own reason first, then the activation reports that it stopped.
    dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie die IBAN ein!"))
        .expect(MessageKind::Error, QStringLiteral("Fehler beim Aktivieren der Bankverbindung!"));
    EXPECT_FALSE(bank->BankverbindungAktivieren(3));
    // No row may be left in edit state after the failure.
    EXPECT_EQ(konten().state(), vx::db::State::Browse);
    EXPECT_EQ(flags(a), std::pair(1, 1));
    EXPECT_EQ(flags(b), std::pair(0, 0));
    EXPECT_EQ(flags(c), std::pair(0, 0));
}

TEST_F(BankAccountRulesTest, CardIsNeverActivated) {
    giro();
    // The card is the row just saved and therefore the one the activation is asked for.
    account({{"BankArtIDa", QStringLiteral("KK")},
             {"Bank", QStringLiteral("4929871234567890")},
             {"KontoNr", QStringLiteral("12/27")}});
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Kreditkarten können nicht für Bankeinzug aktiviert werden!"));
    EXPECT_FALSE(bank->BankverbindungAktivieren(1));
}

// Card number and check code are stored sealed, shown masked, and opened only on request.
TEST_F(BankAccountRulesTest, StoredCardHoldsNoneOfItsDigits) {
    const QString number = QStringLiteral("4929871234567890");
    const int id = account({{"BankArtIDa", QStringLiteral("KK")},
                            {"Bank", number},
                            {"KontoNr", QStringLiteral("12/27")},
                            {"Blz", QStringLiteral("987")}});
    ASSERT_GT(id, 0);
    // Read again from the database, so the checks below see what was stored and not what was
    // typed.
    konten().refresh();
    ASSERT_TRUE(konten().locate(QStringLiteral("ID"), {id}));
    const QString stored = k("Bank").value().toString();
    EXPECT_TRUE(vx::addresses::CardSecrets::isSealed(stored));
    EXPECT_FALSE(stored.contains(number));
    // Skips the four characters in front and decodes the rest, which shows that the number is not
    // merely Base64-encoded.
    EXPECT_FALSE(QByteArray::fromBase64(stored.mid(4).toLatin1()).contains(number.toLatin1()));
    // Sixteen digits give twelve stars and the last four digits; the check code shows no digit.
    EXPECT_EQ(k("Bank").displayText(), QStringLiteral("************7890"));
    EXPECT_EQ(k("Blz").displayText(), QStringLiteral("***"));
    EXPECT_EQ(bank->cardText(stored), number);
    EXPECT_EQ(bank->cardText(k("Blz").value().toString()), QStringLiteral("987"));
    // A second save keeps the sealed text as it is.
    konten().edit();
    // Changes only the validity. Sealing the card number again would make cardText return sealed
    // text here instead of the digits.
    k("KontoNr").setValue(QStringLiteral("01/28"));
    konten().post();
    EXPECT_EQ(bank->cardText(k("Bank").value().toString()), number);
    QFile key(program.path() + QStringLiteral("/card.key"));
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

// A card's number is masked also while it is typed and before it is saved, and when it was
// kept from before the sealing; a card's check code has no cell in a list, an account's bank
// code has.
TEST_F(BankAccountRulesTest, CardsAreMaskedHoweverTheyCame) {
    konten().append();
    k("BankArtIDa").setValue(QStringLiteral("KK"));
    k("Bank").setValue(QStringLiteral("4929871234567890"));
    k("Blz").setValue(QStringLiteral("987"));
    // Still unsaved, so the mask has to work on plain digits as well as on sealed text.
    EXPECT_EQ(k("Bank").displayText(), QStringLiteral("************7890"));
    EXPECT_EQ(k("Blz").text(), QStringLiteral("***"));
    konten().cancel();
    // This row holds its digits unsealed, as an old record would.
    vx::test::addPlain(konten(), {{"ID", 900},
                                  {"AdresseID", erste},
                                  {"BankArtIDa", QStringLiteral("KK")},
                                  {"Bank", QStringLiteral("5500000000000004")},
                                  {"KontoNr", QStringLiteral("01/30")},
                                  {"Blz", QStringLiteral("321")}});
    const int konto = giro();
    konten().refresh();
    const struct {
        int id;
        // Expected texts: the card shows "***" in the form but nothing in the list column, whereas
        // the account shows its bank code in both.
        const char *bank, *blz, *blzGrid;
    } rows[] = {{900, "************0004", "***", ""}, {konto, "", "76050101", "76050101"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        ASSERT_TRUE(konten().locate(QStringLiteral("ID"), {r.id}));
        EXPECT_EQ(k("Bank").displayText(), QLatin1String(r.bank));
        EXPECT_EQ(k("Blz").displayText(), QLatin1String(r.blz));
        EXPECT_EQ(k("BlzGrid").asString(), QLatin1String(r.blzGrid));
    }
}

TEST_F(BankAccountRulesTest, ReadOnlyEmployeeCannotSaveOrDelete) {
    const int id = giro();
    // Only after the first account is saved, which the read-only status would have refused.
    login(1, false, true);
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_EQ(giro(), 0);
    // The refused insert was cancelled, so the cursor has to be put back on the existing account
    // before deleting.
    ASSERT_TRUE(konten().locate(QStringLiteral("ID"), {id}));
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_THROW(konten().deleteRecord(), vx::db::Aborted);
    EXPECT_TRUE(konten().locate(QStringLiteral("ID"), {id}));
}

}  // namespace
