// The program's change protocol of an address's details: contact persons, additional addresses
// and bank accounts keep their history; card data never enters it.
#include "apps/velmarix/Subsystems.h"
#include "core/datamodule/TDatenModul.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

namespace {

using vx::db::Table;

// Edits and deletes detail records of one address and checks which previous values the history
// stores. The constructor makes sure the history and bank tables are open before the rules are
// installed, then stores the address. After that, change() posts one field at a time and history()
// turns the stored entries into short strings for comparison. The tests thus depend on the rules
// reacting to ordinary table operations and never write to the history themselves.
constexpr int kProtokollAdresse = 1000;

class AdressProtokollImProgrammTest : public vx::test::ClientFixture {
protected:
    AdressProtokollImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Protokoll=1") {
        vx::db::Database& db = *dm->database();
        // Created only when missing, and from the catalogue's definition, so that its layout
        // matches what the program expects. It has to exist before TExtraFelderLink is opened.
        if (!db.tableExists(dm->programDir(), QStringLiteral("ExtraFelder")))
            db.createTable(
                dm->programDir(),
                vx::core::schema::Catalogue::instance().byTable(u"ExtraFelder")->definition(0));
        if (!dm->TExtraFelderLink->isOpen())
            dm->TExtraFelderLink->open();
        if (!dm->TBankverbindungen->isOpen())
            dm->TBankverbindungen->open();
        // Installed before the first record is stored, so that every later add, change and
        // deletion in the tests happens with the rules in place.
        rules = vx::app::installSubsystemRules(*dm);
        vx::test::addPlain(*dm->TAdressen,
                           {{"ID", kProtokollAdresse}, {"Name1", QStringLiteral("Firma")}});
        dm->TAdressen->refresh();
        dm->TAdressen->locate(QStringLiteral("ID"), {kProtokollAdresse});
    }
    ~AdressProtokollImProgrammTest() override { rules.reset(); }

    // Edits field `name` of record `id` of `t` to `value` through the program's rules.
    void change(Table& t, int id, const char* name, const QVariant& value) {
        // A record that is not found ends the helper here, so the edit can never land on whichever
        // record happens to be current.
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {id}));
        t.edit();
        t.fieldByName(QLatin1String(name)).setValue(value);
        t.post();
    }
    // The history's entries: "kind/record/field=previous".
    QStringList history() {
        // Refreshed first to include entries written since the last read. The walk leaves the
        // shared table at its end.
        Table& e = *dm->TExtraFelderLink;
        e.refresh();
        QStringList out;
        // The two texts go into one arg() call, which fills both places in a single pass; a stored
        // value containing "%4" is therefore not taken for a placeholder.
        for (e.first(); !e.eof(); e.next())
            out << QStringLiteral("%1/%2/%3=%4")
                       .arg(e.fieldByName(QStringLiteral("LinkTable")).asInteger())
                       .arg(e.fieldByName(QStringLiteral("LinkID")).asInteger())
                       .arg(e.fieldByName(QStringLiteral("IDa")).asString(),
                            e.fieldByName(QStringLiteral("Inhalt")).asString());
        return out;
    }

    std::shared_ptr<void> rules;
};

TEST_F(AdressProtokollImProgrammTest, DetailsKeepTheirHistory) {
    add(*dm->TAnsprechpartner,
        {{"ID", 7}, {"AdresseID", kProtokollAdresse}, {"Name", QStringLiteral("Alt")}});
    // The entry keeps the value that was replaced: "Alt" to "Neu" on person 7 must give
    // "11/7/Name=Alt".
    change(*dm->TAnsprechpartner, 7, "Name", QStringLiteral("Neu"));
    add(*dm->TZusatzadressen,
        {{"ID", 8}, {"AdresseID", kProtokollAdresse}, {"Name1", QStringLiteral("Lager")}});
    change(*dm->TZusatzadressen, 8, "Name1", QStringLiteral("Halle"));
    // An ordinary account without a BankArtIDa: here the Bank field does enter the history, unlike
    // for the card in the next test.
    add(*dm->TBankverbindungen, {{"ID", 9},
                                 {"AdresseID", kProtokollAdresse},
                                 {"Empfaenger", QStringLiteral("Firma")},
                                 {"Bank", QStringLiteral("Altbank")},
                                 {"KontoNr", QStringLiteral("12345")},
                                 {"Blz", QStringLiteral("37010050")}});
    change(*dm->TBankverbindungen, 9, "Bank", QStringLiteral("Neubank"));
    const QStringList h = history();
    // The leading number tells the kinds of detail apart: 11 for contact persons, 12 for
    // additional addresses, 13 for bank accounts. contains() allows further entries beside the
    // expected ones.
    EXPECT_TRUE(h.contains(QStringLiteral("11/7/Name=Alt"))) << qPrintable(h.join("; "));
    EXPECT_TRUE(h.contains(QStringLiteral("12/8/Name1=Lager"))) << qPrintable(h.join("; "));
    EXPECT_TRUE(h.contains(QStringLiteral("13/9/Bank=Altbank"))) << qPrintable(h.join("; "));
}

// A card's number lies in the account's bank field: neither a change nor the deletion of the
// card puts it, sealed or plain, into the history; its other fields are kept.
TEST_F(AdressProtokollImProgrammTest, CardDataNeverEntersTheHistory) {
    // "KK" makes this account a card; its Bank field now holds a card number instead of a bank's
    // name.
    add(*dm->TBankverbindungen, {{"ID", 10},
                                 {"AdresseID", kProtokollAdresse},
                                 {"BankArtIDa", QStringLiteral("KK")},
                                 {"Bank", QStringLiteral("4111111111111111")},
                                 {"KontoNr", QStringLiteral("12/30")}});
    change(*dm->TBankverbindungen, 10, "Bank", QStringLiteral("5500000000000004"));
    change(*dm->TBankverbindungen, 10, "KontoNr", QStringLiteral("01/31"));
    // deleteRecord() acts on the current record, so the card is selected again and the test stops
    // if it is gone.
    ASSERT_TRUE(dm->TBankverbindungen->locate(QStringLiteral("ID"), {10}));
    dm->TBankverbindungen->deleteRecord();
    const QStringList h = history();
    // Shows that the history was being written for this very record; with an empty history the
    // checks in the loop would pass without testing anything.
    EXPECT_TRUE(h.contains(QStringLiteral("13/10/KontoNr=12/30"))) << qPrintable(h.join("; "));
    for (const QString& entry : h) {
        // The card is the only account this test stores, so no entry for the Bank field may appear
        // at all.
        EXPECT_FALSE(entry.contains(QStringLiteral("/Bank="))) << qPrintable(entry);
        EXPECT_FALSE(entry.contains(QStringLiteral("vx1:"))) << qPrintable(entry);
        // Searches the whole entry, so the digits would also be found if they had been stored
        // under another field's name.
        EXPECT_FALSE(entry.contains(QStringLiteral("4111"))) << qPrintable(entry);
    }
}

}  // namespace
