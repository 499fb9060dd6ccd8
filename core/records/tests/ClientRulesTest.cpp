/*
 * Runs the rules that ClientRules attaches to the client table and its bank accounts through
 * ordinary appends, edits, posts and deletes, then checks what was stored, shown or refused. The
 * link-check hook answers from `linked` and notes its calls in `linkChecks`, so a test decides
 * which deletes are blocked. An expected message is queued in `dialogs` before the action that
 * triggers it. A refused save throws vx::db::Aborted and leaves the record open, so tests cancel
 * or correct it before going on. The active client in dm->Mandant.ID is separate from the client
 * table's cursor.
 */
#include "core/datamodule/ClientRules.h"

#include "RecordsFixture.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"

#include <QDir>

using namespace vx::core;
using vx::db::Table;
using vx::ui::MessageKind;

namespace {

class ClientRulesTest : public vx::test::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        // The hooks are filled before the rules are built, because the constructor takes them.
        // Returning true refuses the delete; kind 2 with client 2 is noted as "2:2".
        hooks.checkLinks = [this](int kind, int id) {
            linkChecks << QString("%1:%2").arg(kind).arg(id);
            return linked.contains(id);
        };
        hooks.showBarcodeSettings = [this] { ++barcodePage; };
        rules = std::make_unique<ClientRules>(*dm, hooks);
        rules->install();
        dm->Mandant.ID = 1;
    }
    void TearDown() override {
        // The rules were built on *dm, so they go before the base fixture cleans up.
        rules.reset();
        RecordsFixture::TearDown();
    }
    Table& m() { return *dm->TMandanten; }
    // A failed ASSERT_TRUE returns from this helper only, not from the calling test, and it needs
    // the void return type.
    void editClient(int id) {
        ASSERT_TRUE(m().locate("ID", {id}));
        m().edit();
    }
    // The client number is not written to the record: append takes it from the active client. That
    // is why Mandant.ID is switched first and then put back to 1, the value from SetUp.
    void addBank(int client, int id) {
        dm->Mandant.ID = client;
        dm->TMandantBanken->append();
        dm->TMandantBanken->fieldByName("ID").setValue(id);
        dm->TMandantBanken->post();
        dm->Mandant.ID = 1;
    }
    // Counts through its own Table, so the range and cursor of dm->TMandantBanken stay untouched.
    // The range gives only the leading key field, so {2} to {2} covers all accounts of client 2.
    int banksOf(int client) {
        Table t(*dm->database());
        t.setTableName("MandantBanken");
        t.open();
        t.setRange({client}, {client});
        return int(t.recordCount());
    }

    ClientRuleHooks hooks;
    std::unique_ptr<ClientRules> rules;
    QStringList linkChecks;
    // Holds bare ids without their kind: an entry 1 blocks client 1 as well as bank account 1.
    QList<int> linked;
    int barcodePage = 0;
};

TEST_F(ClientRulesTest, ANewClientGetsTheDefaultsAndItsTablesAfterTheFirstSave) {
    // Pins today's date, which a new record receives as ErfasstDatum.
    vx::core::FixedClock clock(QDate(2024, 2, 3));
    m().append();
    EXPECT_TRUE(dm->NeuerMandant);
    EXPECT_EQ(m().fieldByName("NachKommaPreis").asInteger(), 2);
    EXPECT_EQ(m().fieldByName("WirtschaftsJahrMonat").asInteger(), 1);
    EXPECT_TRUE(m().fieldByName("EigeneDatenbank").asBoolean());
    EXPECT_FALSE(m().fieldByName("EigeneArtikel").asBoolean());
    EXPECT_EQ(m().fieldByName("ObjektText").asString(), "wie vor, jedoch ...");
    EXPECT_EQ(m().fieldByName("TextVorAnsprechpartner").asString(), "z.Hd.");
    EXPECT_EQ(m().fieldByName("ErfasstBenutzerID").asInteger(), 1);
    EXPECT_EQ(m().fieldByName("ErfasstDatum").asDate(), QDate(2024, 2, 3));
    m().fieldByName("ID").setValue(4);
    m().fieldByName("Bezeichnung").setValue("Zweigstelle");
    m().fieldByName("EigeneDatenbank").setValue(false);
    m().fieldByName("DatenVerzeichnis").setValue("Zweig");
    m().post();
    EXPECT_FALSE(dm->NeuerMandant);
    // This field is not set by the test. It is joined from number and name while saving: 4 and
    // "Zweigstelle" give "4 - Zweigstelle".
    EXPECT_EQ(m().fieldByName("BezeichnungGrid").asString(), "4 - Zweigstelle");
    // A relative folder is taken from the program folder, and the client number is added below it:
    // "Zweig" and 4 lead to Zweig/4.
    const QString folder = QDir(program.path()).filePath("Zweig/4");
    EXPECT_TRUE(dm->database()->tableExists(folder, "Belege"));
    // The active client stays where it was.
    EXPECT_EQ(dm->Mandant.ID, 1);

    // The flag must also fall when the insert is given up, not just after a save; otherwise the
    // next client edited would still count as new.
    m().append();
    m().cancel();
    EXPECT_FALSE(dm->NeuerMandant);
}

TEST_F(ClientRulesTest, OutOfRangeSettingsAreCorrectedAndTheSaveGoesOn) {
    // A decimal count outside its range falls back to 2, not to the nearest limit: 5 for
    // NachKommaPreis is stored as 2 although 4 is allowed. A bad month has no fallback and is
    // stored as null.
    struct Case {
        const char* field;
        int value;
        const char* message;  // nullptr: accepted
        QVariant stored;
    };
    const Case cases[] = {
        {"NachKommaPreis", 1,
         "Zulässige Werte für die Nachkommastellen von Einzelpreisen sind 2 bis 4!", 2},
        {"NachKommaPreis", 4, nullptr, 4},
        {"NachKommaPreis", 5,
         "Zulässige Werte für die Nachkommastellen von Einzelpreisen sind 2 bis 4!", 2},
        {"NachKommaMenge", 0, nullptr, 0},
        {"NachKommaMenge", 6,
         "Zulässige Werte für die Nachkommastellen von Mengenangaben sind 0 bis 5!", 2},
        {"NachKommaRabatt", -1,
         "Zulässige Werte für die Nachkommastellen von Rabatten sind 0 bis 5!", 2},
        {"WirtschaftsJahrMonat", 12, nullptr, 12},
        {"WirtschaftsJahrMonat", 13, "Ungültiger Monat für Beginn des Wirtschaftsjahres!",
         QVariant()},
        {"WirtschaftsJahrMonat", 0, "Ungültiger Monat für Beginn des Wirtschaftsjahres!",
         QVariant()},
    };
    // The cases edit the same client in turn, so their order matters: 4 is stored before 5 is
    // tried, and the 2 that follows shows that a bad value is replaced rather than the old one
    // kept.
    for (const Case& c : cases) {
        editClient(1);
        m().fieldByName(c.field).setValue(c.value);
        if (c.message)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        m().post();
        EXPECT_EQ(m().fieldByName(c.field).value(), c.stored) << c.field << " " << c.value;
    }
    editClient(1);
    // Amounts are rounded to two decimals while saving: 12.3456 becomes 12.35.
    m().fieldByName("MindAbbuchung").setValue(12.3456);
    m().post();
    EXPECT_DOUBLE_EQ(m().fieldByName("MindAbbuchung").asFloat(), 12.35);
    EXPECT_EQ(m().fieldByName("GeaendertBenutzerID").asInteger(), 1);
}

TEST_F(ClientRulesTest, ABarcodeCharacterEqualToTheTerminatorStopsTheSave) {
    editClient(1);
    // The terminator is not set here, so the test relies on "}" being the one in effect.
    m().fieldByName("BarcodeChar").setValue("}");
    dialogs.expect(MessageKind::Error,
                   "Das Barcode-Kennungszeichen darf nicht dem Barcode-Terminator entsprechen!");
    EXPECT_THROW(m().post(), vx::db::Aborted);
    // The record stays in Edit, so the character can be corrected and posted again without another
    // edit().
    EXPECT_EQ(m().state(), vx::db::State::Edit);
    EXPECT_EQ(barcodePage, 1);
    m().fieldByName("BarcodeChar").setValue("#");
    m().post();
}

TEST_F(ClientRulesTest, TwoFirmsInOneDatabaseAreRefused) {
    // The first three folders all mean client 1's folder: unset, relative, and absolute with a
    // trailing slash. They must therefore be resolved before they are compared. The second case
    // shows that it is enough for one of the two clients to have its own database.
    struct Case {
        QVariant folder;
        bool ownDatabase;
        bool refused;
    };
    // Client 1 keeps its own database in the program folder's "Daten".
    const Case cases[] = {
        {QVariant(), true, true},
        {QString("Daten"), false, true},
        {QDir(program.path()).filePath("Daten/"), true, true},
        {QString("Firma2"), true, false},
    };
    int id = 10;
    for (const Case& c : cases) {
        m().append();
        // Numbers run from 11 upwards and are never reused, so a refusal cannot come from a
        // duplicate number.
        m().fieldByName("ID").setValue(++id);
        m().fieldByName("DatenVerzeichnis").setValue(c.folder);
        m().fieldByName("EigeneDatenbank").setValue(c.ownDatabase);
        if (c.refused) {
            dialogs.expect(MessageKind::Error,
                           "Das Datenverzeichnis wird bereits von Mandant 1 verwendet!\nZwei "
                           "Firmen können nicht in einer Datenbank geführt werden.");
            EXPECT_THROW(m().post(), vx::db::Aborted) << c.folder.toString().toStdString();
            // The refused insert is still pending and must be dropped before the next append.
            m().cancel();
        } else {
            m().post();
        }
    }
    // Client 1 and the one with "Firma2".
    EXPECT_EQ(m().recordCount(), 2);
}

TEST_F(ClientRulesTest, AClientWithoutAValidNumberIsNotStored) {
    // A missing number has its own message; 0 and 10000 lie just outside the permitted 1 to 9999.
    struct Case {
        QVariant id;
        const char* message;
    };
    const Case cases[] = {
        {QVariant(), "Geben Sie eine Nummer ein!"},
        {0, "Zulässige Werte für die Mandantennummer sind 1 bis 9999!"},
        {-2, "Zulässige Werte für die Mandantennummer sind 1 bis 9999!"},
        {10000, "Zulässige Werte für die Mandantennummer sind 1 bis 9999!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toString().toStdString());
        m().append();
        m().fieldByName("ID").setValue(c.id);
        m().fieldByName("Bezeichnung").setValue("Muster GmbH");
        m().fieldByName("EigeneDatenbank").setValue(false);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        EXPECT_THROW(m().post(), vx::db::Aborted);
        EXPECT_EQ(m().state(), vx::db::State::Insert);
        m().cancel();
    }
    EXPECT_EQ(m().recordCount(), 1);
}

TEST_F(ClientRulesTest, SharedMasterDataClientsMayShareTheirFolder) {
    // Client 1 has to give up its own database first, since that alone would block a second client
    // in the same folder.
    editClient(1);
    m().fieldByName("EigeneDatenbank").setValue(false);
    m().post();
    m().append();
    m().fieldByName("ID").setValue(2);
    m().fieldByName("EigeneDatenbank").setValue(false);
    m().post();
    EXPECT_EQ(m().recordCount(), 2);
}

TEST_F(ClientRulesTest, OnlyAnAdministratorChangesFoldersOrDeletes) {
    addClient(2, QString("Zwei"));
    // User 5 acts without administrator rights from here on. The check looks at which fields
    // changed, so saving a new Name1 still passes.
    vx::core::toolsGlobals().CurrentUserID = 5;
    editClient(2);
    m().fieldByName("Name1").setValue("Neuer Name");
    m().post();  // other fields are free
    editClient(2);
    m().fieldByName("DatenVerzeichnis").setValue("Anders");
    dialogs.expect(MessageKind::Error,
                   "Nur ein Administrator darf die Verzeichnisse eines Mandanten ändern!");
    EXPECT_THROW(m().post(), vx::db::Aborted);
    // The refused folder is still in the open record; without cancel the delete would not start
    // from a stored one.
    m().cancel();
    dialogs.expect(MessageKind::Error, "Nur ein Administrator darf Mandanten löschen!");
    EXPECT_THROW(m().deleteRecord(), vx::db::Aborted);

    // The same folder change passes once the current user is an employee added with the
    // administrator flag.
    addEmployee(6, "Chef, Clara", true);
    vx::core::toolsGlobals().CurrentUserID = 6;
    editClient(2);
    m().fieldByName("DatenVerzeichnis").setValue("Anders");
    m().post();
    EXPECT_EQ(m().fieldByName("DatenVerzeichnis").asString(), "Anders");
}

TEST_F(ClientRulesTest, DeletingAClientTakesItsBankAccountsButNeverTheLastClient) {
    // A booking-lock record does not count as a client.
    addClient(-1);
    dialogs.expect(MessageKind::Error, "Sie können den letzten Mandanten nicht löschen!");
    // Opening and cancelling the edit only serves to put the cursor on client 1.
    editClient(1);
    m().cancel();
    EXPECT_THROW(m().deleteRecord(), vx::db::Aborted);

    addClient(2, QString("Zwei"));
    // Account numbers repeat between clients: number 1 exists for both, so a cascade that went by
    // number alone would take client 1's account too.
    addBank(1, 1);
    addBank(2, 1);
    addBank(2, 2);
    linked = {2};
    ASSERT_TRUE(m().locate("ID", {2}));
    EXPECT_THROW(m().deleteRecord(), vx::db::Aborted);  // the archive has told why
    // A refused delete must leave the accounts in place as well, not just the client.
    EXPECT_EQ(banksOf(2), 2);

    linked.clear();
    ASSERT_TRUE(m().locate("ID", {2}));
    m().deleteRecord();
    EXPECT_EQ(banksOf(2), 0);
    EXPECT_EQ(banksOf(1), 1);
    EXPECT_FALSE(m().locate("ID", {2}));
    EXPECT_TRUE(linkChecks.contains("2:2"));
    // Bank accounts ask the archive too (kind 3).
    linked = {1};
    // The key is client number, then account number.
    ASSERT_TRUE(dm->TMandantBanken->findKey({1, 1}));
    EXPECT_THROW(dm->TMandantBanken->deleteRecord(), vx::db::Aborted);
    EXPECT_TRUE(linkChecks.contains("3:1"));
}

TEST_F(ClientRulesTest, BankAccountsBelongToTheActiveClientAndEditsAreStamped) {
    dm->Mandant.ID = 1;
    dm->TMandantBanken->append();
    EXPECT_EQ(dm->TMandantBanken->fieldByName("MandantID").asInteger(), 1);
    dm->TMandantBanken->fieldByName("ID").setValue(1);
    dm->TMandantBanken->post();
    // A first save records no change; GeaendertBenutzerID is filled only by the later edit.
    EXPECT_TRUE(dm->TMandantBanken->fieldByName("GeaendertBenutzerID").isNull());
    vx::core::toolsGlobals().CurrentUserID = 5;
    dm->TMandantBanken->edit();
    dm->TMandantBanken->fieldByName("Bank").setValue("Sparkasse");
    dm->TMandantBanken->post();
    EXPECT_EQ(dm->TMandantBanken->fieldByName("GeaendertBenutzerID").asInteger(), 5);
}

TEST_F(ClientRulesTest, TheActiveClientIsFoundOrReported) {
    // The log is read back from the file of the month: no month may begin meanwhile.
    vx::core::FixedClock clock(QDate(2024, 2, 3));
    addClient(2, QString("Zwei"));
    dm->Mandant.ID = 2;
    // Success means that the client table's cursor now stands on the active client.
    EXPECT_TRUE(SetLastMandant(*dm, false));
    EXPECT_EQ(m().fieldByName("ID").asInteger(), 2);
    dm->Mandant.ID = 9;
    EXPECT_FALSE(SetLastMandant(*dm, true));  // logged only
    // Queued only after the silent call, so the message belongs to the call with false.
    dialogs.expect(MessageKind::Error, "Mandant 9 nicht gefunden!");
    EXPECT_FALSE(SetLastMandant(*dm, false));
    // The file name is derived from the pinned date, the same one under which the messages were
    // logged.
    QFile log(QDir(program.path()).filePath(vx::core::errorLogFileName(vx::core::Clock::today())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Mandant 9 nicht gefunden!"));
}

TEST_F(ClientRulesTest, MainClientGuards) {
    dm->Mandant.ID = 1;
    EXPECT_TRUE(CheckHauptmandantAdressen(*dm, 1));
    editClient(1);
    // With its own database client 1 passed the check. Without it, and with the address data
    // belonging to client 3, it is refused.
    m().fieldByName("EigeneDatenbank").setValue(false);
    m().post();
    dialogs.expect(MessageKind::Error,
                   "Diese Funktion kann nur bei einem Hauptmandanten "
                   "durchgeführt werden!\nSie arbeiten mit dem Adressstamm "
                   "von Mandant 3.");
    EXPECT_FALSE(CheckHauptmandantAdressen(*dm, 3));
    // This variant needs no data module: the caller passes the verdict, and the number is only
    // used in the message.
    EXPECT_TRUE(CheckHauptmandant(true, 1));
    dialogs.expect(MessageKind::Error,
                   "Diese Funktion kann nur bei einem Hauptmandanten "
                   "durchgeführt werden!\nSie arbeiten mit dem Artikelstamm "
                   "von Mandant 3.");
    EXPECT_FALSE(CheckHauptmandant(false, 3));
}

}  // namespace
