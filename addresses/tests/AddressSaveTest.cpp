/*
 * Checks what saving, cancelling and deleting an address do to its fields, to the number counters
 * and to the documents linked to it. The rules hang on the address table itself, so the tests fill
 * fields and call post, cancel or deleteRecord as a window would. A refused save or deletion
 * throws, and the tests then look at the table state, the stored rows and the counters. Expected
 * messages are announced beforehand. Two further fixtures add purchasing associations and the
 * field change protocol.
 */
#include "addresses/tests/AddressFixture.h"

#include "core/employees/EmployeeRights.h"
#include "core/protocol/FieldProtocol.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <cmath>

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

using AddressSaveTest = vx::test::AddressFixture;

// The name becomes part of the test's name, so it may hold only letters and digits.
struct RabattCase {
    const char* name;
    QVariant typed;
    int decimals;
    QVariant stored;  // null: saved empty
};

class AddressRabattTest : public vx::test::AddressFixture,
                          public ::testing::WithParamInterface<RabattCase> {};

TEST_P(AddressRabattTest, DiscountIsClearedOrRounded) {
    const RabattCase& c = GetParam();
    // Must be set before the save, which rounds by it.
    dm->Mandant.NachKommaRabatt = c.decimals;
    saveAddress({{"Rabatt", c.typed}});
    // Cleared means null; a stored 0 would not pass.
    if (c.stored.isNull())
        EXPECT_TRUE(f("Rabatt").isNull()) << f("Rabatt").asFloat();
    else
        EXPECT_DOUBLE_EQ(f("Rabatt").asFloat(), c.stored.toDouble());
}

// 0.009 would fit into three decimals and is cleared all the same, while 0.01 stays. 0.125 is
// exact in binary and so a true half at two decimals: it goes to the even 0.12, not to 0.13.
INSTANTIATE_TEST_SUITE_P(Table, AddressRabattTest,
                         ::testing::Values(RabattCase{"Negative", -5.0, 3, QVariant()},
                                           RabattCase{"AtTheThreshold", 0.009, 3, QVariant()},
                                           RabattCase{"Empty", QVariant(), 3, QVariant()},
                                           RabattCase{"JustAbove", 0.01, 3, 0.01},
                                           RabattCase{"HalfToEvenAtTwoDecimals", 0.125, 2, 0.12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddressSaveTest, NewAddressGetsTheNextNumberAndItsDerivedFields) {
    const int id = saveAddress({{"Plz", "12345"},
                                {"Ort", "Bad Neustadt"},
                                {"Strasse", "Lindenweg 12"},
                                {"GruppeIDa", "E"},
                                {"EKVBID", 77}});
    EXPECT_EQ(id, 1000);
    // The counter holds the next free number: the save took 1000 and stepped it on by one.
    EXPECT_EQ(counter(1), 1001);
    // Made of the postcode, the first five letters of the town without its blank and the first
    // five of the street, all in capitals: 12345, BADNE, LINDE.
    EXPECT_EQ(f("DoppeltIndex").asString(), QStringLiteral("12345BADNELINDE"));
    EXPECT_TRUE(f("EKVBID").isNull());  // an association belongs to none
    EXPECT_EQ(f("RabatteAufBelegen").asBoolean(), true);
}

TEST_F(AddressSaveTest, GrossPricesWithCashDiscountBeforeTotalsSwitchToNet) {
    // The message only informs. The save goes on with the gross prices switched off, and the cash
    // discount setting wins.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Vor-Summen-Skonto ist nicht in Verbindung mit Bruttopreisen "
                                  "erlaubt!\nEs wird auf Nettopreise umgeschaltet."));
    saveAddress({{"BruttoPreise", true}, {"VorSummenSkonto", true}});
    EXPECT_EQ(adressen().state(), State::Browse);
    EXPECT_FALSE(f("BruttoPreise").asBoolean());
    EXPECT_TRUE(f("VorSummenSkonto").asBoolean());
}

TEST_F(AddressSaveTest, BirthdayReminderWithoutDateIsSwitchedOff) {
    std::vector<int> written;
    // Collects only calls that ask for a reminder; a call with the flag off is no failure.
    rules->hooks().postGeburtstag = [&](int code, int, const QString&, const QDate&, bool melden,
                                        bool) {
        if (melden)
            written.push_back(code);
    };
    // The first reminder has no date at all. The second has one, but loses it during the save, so
    // the reminders have to be judged after the birthdays are cleared.
    saveAddress({{"GeburtstagMelden", true},
                 {"GeburtstagMelden2", true},
                 {"Geburtstag2", QDate(1970, 5, 1)}});
    EXPECT_FALSE(f("GeburtstagMelden").asBoolean());
    // Without couple salutations the second birthday goes too, and so its reminder.
    EXPECT_TRUE(f("Geburtstag2").isNull());
    EXPECT_FALSE(f("GeburtstagMelden2").asBoolean());
    EXPECT_TRUE(written.empty());
}

TEST_F(AddressSaveTest, EmptyCounterRefusesTheSaveAndNeverStoresMinusOne) {
    setCounter(1, 0);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Im Mandantenstamm ist keine Adressnummer hinterlegt!"));
    startAddress();
    // The refused row stays in insert state without a number, so it can still be completed or
    // cancelled. After the cancel no row may be left, neither under -1 nor under another number.
    EXPECT_THROW(adressen().post(), vx::db::Aborted);
    EXPECT_EQ(adressen().state(), State::Insert);
    EXPECT_TRUE(f("ID").isNull());
    adressen().cancel();
    EXPECT_EQ(rowsOf(adressen(), "ID", -1), 0);
    EXPECT_TRUE(adressen().isEmpty());
}

TEST_F(AddressSaveTest, RequiredFieldsAreCheckedBeforeANumberIsDrawn) {
    // Built by hand, because startAddress would fill Name1, the field that is to be missing.
    adressen().append();
    f("WaehrungIDa").setValue(QStringLiteral("EUR"));
    f("SpracheIDa").setValue(QStringLiteral("DE"));
    try {
        adressen().post();
        FAIL() << "saved without Name1";
    } catch (const vx::db::DbError& e) {
        EXPECT_EQ(e.code(), vx::db::ErrorCode::RequiredMissing);
        EXPECT_EQ(e.message(), QStringLiteral("Feld 'Name-1' muss einen Wert haben."));
    }
    EXPECT_EQ(adressen().state(), State::Insert);
    // A save refused for a missing field uses up no number, otherwise every incomplete attempt
    // would leave a gap.
    EXPECT_EQ(counter(1), 1000);
    // The language is named as the address window shows it.
    f("Name1").setValue(QStringLiteral("Meier"));
    f("SpracheIDa").clear();
    try {
        adressen().post();
        FAIL() << "saved without SpracheIDa";
    } catch (const vx::db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Feld 'Sprache' muss einen Wert haben."));
    }
    adressen().cancel();
}

TEST_F(AddressSaveTest, TypedNumbersAreRequiredWhileTheCounterIsEmpty) {
    // The fixture switches this off so that numbers can be drawn. Switched on, a save without a
    // typed number fails, and a typed one such as 4711 leaves the counter alone.
    f("ID").setRequired(true);
    startAddress();
    EXPECT_THROW(adressen().post(), vx::db::DbError);
    f("ID").setValue(4711);
    adressen().post();
    EXPECT_EQ(f("ID").asInteger(), 4711);
    EXPECT_EQ(counter(1), 1000);
}

TEST_F(AddressSaveTest, DrawnReceivablesNumberComesBackUnlessKeptOrTheCounterMovedOn) {
    // A drawn account number steps the counter at once, before the address is saved. It therefore
    // has to be given back when the save does not use it or never happens.
    setCounter(2, 5000);
    // Changed away from the drawn number: given back at the save.
    startAddress();
    EXPECT_EQ(rules->DebitorenKontoZiehen(), 5000);
    EXPECT_EQ(counter(2), 5001);
    // Another account replaces the drawn 5000, so the save puts the counter back from 5001 to
    // 5000.
    f("DebitorenKonto").setValue(7777);
    adressen().post();
    EXPECT_EQ(counter(2), 5000);
    // Cancelled: given back.
    startAddress();
    EXPECT_EQ(rules->DebitorenKontoZiehen(), 5000);
    adressen().cancel();
    EXPECT_EQ(counter(2), 5000);
    // Kept: stays drawn.
    startAddress();
    rules->DebitorenKontoZiehen();
    adressen().post();
    EXPECT_EQ(f("DebitorenKonto").asInteger(), 5000);
    EXPECT_EQ(counter(2), 5001);
    // Another number drawn meanwhile: the counter is not stepped back.
    startAddress();
    EXPECT_EQ(rules->DebitorenKontoZiehen(), 5001);
    // The address holds 5001 and this draw takes 5002, which leaves the counter at 5003. Stepping
    // back now would hand out 5002 a second time.
    dm->numberRanges()->NummerVergeben(vx::core::NummerZiehen, vx::core::NummernStamm, 2,
                                       vx::core::Clock::today());
    adressen().cancel();
    EXPECT_EQ(counter(2), 5003);
}

TEST_F(AddressSaveTest, CancelGivesBackTheAddressNumberAFailedSaveDrew) {
    // Stored past the rules, so the counter still stands at 1000 and the next save draws a number
    // that is already taken.
    vx::test::addPlain(
        adressen(),
        {{"ID", 1000}, {"Name1", "schon da"}, {"WaehrungIDa", "EUR"}, {"SpracheIDa", "DE"}});
    adressen().refresh();
    startAddress();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    EXPECT_ANY_THROW(adressen().post());  // the number is taken
    EXPECT_EQ(adressen().state(), State::Insert);
    // The failed save keeps its number as long as the row is being edited; only the cancel gives
    // it back.
    EXPECT_EQ(counter(1), 1001);
    adressen().cancel();
    EXPECT_EQ(counter(1), 1000);
    EXPECT_EQ(rowsOf(adressen(), "Name1", QStringLiteral("Müller GmbH")), 0);
}

TEST_F(AddressSaveTest, ReadOnlyEmployeeCannotSave) {
    const int id = saveAddress();
    // The employee changes only after the address is stored, since the save above would be refused
    // as well.
    login(1, true, true);
    adressen().edit();
    f("Name1").setValue(QStringLiteral("Geändert"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_THROW(adressen().post(), vx::db::Aborted);
    adressen().cancel();
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_THROW(adressen().deleteRecord(), vx::db::Aborted);
    // Both checks are needed: the row is still there, and it does not carry the changed name.
    EXPECT_EQ(rowsOf(adressen(), "ID", id), 1);
    EXPECT_EQ(rowsOf(adressen(), "Name1", QStringLiteral("Geändert")), 0);
}

TEST_F(AddressSaveTest, DeleteNamesTheDocumentGroupsAndAsksTwice) {
    const int id = saveAddress();
    for (int gruppe : {4, 1})
        vx::test::addPlain(*dm->TBelegeLink, {{"GruppeID", gruppe}, {"ID", 1}, {"AdresseID", id}});
    const QString question = QStringLiteral(
        "Zur Adresse existieren Belege folgender Typen:\nAngebot, Rechnung\nWollen Sie diese "
        "wirklich löschen?");
    // No at the first question ends the deletion, and the second question is not asked.
    dialogs.expect(MessageKind::Warning, question, DialogResult::No);
    EXPECT_THROW(adressen().deleteRecord(), vx::db::Aborted);
    // The second question is put the other way round: Yes means having thought better of it and
    // keeps the address, and only No deletes it.
    dialogs.expect(MessageKind::Warning, question, DialogResult::Yes)
        .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                DialogResult::Yes);
    EXPECT_THROW(adressen().deleteRecord(), vx::db::Aborted);
    EXPECT_EQ(rowsOf(adressen(), "ID", id), 1);
    dialogs.expect(MessageKind::Warning, question, DialogResult::Yes)
        .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                DialogResult::No);
    adressen().deleteRecord();
    EXPECT_EQ(rowsOf(adressen(), "ID", id), 0);
    EXPECT_EQ(rowsOf(*dm->TBelegeLink, "AdresseID", id), 2);  // the documents stay
}

}  // namespace

namespace {

class AssociationTest : public vx::test::AddressFixture {
protected:
    // Purchasing associations exist only with this system switch, which has to be known when the
    // client is opened.
    AssociationTest() : AddressFixture("EKVerband=1") {}
};

TEST_F(AssociationTest, ChoiceListsTheAssociationsByMatchCode) {
    // Its MatchCode would come first, but the address is not in group E and must not be listed.
    // The association with ZZ is saved before the one with BB, so the order cannot come from the
    // numbers.
    saveAddress({{"GruppeIDa", "K"}, {"MatchCode", "AAA"}});
    const int zweiter = saveAddress({{"Name1", "Zentral eG"},
                                     {"Name2", "Einkauf"},
                                     {"Strasse", "Ring 1"},
                                     {"Plz", "50667"},
                                     {"Ort", "Köln"},
                                     {"GruppeIDa", "E"},
                                     {"MatchCode", "ZZ"}});
    const int erster = saveAddress({{"Name1", "Bund"}, {"GruppeIDa", "E"}, {"MatchCode", "BB"}});
    const QStringList choice = rules->Einkaufsverbaende();
    EXPECT_EQ(choice, (QStringList{QStringLiteral("- keiner -"),
                                   QString::number(erster) + QStringLiteral(" Bund"),
                                   QString::number(zweiter) + QStringLiteral(" Zentral eG")}));
    // The result is the place in the list. Place 0 is the entry for none, which also serves for 0
    // and for a number not in the list.
    EXPECT_EQ(vx::addresses::AddressRules::EinkaufsverbandAnzeigen(choice, zweiter), 2);
    EXPECT_EQ(vx::addresses::AddressRules::EinkaufsverbandAnzeigen(choice, 0), 0);
    EXPECT_EQ(vx::addresses::AddressRules::EinkaufsverbandAnzeigen(choice, 99), 0);
    // The address it belongs to is shown by key, the list's cursor staying where it is.
    const int mitglied = saveAddress({{"EKVBID", zweiter}});
    EXPECT_EQ(f("ID").asInteger(), mitglied);
    // Name1, street, postcode and town are joined; Name2 is left out.
    EXPECT_EQ(f("EKVBAdresse").asString(), QStringLiteral("Zentral eG,  Ring 1,  50667 Köln"));
}

}  // namespace

namespace {

// With the field change protocol.
class AddressProtocolTest : public vx::test::AddressFixture {
protected:
    AddressProtocolTest() {
        // The protocol is switched on and its table opened before the rules are built with it.
        ini->System.Protokoll = true;
        if (!dm->database()->tableExists(dm->programDir(), QStringLiteral("ExtraFelder")))
            dm->database()->createTable(
                dm->programDir(),
                vx::core::schema::Catalogue::instance().byTable(u"ExtraFelder")->definition(0));
        if (!dm->TExtraFelderLink->isOpen())
            dm->TExtraFelderLink->open();
        protocol = std::make_unique<vx::core::FieldProtocol>(*dm->TExtraFelderLink);
        // Released before the new ones are built; a mere assignment would create the second set
        // while the first still existed.
        rules.reset();
        rules = std::make_unique<vx::addresses::AddressRules>(*dm, vx::addresses::AddressHooks{},
                                                              protocol.get());
        rules->install();
    }
    // Members of this class are destroyed before those of the base. Without the reset the protocol
    // would go first, while the rules still held a pointer to it.
    ~AddressProtocolTest() override { rules.reset(); }  // before `protocol` goes

    qint64 entries() {
        dm->TExtraFelderLink->refresh();
        return dm->TExtraFelderLink->recordCount();
    }

    std::unique_ptr<vx::core::FieldProtocol> protocol;
};

TEST_F(AddressProtocolTest, OnlySavesThatHappenedAreProtocolled) {
    const int first = saveAddress();
    saveAddress({{"Name1", "Zweite"}});
    const qint64 before = entries();
    // A save the store refuses (the number is taken) leaves no entry.
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {first}));
    adressen().edit();
    f("Name1").setValue(QStringLiteral("Umbenannt"));
    // The two addresses got 1000 and 1001, so this number belongs to the second one and the store
    // refuses the save.
    f("ID").setValue(1001);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    EXPECT_ANY_THROW(adressen().post());
    EXPECT_EQ(entries(), before);
    adressen().cancel();
    // A save that happened has its entries, and so has a deletion.
    adressen().edit();
    f("Name1").setValue(QStringLiteral("Umbenannt"));
    adressen().post();
    const qint64 afterEdit = entries();
    // Only an increase is asked for, as the number of entries one save makes is not fixed here.
    EXPECT_GT(afterEdit, before);
    adressen().deleteRecord();
    EXPECT_GT(entries(), afterEdit);
}

}  // namespace
