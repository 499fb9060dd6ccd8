/*
 * Tests the taking over of a shop order through its steps: address, delivery address and payment.
 * ImportTakeOver works on the module's current order and on the client's shared tables, so a test
 * adds rows, moves to the order, calls Start() and then checks the object's answers as well as the
 * tables' states. Callbacks in ports answer in place of the choice windows, and expected messages
 * are queued before the call that shows them. CancelImportEdits() drops open edits between cases.
 * The last test changes the state of orders in the overview, without an ImportTakeOver.
 */
#include "shipping/webshop/ImportTakeOver.h"

#include "addresses/DuplicateKey.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

namespace vx::shipping::webshop::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// Holds the import module and the ports that a test passes to its ImportTakeOver. duplicateChoice
// is the answer of the duplicates window, and shownKeys records each time that window was asked.
class ImportTakeOverTest : public vx::test::ClientFixture {
protected:
    ImportTakeOverTest() : modules(*dm) {
        for (const char16_t* name : {u"ImportAuftraege", u"ImportPositionen"})
            dm->database()->createTable(
                dm->Verzeichnisse().clientFolder(),
                core::schema::Catalogue::instance().byTable(name)->definition(0));
        module = CheckDMImportAuftrag(modules);
        // Reads duplicateChoice when called, so a test can set a new answer for each case. An
        // empty one means that no duplicate was taken.
        ports.doppelteWaehlen = [this](const QString& key) {
            shownKeys << key;
            return duplicateChoice;
        };
    }

    // An order with the given fields, current in the overview.
    void order(vx::test::FieldValues values) { add(module->TImportAuftraege, values); }
    // Adds a customer whose DoppeltIndex is built from the same postcode, town and street as the
    // row, under the client's house number setting. An order with equal address data can therefore
    // meet it as a duplicate. Rows that keep the default street share one key.
    void address(int id, int konto, const char* strasse = "Weg 1") {
        add(*dm->TAdressen, {{"ID", id},
                             {"DebitorenKonto", konto},
                             {"Name1", "Kunde"},
                             {"Strasse", strasse},
                             {"Plz", "12345"},
                             {"Ort", "Stadt"},
                             {"LandIDa", "D"},
                             {"DoppeltIndex", addresses::doppeltSchluessel(
                                                  "12345", "Stadt", QString::fromUtf8(strasse),
                                                  dm->Mandant.DoppeltIndexHausNr)}});
    }
    int currentAddress() { return dm->TAdressen->fieldByName("ID").asInteger(); }

    core::OptionalModules modules;
    TDatenModulImportAuftrag* module = nullptr;
    TakeOverPorts ports;
    std::optional<int> duplicateChoice;
    QStringList shownKeys;
};

TEST_F(ImportTakeOverTest, TheCustomerIsFoundByItsNumberOrItsPostalAddress) {
    ASSERT_TRUE(module);
    // Account 24711 belongs to customer number 4711 (4711 + 20000), account 10000 to number 10000.
    // Address 3 is there for its street: no case asks for its account 30000.
    address(1, 24711);
    address(2, 10000);
    address(3, 30000, "Gasse 5");
    struct Case {
        const char* name;
        int kundenId;
        const char* strasse;
        std::optional<int> choice;
        QStringList messages;
        int expected;  // 0: a new address
    };
    // A customer found by number brings no message, although the order's street differs from the
    // stored one. An unknown number brings the error first, and the notice about equal addresses
    // follows only if the order's street is known. The choice 3 is the address's ID, not a
    // position in the list.
    const Case cases[] = {
        {"below 10000 counted from 20000", 4711, "Sonstwo 9", {}, {}, 1},
        {"10000 and above unchanged", 10000, "Sonstwo 9", {}, {}, 2},
        {"unknown, a duplicate taken",
         5,
         "Gasse 5",
         3,
         {"Angegebene Kundennummer 5 nicht gefunden!",
          "Es sind Adressen mit gleicher Anschrift vorhanden."},
         3},
        {"unknown, the duplicate not taken",
         5,
         "Gasse 5",
         {},
         {"Angegebene Kundennummer 5 nicht gefunden!",
          "Es sind Adressen mit gleicher Anschrift vorhanden."},
         0},
        {"unknown, no duplicate",
         5,
         "Sonstwo 9",
         {},
         {"Angegebene Kundennummer 5 nicht gefunden!"},
         0},
    };
    // The top of the shifted range: 9999 + 20000 = 29999, while 10000 in the cases above stays
    // 10000.
    EXPECT_EQ(DebitorKontoFuerKundenID(9999), 29999);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of the case before has to go, since first() must find the new one and every
        // case uses Order-ID 1.
        vx::test::deleteAllRows(*dm, {&module->TImportAuftraege});
        order({{"Order-ID", 1},
               {"KundenID", c.kundenId},
               {"Kunde", true},
               {"Name1", "Neu, Kunde"},
               {"Strasse", c.strasse},
               {"Plz", "12345"},
               {"Ort", "Stadt"},
               {"LandIDa", "D"}});
        module->TImportAuftraege.first();
        // Queued before Start(), which shows them. The unknown number is an error, the notice
        // about equal addresses an information.
        for (const QString& m : c.messages)
            dialogs.expect(
                m.startsWith("Angegebene") ? MessageKind::Error : MessageKind::Information, m);
        duplicateChoice = c.choice;
        shownKeys.clear();
        ImportTakeOver takeOver(*module, ports);
        ASSERT_TRUE(takeOver.Start());
        dialogs.verifyAllUsed();
        EXPECT_EQ(takeOver.step(), 1);
        EXPECT_EQ(takeOver.newAddress(), c.expected == 0);
        if (c.expected == 0) {
            // Start() leaves a new address unposted: it stays in Insert, filled from the order,
            // for the user to complete.
            EXPECT_EQ(dm->TAdressen->state(), db::State::Insert);
            EXPECT_EQ(dm->TAdressen->fieldByName("Name1").asString(), QStringLiteral("Neu, Kunde"));
            EXPECT_TRUE(dm->TAdressen->fieldByName("BruttoPreise").asBoolean());
            // The new address was filled from the order, so no field differs. A found customer is
            // called "Kunde" and the order says "Neu, Kunde", hence the mark on Name1 in the other
            // branch.
            EXPECT_EQ(takeOver.MarkAddressFields(), QStringList());
        } else {
            EXPECT_EQ(currentAddress(), c.expected);
            EXPECT_TRUE(takeOver.MarkAddressFields().contains("Name1"));
        }
        // Two messages mean that the notice about equal addresses came, and in just these cases
        // the window is asked, once.
        EXPECT_EQ(shownKeys.size(), c.messages.size() == 2 ? 1 : 0);
        // TAdressen is shared by all cases, so an insert left open here would reach into the next
        // one.
        takeOver.CancelImportEdits();
        EXPECT_EQ(dm->TAdressen->state(), db::State::Browse);
    }
}

TEST_F(ImportTakeOverTest, AnAddressWithoutCountryStopsTheFirstStep) {
    ASSERT_TRUE(module);
    // No customer number, no country, and a street that no address has: the take-over can start
    // but cannot leave its first step.
    order({{"Order-ID", 1}, {"Name1", "Neu"}, {"Strasse", "Irgendwo 1"}});
    module->TImportAuftraege.first();
    ImportTakeOver takeOver(*module, ports);
    dialogs.expect(MessageKind::Information, "Keine Adressen mit gleicher Anschrift vorhanden.");
    // Starts as true, so the check below proves that the call itself sets it to false.
    bool taken = true;
    EXPECT_FALSE(takeOver.CheckDuplicateAddresses(false, taken));
    EXPECT_FALSE(taken);
    ASSERT_TRUE(takeOver.Start());
    dialogs.expect(MessageKind::Error, "Bei der Adresse fehlt die Länderkennung!");
    // The refused step changes nothing: the step stays 1 and the address stays in Insert, so what
    // was entered is kept.
    EXPECT_FALSE(takeOver.ToDelivery());
    EXPECT_EQ(takeOver.step(), 1);
    EXPECT_EQ(dm->TAdressen->state(), db::State::Insert);
    // The country chosen from its list goes into the address being entered.
    takeOver.SetAddressCode("LandIDa", "D");
    EXPECT_EQ(dm->TAdressen->fieldByName("LandIDa").asString(), QStringLiteral("D"));
    EXPECT_EQ(dm->TAdressen->state(), db::State::Insert);
}

// The delivery address by the seven delivery fields, the bank connection by its kind.
TEST_F(ImportTakeOverTest, DeliveryAndBankAreMatchedByTheOrdersData) {
    ASSERT_TRUE(module);
    address(1, 24711);
    // Customer 1's delivery address. Its name, street, postcode, town and country equal those sent
    // by the second order.
    add(*dm->TZusatzadressen, {{"ID", 11},
                               {"AdresseID", 1},
                               {"TypIDa", "L"},
                               {"Name1", "Lager"},
                               {"Strasse", "Hof 2"},
                               {"Plz", "54321"},
                               {"Ort", "Dorf"},
                               {"LandIDa", "D"}});
    // The address window opens them; here the test does.
    dm->TBankverbindungen->open();
    // Bank code and account are the same in the first and the third order. The first has to find
    // this connection; the third pays by KK and has to pass it by.
    add(*dm->TBankverbindungen, {{"ID", 21},
                                 {"AdresseID", 1},
                                 {"BankArtIDa", "B"},
                                 {"Blz", "10020030"},
                                 {"KontoNr", "123"}});
    struct Case {
        const char* name;
        vx::test::FieldValues order;
        bool delivery;
        std::optional<int> bank;  // the connection chosen; nullopt: a new one
        // The BankArtIDa expected of a new connection; empty where none is made.
        const char* newKind;
    };
    // Every order names customer 4711, so Start() finds address 1 by account 24711 and just the
    // delivery and bank data vary.
    const Case cases[] = {
        {"no delivery data, bank by code and account",
         {{"Order-ID", 1}, {"KundenID", 4711}, {"BLZ", "10020030"}, {"Konto", "123"}},
         false,
         21,
         ""},
        {"the delivery address found",
         {{"Order-ID", 2},
          {"KundenID", 4711},
          {"LieferName1", "Lager"},
          {"LieferStrasse", "Hof 2"},
          {"LieferPlz", "54321"},
          {"LieferOrt", "Dorf"},
          {"LieferLandIDa", "D"}},
         true,
         {},
         ""},
        {"a card order never takes a bank connection",
         {{"Order-ID", 3},
          {"KundenID", 4711},
          {"ZahlBedIDa", "KK"},
          {"Kontoinhaber", "Ärger Öl"},
          {"BLZ", "10020030"},
          {"Konto", "123"}},
         false,
         {},
         "KK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::deleteAllRows(*dm, {&module->TImportAuftraege});
        order(c.order);
        module->TImportAuftraege.first();
        ImportTakeOver takeOver(*module, ports);
        ASSERT_TRUE(takeOver.Start());
        ASSERT_EQ(currentAddress(), 1);
        ASSERT_TRUE(takeOver.ToDelivery());
        // Customer 1 has a delivery address in every case, but it may be chosen only when the
        // order sends matching data.
        EXPECT_EQ(takeOver.deliveryChosen(), c.delivery);
        if (c.delivery) {
            EXPECT_EQ(dm->TZusatzadressen->fieldByName("ID").asInteger(), 11);
            EXPECT_EQ(takeOver.MarkDeliveryFields(), QStringList());
        }
        ASSERT_TRUE(takeOver.ToPayment());
        EXPECT_EQ(takeOver.step(), 3);
        // *c.newKind is the text's first character, 0 for an empty one. So the first case
        // (connection 21) and the third (KK) expect bank data, the second does not.
        const bool bankData = c.bank || *c.newKind;
        EXPECT_EQ(takeOver.bankChosen(), bankData);
        db::Table& b = *dm->TBankverbindungen;
        if (c.bank) {
            // A connection that was found is merely shown, whereas a new one stays in Insert until
            // it is posted or cancelled.
            EXPECT_EQ(b.state(), db::State::Browse);
            EXPECT_EQ(b.fieldByName("ID").asInteger(), *c.bank);
        } else if (*c.newKind) {
            EXPECT_EQ(b.state(), db::State::Insert);
            EXPECT_EQ(b.fieldByName("BankArtIDa").asString(), QLatin1String(c.newKind));
            // Umlauts are written out in the account holder's name: "Ärger Öl" becomes "AErger
            // OEl". MarkBankFields() still reports no difference from the order, so it does not
            // count this conversion as one.
            EXPECT_EQ(b.fieldByName("Empfaenger").asString(), QStringLiteral("AErger OEl"));
            EXPECT_EQ(takeOver.MarkBankFields(), QStringList());
        }
        takeOver.CancelImportEdits();
    }
}

TEST_F(ImportTakeOverTest, ADoubleClickTakesTheOrdersValueOrItsCustomer) {
    ASSERT_TRUE(module);
    address(1, 24711);
    dm->TAdressen->locate("ID", {1});
    dm->TAdressen->edit();
    // Filled in the address and absent from the order, which leads to the question about
    // overwriting further down.
    dm->TAdressen->fieldByName("Telefon1").setValue(QStringLiteral("0800 1"));
    dm->TAdressen->post();
    dm->TBankverbindungen->open();
    order({{"Order-ID", 1}, {"KundenID", 4711}, {"Name1", "Neu, Kunde"}, {"BLZ", "10020030"}});
    module->TImportAuftraege.first();
    ImportTakeOver takeOver(*module, ports);
    ASSERT_TRUE(takeOver.Start());
    ASSERT_EQ(currentAddress(), 1);
    ASSERT_TRUE(takeOver.MarkAddressFields().contains("Name1"));
    // The order has a name, so it replaces the address's name without a question.
    EXPECT_TRUE(takeOver.TakeAddressField("Name1"));
    EXPECT_FALSE(takeOver.MarkAddressFields().contains("Name1"));
    // An empty value over a filled one asks first.
    const QString overwrite = "Wollen Sie wirklich den Inhalt mit dem leeren Feld überschreiben?";
    // On No the field keeps its content and the call answers false. On Yes it becomes null, not
    // merely an empty text.
    dialogs.expect(MessageKind::Confirmation, overwrite, DialogResult::No);
    EXPECT_FALSE(takeOver.TakeAddressField("Telefon1"));
    EXPECT_EQ(dm->TAdressen->fieldByName("Telefon1").asString(), QStringLiteral("0800 1"));
    dialogs.expect(MessageKind::Confirmation, overwrite, DialogResult::Yes);
    EXPECT_TRUE(takeOver.TakeAddressField("Telefon1"));
    EXPECT_TRUE(dm->TAdressen->fieldByName("Telefon1").isNull());

    // The customer number of the address shown cannot be taken again.
    dm->TAdressen->cancel();
    // Address 1 is shown again after the cancel and already has the account of number 4711, so an
    // error comes instead of the question.
    dialogs.expect(MessageKind::Error, "Die Kundennummer kann nicht übertragen werden!");
    EXPECT_FALSE(takeOver.TakeCustomerNumber());
    // From a new address, the customer with that number is taken on Yes.
    takeOver.NewAddressFromImport();
    dialogs.expect(MessageKind::Confirmation, "Soll der Kunde übernommen werden?",
                   DialogResult::Yes);
    EXPECT_TRUE(takeOver.TakeCustomerNumber());
    // Taking the customer gives up the new address: its insert is gone, address 1 is current and
    // newAddress() turns false.
    EXPECT_EQ(dm->TAdressen->state(), db::State::Browse);
    EXPECT_EQ(currentAddress(), 1);
    EXPECT_FALSE(takeOver.newAddress());

    takeOver.NewBankFromImport();
    // Emptied by hand, so the value found afterwards can only come from TakeBankField.
    dm->TBankverbindungen->fieldByName("Blz").clear();
    takeOver.TakeBankField("Blz");
    EXPECT_EQ(dm->TBankverbindungen->fieldByName("Blz").asString(), QStringLiteral("10020030"));
    takeOver.CancelImportEdits();

    // A number no customer has leaves the new address as it is.
    vx::test::deleteAllRows(*dm, {&module->TImportAuftraege});
    order({{"Order-ID", 2}, {"KundenID", 99}, {"Name1", "Neu"}});
    module->TImportAuftraege.first();
    // The same object goes on with the order that is now current. Start() is left out here, as it
    // would already report the unknown number.
    takeOver.NewAddressFromImport();
    // The question comes before the search, so the error follows even after Yes: 99 leads to
    // account 20099, which no address has.
    dialogs
        .expect(MessageKind::Confirmation, "Soll der Kunde übernommen werden?", DialogResult::Yes)
        .expect(MessageKind::Error, "Angegebene Kundennummer 99 nicht gefunden!");
    EXPECT_FALSE(takeOver.TakeCustomerNumber());
    EXPECT_EQ(dm->TAdressen->state(), db::State::Insert);
}

TEST_F(ImportTakeOverTest, TheAddressListAssignsAnotherCustomer) {
    ASSERT_TRUE(module);
    address(1, 24711);
    address(2, 30000, "Gasse 5");
    order({{"Order-ID", 1}, {"KundenID", 4711}, {"Name1", "Neu"}});
    module->TImportAuftraege.first();
    // The port holds this variable by reference, so a later change alters what the address list
    // answers. Empty means closed without a choice.
    std::optional<int> choice = 2;
    ports.adresseWaehlen = [&] { return choice; };
    ImportTakeOver takeOver(*module, ports);
    ASSERT_TRUE(takeOver.Start());
    ASSERT_EQ(currentAddress(), 1);
    // The order's number had led to address 1; the choice from the list outranks it.
    takeOver.SearchAddress();
    EXPECT_EQ(currentAddress(), 2);
    // Nothing chosen: the address before stays.
    choice.reset();
    takeOver.SearchAddress();
    EXPECT_EQ(currentAddress(), 2);
    EXPECT_FALSE(takeOver.newAddress());
    // Nothing chosen while a new one was entered: it starts again from the order.
    takeOver.NewAddressFromImport();
    // This typed name has to disappear: the search gives up the open insert, and without a choice
    // the address is filled anew from the order, giving "Neu".
    dm->TAdressen->fieldByName("Name1").setValue(QStringLiteral("getippt"));
    takeOver.SearchAddress();
    EXPECT_EQ(dm->TAdressen->state(), db::State::Insert);
    EXPECT_EQ(dm->TAdressen->fieldByName("Name1").asString(), QStringLiteral("Neu"));
    EXPECT_TRUE(takeOver.newAddress());
}

TEST_F(ImportTakeOverTest, TheOverviewCancelsReactivatesAndReopensOrders) {
    ASSERT_TRUE(module);
    // The three states of an order: an empty BelegGruppeID is open, a document's group such as 4
    // is imported, and -1 is cancelled.
    order({{"Order-ID", 1}});
    order({{"Order-ID", 2}, {"BelegGruppeID", 4}, {"BelegID", 9}});
    order({{"Order-ID", 3}, {"BelegGruppeID", -1}});
    db::Table& o = module->TImportAuftraege;
    // Lists the visible orders as Order-ID/BelegGruppeID, so "1/" is an open one. The loop leaves
    // the cursor behind the last row, and a caller has to move to an order before changing it.
    const auto orders = [&] {
        QStringList ids;
        o.refresh();
        for (o.first(); !o.eof(); o.next())
            ids << o.fieldByName("Order-ID").asString() + QLatin1Char('/') +
                       o.fieldByName("BelegGruppeID").asString();
        return ids;
    };
    ShowOpenImportOrders(*module);
    EXPECT_EQ(orders(), QStringList({"1/"}));
    // Back from the end of the list, as the change applies to the current order.
    o.first();
    dialogs.expect(MessageKind::Confirmation, "Auftrag Order-DI 1 wirklich stornieren?",
                   DialogResult::No);
    EXPECT_FALSE(ChangeImportOrderState(*module));
    dialogs.expect(MessageKind::Confirmation, "Auftrag Order-DI 1 wirklich stornieren?",
                   DialogResult::Yes);
    EXPECT_TRUE(ChangeImportOrderState(*module));
    // Cancelling wrote -1, which takes the order out of the open ones at once.
    EXPECT_EQ(orders(), QStringList());

    // Without the range the cancelled and imported orders become visible too, and the index lists
    // them by Order-ID.
    o.cancelRange();
    o.setIndexName(QStringLiteral("OrderIdx"));
    EXPECT_EQ(orders(), QStringList({"1/-1", "2/4", "3/-1"}));
    ASSERT_TRUE(o.locate("Order-ID", {3}));
    dialogs.expect(MessageKind::Confirmation,
                   "Auftrag Order-DI 3 wurde bereits storniert!\rReaktivieren?", DialogResult::Yes);
    EXPECT_TRUE(ChangeImportOrderState(*module));
    ASSERT_TRUE(o.locate("Order-ID", {2}));
    dialogs.expect(MessageKind::Confirmation,
                   "Der Auftrag Order-DI 2 wurde bereits importiert!\rSoll er zurück auf "
                   "\"offen\" gesetzt werden?\r(Der bereits importierte Beleg bleibt davon "
                   "unberührt)",
                   DialogResult::Yes);
    EXPECT_TRUE(ChangeImportOrderState(*module));
    // Reopening empties the group and leaves the document number 9 in place. The list below still
    // shows order 2 as open, so BelegGruppeID alone decides.
    EXPECT_EQ(o.fieldByName("BelegID").asInteger(), 9);
    ShowOpenImportOrders(*module);
    // Order 1 is missing because it stayed cancelled; 2 and 3 are open again.
    EXPECT_EQ(orders(), QStringList({"2/", "3/"}));
}

}  // namespace
}  // namespace vx::shipping::webshop::test
