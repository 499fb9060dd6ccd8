/*
 * Drives the field protocol through real tables in a temporary folder: the tests insert, edit and
 * delete records, then read the history rows back from ExtraFelder. The fixture installs the
 * protocol on the salutation table as kind 51, so a plain post or deleteRecord passes through the
 * gathering, the transaction and the writing. Tests for other kinds install it on a further table
 * with the same FieldProtocol, or call its functions directly. Expected row orders rely on the
 * primary order of ExtraFelder, which begins with ChangeCount.
 */
#include "core/protocol/FieldProtocol.h"
#include "core/protocol/ProtocolSave.h"
#include "core/schema/Catalogue.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vx::core;
using vx::db::Database;
using vx::db::Table;

namespace {

// The columns of one history row that the tests look at. rows() fills it by position, so a changed
// member order needs the same change there.
struct ProtocolRow {
    int changeCount;
    int mandant;
    int kind;
    int linkId;
    QString linkIda;
    int barcode;
    QString ida;
    QString inhalt;
};

// A program folder with the tables the protocol touches, the protocol switch on and a
// salutation table whose saves are recorded as kind 51.
class ProtocolTest : public ::testing::Test {
protected:
    // The tables are created before they are opened, and the protocol is installed once both
    // cursors exist. User 3 and client 1 turn up again in the expected rows.
    ProtocolTest() : db(dir.path()) {
        InitSettingDefaults();
        ini = std::make_unique<TDatenModulIni>();
        ini->System.Protokoll = true;
        for (const char* name : {"ExtraFelder", "Anreden", "Waehrungen", "Benutzer"}) {
            const auto* e = schema::Catalogue::instance().byTable(QString::fromLatin1(name));
            db.createTable(dir.path(), e->definition(0));
        }
        extra = open("ExtraFelder", "TExtraFelderLink");
        anreden = open("Anreden", "TAnreden");
        // The name TReport makes ProtokollChanging open this cursor on the edited table itself and
        // close it after each comparison.
        anredenCmp = open("Anreden", "TReport");
        protocol = std::make_unique<FieldProtocol>(*extra);
        save = installFieldProtocol(*anreden, 51, *anredenCmp, *protocol);
        toolsGlobals().CurrentUserID = 3;
        toolsGlobals().CurrentMandantID = 1;
    }
    // The globals outlive the fixture, so they are put back to 0 for the tests that follow.
    ~ProtocolTest() override {
        toolsGlobals().CurrentUserID = 0;
        toolsGlobals().CurrentMandantID = 0;
    }

    std::unique_ptr<Table> open(const char* name, const char* object) {
        auto t = std::make_unique<Table>(db, QString::fromLatin1(object));
        t->setFolder(dir.path());
        t->setTableName(QString::fromLatin1(name));
        t->open();
        return t;
    }

    // Without brief the field is left unset, so an edit finds an empty stored value and a deletion
    // writes no entry for it.
    void addAnrede(const QString& ida, const QString& anrede, const QString& brief = {}) {
        anreden->append();
        anreden->fieldByName("IDa").setValue(ida);
        anreden->fieldByName("Anrede").setValue(anrede);
        if (!brief.isEmpty())
            anreden->fieldByName("Briefanrede").setValue(brief);
        anreden->post();
    }

    void editAnrede(const QString& ida, const char* field, const QVariant& value) {
        ASSERT_TRUE(anreden->locate("IDa", {ida}));
        anreden->edit();
        anreden->fieldByName(QString::fromLatin1(field)).setValue(value);
        anreden->post();
    }

    // Reads through a cursor of its own with no index set: the rows come in primary order, and the
    // position and index of extra are not disturbed.
    std::vector<ProtocolRow> rows() {
        std::vector<ProtocolRow> out;
        Table t(db);
        t.setFolder(dir.path());
        t.setTableName("ExtraFelder");
        t.open();
        for (t.first(); !t.eof(); t.next())
            out.push_back(
                {t.fieldByName("ChangeCount").asInteger(), t.fieldByName("MandantID").asInteger(),
                 t.fieldByName("LinkTable").asInteger(), t.fieldByName("LinkID").asInteger(),
                 t.fieldByName("LinkIDa").asString(), t.fieldByName("LinkBarcode").asInteger(),
                 t.fieldByName("IDa").asString(), t.fieldByName("Inhalt").asString()});
        return out;
    }

    // Members are destroyed from the bottom up, so the order matters: the protocol goes before the
    // extra table it refers to, the tables before db, and db before its folder.
    vx::test::TempProgramFolder dir;
    vx::test::ScriptedDialogs dialogs;
    Database db;
    std::unique_ptr<TDatenModulIni> ini;
    std::unique_ptr<Table> extra, anreden, anredenCmp;
    std::unique_ptr<FieldProtocol> protocol;
    std::shared_ptr<ProtocolSave> save;
};

TEST_F(ProtocolTest, SwitchOffRecordsNothing) {
    // The switch is read at each save, so turning it off works although the protocol is already
    // installed.
    ini->System.Protokoll = false;
    addAnrede("H", "Herr");
    editAnrede("H", "Anrede", "Herrn");
    anreden->deleteRecord();
    EXPECT_TRUE(rows().empty());
}

TEST_F(ProtocolTest, NewRecordsGiveNoEntryAndEachEditOneEntryPerChangedField) {
    addAnrede("H", "Herr", "Sehr geehrter Herr");
    EXPECT_TRUE(rows().empty());

    // The first edit stores Herr with count 1, the second stores Herrn with count 2; the current
    // value Hr. appears in no row.
    editAnrede("H", "Anrede", "Herrn");
    editAnrede("H", "Anrede", "Hr.");
    // The save stamps the audit fields; they give no entry.
    ASSERT_TRUE(anreden->locate("IDa", {"H"}));
    anreden->edit();
    anreden->fieldByName("Briefanrede").setValue("Lieber Herr");
    anreden->fieldByName("GeaendertBenutzerID").setValue(9);
    anreden->post();

    const std::vector<ProtocolRow> r = rows();
    ASSERT_EQ(r.size(), 3u);
    // Primary order: ChangeCount first.
    EXPECT_EQ(r[0].ida, "Anrede");
    EXPECT_EQ(r[0].inhalt, "Herr");
    EXPECT_EQ(r[0].changeCount, 1);
    EXPECT_EQ(r[1].ida, "Briefanrede");
    EXPECT_EQ(r[1].inhalt, "Sehr geehrter Herr");
    EXPECT_EQ(r[1].changeCount, 1);
    EXPECT_EQ(r[2].ida, "Anrede");
    EXPECT_EQ(r[2].inhalt, "Herrn");
    EXPECT_EQ(r[2].changeCount, 2);
    for (const ProtocolRow& row : r) {
        EXPECT_EQ(row.kind, 51);
        EXPECT_EQ(row.mandant, 1);
        EXPECT_EQ(row.linkIda, "H");
        EXPECT_EQ(row.linkId, -1);
    }
    Table t(db);
    t.setFolder(dir.path());
    t.setTableName("ExtraFelder");
    t.open();
    t.first();
    EXPECT_EQ(t.fieldByName("ErfasstBenutzerID").asInteger(), 3);
    EXPECT_TRUE(t.fieldByName("ErfasstDatum").asDateTime().isValid());
}

TEST_F(ProtocolTest, EmptyAndFilledValues) {
    struct Case {
        const char* name;
        QVariant before, after;
        bool entry;
        QString inhalt;
    };
    // Each case gets a record of its own. Going from empty to Frau does give an entry, whose text
    // is empty because the old value was.
    const Case cases[] = {
        {"empty to value", QVariant(), "Frau", true, ""},
        {"value to empty", "Frau", QVariant(), true, "Frau"},
        {"unchanged", "Frau", "Frau", false, ""},
        {"empty stays empty", QVariant(), QVariant(), false, ""},
        {"case counts", "frau", "Frau", true, "frau"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString ida = QString::number(++n);
        addAnrede(ida, "x");
        ASSERT_TRUE(anreden->locate("IDa", {ida}));
        anreden->edit();
        anreden->fieldByName("Briefanrede").setValue(c.before);
        anreden->post();
        // Counted after setting the start value, since that edit can add an entry itself: in the
        // second case the step from empty to Frau is already recorded, and only the one from Frau
        // to empty is to be measured.
        const size_t before = rows().size();
        editAnrede(ida, "Briefanrede", c.after);
        const std::vector<ProtocolRow> r = rows();
        std::vector<ProtocolRow> mine;
        for (const ProtocolRow& row : r)
            if (row.linkIda == ida && row.ida == "Briefanrede")
                mine.push_back(row);
        ASSERT_EQ(r.size() - before, c.entry ? 1u : 0u);
        if (c.entry) {
            // The newest entry has the highest ChangeCount and so stands last among this record's
            // rows.
            EXPECT_EQ(mine.back().inhalt, c.inhalt);
        }
    }
}

TEST_F(ProtocolTest, AFailedSaveLeavesNoEntries) {
    addAnrede("A", "Alpha");
    addAnrede("B", "Beta");
    ASSERT_TRUE(anreden->locate("IDa", {"A"}));
    anreden->edit();
    anreden->fieldByName("Anrede").setValue("Anders");
    // The new key is already taken by B, so the post throws, and neither the gathered entry nor
    // the open transaction may remain.
    anreden->fieldByName("IDa").setValue("B");
    EXPECT_THROW(anreden->post(), vx::db::DbError);
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(save->armed());
    // A later save of another table is not caught in the failed one's transaction.
    anreden->cancel();
    editAnrede("B", "Anrede", "Bravo");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].inhalt, "Beta");
    // An open transaction here would mean that a before event was not matched by an after or error
    // event.
    EXPECT_FALSE(db.inTransaction());
}

// Four deletions in three groups of client and kind: H and F share one group and get 2000000000
// and 1999999999, while D of client 2 and EUR of kind 53 each start again at 2000000000.
TEST_F(ProtocolTest, DeletionsAreNumberedPerClientAndKind) {
    addAnrede("H", "Herr", "Sehr geehrter Herr");
    addAnrede("F", "Frau");
    ASSERT_TRUE(anreden->locate("IDa", {"H"}));
    anreden->deleteRecord();
    ASSERT_TRUE(anreden->locate("IDa", {"F"}));
    anreden->deleteRecord();

    // Another client starts its own numbers; so does another kind.
    toolsGlobals().CurrentMandantID = 2;
    addAnrede("D", "Damen");
    ASSERT_TRUE(anreden->locate("IDa", {"D"}));
    anreden->deleteRecord();
    auto waehrungen = open("Waehrungen", "TWaehrungen");
    auto waehrungenCmp = open("Waehrungen", "TReport");
    // A second table uses the same protocol object and so the same ExtraFelder cursor; the kind
    // keeps the numbers apart.
    auto w = installFieldProtocol(*waehrungen, 53, *waehrungenCmp, *protocol);
    waehrungen->append();
    waehrungen->fieldByName("IDa").setValue("EUR");
    waehrungen->fieldByName("Bezeichnung").setValue("Euro");
    waehrungen->post();
    waehrungen->deleteRecord();

    std::vector<ProtocolRow> headers, fields;
    for (const ProtocolRow& r : rows())
        (r.ida == "Delete" ? headers : fields).push_back(r);
    ASSERT_EQ(headers.size(), 4u);
    struct Want {
        int mandant, kind, barcode;
        QString inhalt;
    };
    // Primary order: client, kind, then the newest deletion (lowest number) first.
    const Want want[] = {{1, 51, 1999999999, "F - Frau"},
                         {1, 51, 2000000000, "H - Herr"},
                         {2, 51, 2000000000, "D - Damen"},
                         {2, 53, 2000000000, "EUR - Euro"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(headers[i].changeCount, 1);
        EXPECT_EQ(headers[i].mandant, want[i].mandant);
        EXPECT_EQ(headers[i].kind, want[i].kind);
        EXPECT_EQ(headers[i].linkId, -10000);
        EXPECT_EQ(headers[i].linkIda, ").(");
        EXPECT_EQ(headers[i].barcode, want[i].barcode);
        EXPECT_EQ(headers[i].inhalt, want[i].inhalt);
    }
    // Every non-empty field but the first keeps its last value under the record's own key.
    QStringList h;
    for (const ProtocolRow& r : fields)
        if (r.linkIda == "H")
            h << r.ida + "=" + r.inhalt;
    h.sort();
    EXPECT_EQ(h, QStringList({"Anrede=Herr", "Briefanrede=Sehr geehrter Herr"}));
}

// The postcode and town of an address are joined in a helper; its texts must still be there
// when the description is put together.
TEST_F(ProtocolTest, AnAddressDeletionIsDescribedWithPostcodeAndTown) {
    const auto* e = schema::Catalogue::instance().byTable(QStringLiteral("Adressen"));
    db.createTable(dir.path(), e->definition(0));
    auto adressen = open("Adressen", "TAdressen");
    adressen->append();
    adressen->fieldByName("ID").setValue(7);
    adressen->fieldByName("Name1").setValue("Muster");
    adressen->fieldByName("Plz").setValue(QString(40, QLatin1Char('1')));
    adressen->fieldByName("Ort").setValue("Berlin-Charlottenburg-Wilmersdorf");
    adressen->post();
    // The expectation uses the text the field gives back, as it may hold fewer than the 40
    // characters assigned.
    const QString plz = adressen->fieldByName("Plz").asString();
    // 49 is described like 10, since it is stored under that kind.
    for (int kind : {10, 49})
        EXPECT_EQ(FieldProtocol::deletionDescription(kind, *adressen),
                  "7 - Muster, " + plz + " Berlin-Charlottenburg-Wilmersdorf")
            << kind;
}

TEST_F(ProtocolTest, AFieldKeepsAtMost32767Entries) {
    addAnrede("H", "Herr", "Sehr geehrter Herr");
    // Plants a row under the full key that nextChangeCount searches for, link defaults included,
    // so the next count for Anrede would be 32768.
    extra->append();
    for (auto [f, v] :
         std::initializer_list<std::pair<const char*, QVariant>>{{"ChangeCount", 32767},
                                                                 {"MandantID", 1},
                                                                 {"LinkTable", 51},
                                                                 {"LinkID", -1},
                                                                 {"LinkIDa", "H"},
                                                                 {"LinkGruppeID", -1},
                                                                 {"LinkBarcode", -1},
                                                                 {"IDa", "Anrede"}})
        extra->fieldByName(f).setValue(v);
    extra->post();

    ASSERT_TRUE(anreden->locate("IDa", {"H"}));
    anreden->edit();
    anreden->fieldByName("Anrede").setValue("Herrn");
    anreden->fieldByName("Briefanrede").setValue("Lieber Herr");
    anreden->post();
    const std::vector<ProtocolRow> r = rows();
    // The planted row and the new one for Briefanrede, which has count 1 and so sorts first; the
    // change of Anrede is left out, though the save itself succeeds.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].ida, "Briefanrede");
    EXPECT_EQ(r[1].changeCount, 32767);
}

TEST_F(ProtocolTest, PasswordsMemosAndUnknownKindsAreNeverRecorded) {
    auto benutzer = open("Benutzer", "TBenutzer");
    // This name is not TReport, so ProtokollChanging uses the cursor as it is and leaves it open.
    auto link = open("Benutzer", "TBenutzerLink");
    auto keep = installFieldProtocol(*benutzer, 1, *link, *protocol);
    benutzer->append();
    benutzer->fieldByName("ID").setValue(5);
    benutzer->fieldByName("Name").setValue("Muster, Max");
    benutzer->fieldByName("Passwort").setValue("alt-verwuerfelt");
    benutzer->fieldByName("PasswortHash").setValue("$argon2id$alt");
    benutzer->post();

    // Four fields change, but the two password fields and the memo Notizen are held back by
    // keepsHistory, which leaves Name.
    benutzer->edit();
    benutzer->fieldByName("Passwort").clear();
    benutzer->fieldByName("PasswortHash").setValue("$argon2id$neu");
    benutzer->fieldByName("Notizen").setValue("Notiz");
    benutzer->fieldByName("Name").setValue("Muster, Moritz");
    benutzer->post();

    const std::vector<ProtocolRow> r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].ida, "Name");
    EXPECT_EQ(r[0].kind, 1);
    // Employees are global: kind 1 is filed under client 0 although client 1 is active, with the
    // link number 5 and the default link text X.
    EXPECT_EQ(r[0].mandant, 0);
    EXPECT_EQ(r[0].linkId, 5);
    EXPECT_EQ(r[0].linkIda, "X");

    // A kind without history records nothing and says nothing.
    ASSERT_TRUE(link->locate("ID", {5}));
    // 999 is not in the table of kinds, so the call returns nullopt before it looks for the row.
    EXPECT_FALSE(protocol->ProtokollChanging(999, *benutzer, *link, false).has_value());
    EXPECT_EQ(storedProtocolKind(49), 10);
    EXPECT_EQ(storedProtocolKind(200), 11);
    EXPECT_EQ(storedProtocolKind(20), 20);
}

}  // namespace
