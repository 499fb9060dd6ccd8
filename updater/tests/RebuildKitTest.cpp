// The pieces every step rebuilds with: the copy by name, moving a table between stores, adding
// an index once, and where a client's tables lie.
#include "updater/TableBuilders.h"
#include "updater/TableRebuild.h"
#include "updater/UpdaterClients.h"
#include "updater/UpdaterSql.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "testsupport/TempProgramFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <QDir>

namespace vx::updater::test {
namespace {

using db::FieldType;
using vx::test::TempProgramFolder;

db::IndexDef index(const char* name, QStringList fields) {
    db::IndexDef ix;
    ix.name = name;
    ix.fields = std::move(fields);
    return ix;
}

// Together with newProbe this covers one change per field: Name shrinks from 30 to 25, Alt
// disappears, Neu arrives, Zahl narrows from Integer to Smallint, and wert changes just its case.
db::TableDef oldProbe() {
    db::TableDef d;
    d.name = "Probe";
    d.fields = {{"ID", FieldType::AutoInc},
                {"Name", FieldType::String, 30},
                {"Alt", FieldType::String, 10},
                {"Zahl", FieldType::Integer},
                {"wert", FieldType::Float}};
    d.primaryKey = {"ID"};
    d.indexes = {index("NameIdx", {"Name"})};
    return d;
}

db::TableDef newProbe() {
    db::TableDef d;
    d.name = "Probe";
    // Zahl has to stay the fourth field, because a test below changes its type through fields[3].
    d.fields = {{"ID", FieldType::AutoInc},
                {"Name", FieldType::String, 25},
                {"Neu", FieldType::String, 10},
                {"Zahl", FieldType::Smallint},
                {"Wert", FieldType::Float}};
    d.primaryKey = {"ID"};
    d.indexes = {index("NameIdx", {"Name"}), index("ZahlIdx", {"Zahl", "Name"})};
    return d;
}

class RebuildKit : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<db::Database>(folder.path());
        store = db->storeOf(folder.path());
        db->createTable(folder.path(), oldProbe());
        const UpdaterSql sql(db->handle());
        // For id 5 the name is "Name 5 " plus 22 x, 29 characters: it fits the old 30 but not the
        // new 25. Zahl is 500 and wert 5.5 in that row.
        for (int id = 1; id <= 9; ++id) {
            const QString name = QString("Name %1 ").arg(id) + QString(22, 'x');
            sql.exec("INSERT INTO Probe (ID, Name, Alt, Zahl, wert) VALUES (?, ?, 'weg', ?, ?)",
                     {id, name, id * 100, id + 0.5});
        }
        // Leaves rows 1, 2 and 5 while the counter stands at 9. A copy that lost the counter would
        // number the next row 6 instead of 10.
        sql.exec("DELETE FROM Probe WHERE ID IN (3, 4, 6, 7, 8, 9)");
    }
    std::vector<std::vector<QVariant>> rows(const QString& q) {
        return UpdaterSql(db->handle()).rows(q);
    }

    TempProgramFolder folder;
    // Declared after `folder` and so destroyed before it; the database object is gone when the
    // folder's destructor runs.
    std::unique_ptr<db::Database> db;
    QString store;
};

TEST_F(RebuildKit, CopyByNameKeepsKeysCutsTextsAndNeverReusesNumbers) {
    {
        // The caller owns the transaction around replaceTable: it commits here, and the failing
        // tests below roll back.
        db::Transaction t(*db);
        replaceTable(*db, folder.path(), "Probe", newProbe());
        t.commit();
    }
    const auto r = rows("SELECT ID, Name, Neu, Zahl, Wert FROM Probe ORDER BY ID");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][0].toInt(), 1);
    EXPECT_EQ(r[1][0].toInt(), 2);
    EXPECT_EQ(r[2][0].toInt(), 5);
    EXPECT_EQ(r[2][1].toString(), QString("Name 5 " + QString(22, 'x')).left(25));  // cut to 25
    EXPECT_TRUE(r[2][2].isNull());  // only new: empty
    EXPECT_EQ(r[2][3].toInt(), 500);
    EXPECT_DOUBLE_EQ(r[2][4].toDouble(), 5.5);  // "wert" and "Wert" are one field
    // The layout is the new one, indexes included, and no temporary table is left.
    const auto now = db->describe(folder.path(), "Probe");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->fieldIndex("Alt"), -1);
    EXPECT_EQ(now->fields.size(), newProbe().fields.size());
    ASSERT_EQ(now->indexes.size(), 2u);
    EXPECT_EQ(now->indexes[1].fields, QStringList({"Zahl", "Name"}));
    EXPECT_FALSE(db->tableExists(folder.path(), "ProbeNeu"));
    // A new row gets a number above the highest ever given (9), not above the highest kept.
    UpdaterSql(db->handle()).exec("INSERT INTO Probe (Name) VALUES ('neu')");
    EXPECT_EQ(rows("SELECT max(ID) FROM Probe")[0][0].toInt(), 10);
}

TEST_F(RebuildKit, AValueTooBigOrAKindThatCannotBeTakenFailsNamingTableAndFieldAndChangesNothing) {
    // 40000 fits the old Integer but not a Smallint, which ends at 32767. Rows 1 and 2 hold 100
    // and 200 and would pass, so it is this one value that fails.
    UpdaterSql(db->handle()).exec("UPDATE Probe SET Zahl = 40000 WHERE ID = 5");
    struct Case {
        const char* name;
        db::TableDef def;
        const char* says;
    };
    // Here the types themselves do not match. The table still holds the 40000, yet the message has
    // to speak of Integer and Date.
    db::TableDef textForNumber = newProbe();
    textForNumber.fields[3].type = FieldType::Date;
    const Case cases[] = {
        {"range", newProbe(), "Tabelle \"Probe\", Feld \"Zahl\": Der Wert 40000"},
        {"kind", textForNumber, "Tabelle \"Probe\", Feld \"Zahl\": Integer kann nicht in Date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction t(*db);
        try {
            replaceTable(*db, folder.path(), "Probe", c.def);
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().startsWith(c.says)) << qPrintable(e.message());
        }
        // Undoes the attempt and gives the next case the old table again. Three rows with Alt =
        // 'weg' prove it, as newProbe has no Alt.
        t.rollback();
        EXPECT_EQ(rows("SELECT count(*) FROM Probe WHERE Alt = 'weg'")[0][0].toInt(), 3);
        EXPECT_FALSE(db->tableExists(folder.path(), "ProbeNeu"));
    }
}

TEST_F(RebuildKit, AFullStoreMidCopyRollsBackToTheOldTable) {
    const UpdaterSql sql(db->handle());
    // Ids 10 to 1999 are 1990 rows, which with the fixture's 3 make the 1993 expected below.
    for (int id = 10; id < 2000; ++id)
        sql.exec("INSERT INTO Probe (ID, Name, Alt, Zahl) VALUES (?, ?, 'weg', 1)",
                 {id, QString("Name %1").arg(id)});
    const int pages = sql.value("PRAGMA main.page_count").toInt();
    // Four more pages are far too few for a second copy of about 2000 rows, so the store runs full
    // during the rebuild.
    sql.exec(QString("PRAGMA main.max_page_count = %1").arg(pages + 4));
    {
        db::Transaction t(*db);
        EXPECT_THROW(replaceTable(*db, folder.path(), "Probe", newProbe()), db::DbError);
        t.rollback();
    }
    // The limit holds for the connection and is not lifted by the rollback.
    sql.exec("PRAGMA main.max_page_count = 1073741823");
    EXPECT_EQ(rows("SELECT count(*) FROM Probe WHERE Alt = 'weg'")[0][0].toInt(), 1993);
    EXPECT_FALSE(db->tableExists(folder.path(), "ProbeNeu"));
    // Position 2 is where oldProbe has Alt; with the new layout this would be -1.
    EXPECT_EQ(db->describe(folder.path(), "Probe")->fieldIndex("Alt"), 2);
}

TEST_F(RebuildKit, AFailedDropOfTheOldTableIsReportedInTheStepsWordsAndChangesNothing) {
    // A reader still stepping on the connection keeps any table from being dropped.
    sqlite3_stmt* reader = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT ID FROM Probe", -1, &reader, nullptr),
              SQLITE_OK);
    // Preparing alone blocks nothing. Once a row has been returned the statement stays active, and
    // SQLite refuses to drop a table until it is reset or finalized.
    ASSERT_EQ(sqlite3_step(reader), SQLITE_ROW);
    {
        db::Transaction t(*db);
        try {
            replaceTable(*db, folder.path(), "Probe", newProbe(), {}, {},
                         {"Fehler beim Löschen der Probe-Altdateien", "Umbenennen"});
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), "Fehler beim Löschen der Probe-Altdateien");
        }
        t.rollback();
    }
    // Has to happen before the fixture ends, since sqlite3_close does not close a connection that
    // still has an open statement.
    sqlite3_finalize(reader);
    EXPECT_EQ(rows("SELECT count(*) FROM Probe WHERE Alt = 'weg'")[0][0].toInt(), 3);
    EXPECT_FALSE(db->tableExists(folder.path(), "ProbeNeu"));
}

TEST_F(RebuildKit, RowFunctionSetsValuesAndHiddenRowNumbersStay) {
    db::TableDef keyed;
    keyed.name = "Texte";
    keyed.fields = {{"IDa", FieldType::String, 10}, {"Text", FieldType::String, 20}};
    keyed.primaryKey = {"IDa"};
    db->createTable(folder.path(), keyed);
    const UpdaterSql sql(db->handle());
    // _rid is not declared in `keyed`; the database layer supplies it. The numbers 7 and 3 are out
    // of order and have gaps, so a copy that renumbered the rows would show.
    sql.exec("INSERT INTO Texte (_rid, IDa, Text) VALUES (7, 'B', 'zwei'), (3, 'A', 'eins')");
    // The stored table was created without Laenge, so from here on `keyed` describes the new
    // layout.
    keyed.fields.push_back({"Laenge", FieldType::Integer});
    {
        db::Transaction t(*db);
        // The function sees one row at a time: old reads the former value and the index operator
        // sets the new one, 4 for 'eins'. IDa, which it does not touch, is still copied by name.
        replaceTable(*db, folder.path(), "Texte", keyed,
                     [](CopyRow& r) { r["Laenge"] = r.old("Text").toString().size(); });
        t.commit();
    }
    const auto r = rows("SELECT _rid, IDa, Laenge FROM Texte ORDER BY IDa");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0].toInt(), 3);
    EXPECT_EQ(r[1][0].toInt(), 7);
    EXPECT_EQ(r[0][2].toInt(), 4);
}

TEST_F(RebuildKit, MoveCarriesRowsAndCounterAndNeverReplacesATableThere) {
    const QString other = QDir(folder.path()).filePath("Ziel");
    QDir().mkpath(other);
    const QString target = db->storeOf(other);
    {
        db::Transaction t(*db);
        EXPECT_TRUE(moveTable(*db, folder.path(), other, "Probe", newProbe()));
        t.commit();
    }
    EXPECT_FALSE(db->tableExists(folder.path(), "Probe"));
    EXPECT_EQ(rows(QString("SELECT count(*) FROM %1.Probe").arg(target))[0][0].toInt(), 3);
    UpdaterSql(db->handle()).exec(QString("INSERT INTO %1.Probe (Name) VALUES ('x')").arg(target));
    // 10 shows that the counter moved along with the rows; counting on from the highest row moved,
    // 5, would give 6.
    EXPECT_EQ(rows(QString("SELECT max(ID) FROM %1.Probe").arg(target))[0][0].toInt(), 10);
    // Back again finds nothing to move from and a table in the way: both stay.
    db->createTable(folder.path(), oldProbe());
    // The source has a Probe again and the target still holds the moved one. The result false
    // reports that no move took place.
    EXPECT_FALSE(moveTable(*db, folder.path(), other, "Probe", newProbe()));
    EXPECT_TRUE(db->tableExists(folder.path(), "Probe"));
}

TEST_F(RebuildKit, AnIndexAlreadyThereCountsAsAddedAnotherOfTheSameNameIsAnError) {
    const db::IndexDef ix = index("WertIdx", {"wert", "Name"});
    EXPECT_EQ(addIndex(*db, folder.path(), "Probe", ix), IndexResult::Added);
    // Field names that differ just in case make the same index, so adding it again is harmless.
    // Other fields under the same name must throw, because Present would hide the difference.
    EXPECT_EQ(addIndex(*db, folder.path(), "Probe", index("WertIdx", {"Wert", "name"})),
              IndexResult::Present);
    EXPECT_THROW(addIndex(*db, folder.path(), "Probe", index("WertIdx", {"Name"})), db::DbError);
    EXPECT_EQ(db->describe(folder.path(), "Probe")->indexes.size(), 2u);
}

TEST(ClientFolders, DataFolderAndSubfoldersFollowTheClientRecordAndTheSwitch) {
    const QString prog = "/opt/vx/";
    // `data` is the full path and the other four are subfolders below it. With a shared database
    // the client's tables go to a subfolder named by the id, here "3/"; with its own database the
    // four stay empty whatever the other flags say. A drive letter is cut off and backslashes are
    // turned, so D:\Firma becomes /Firma/.
    struct Case {
        const char* name;
        const char* datenVerzeichnis;
        bool eigeneDatenbank, eigeneAdressen, eigeneArtikel, adresseInfo;
        const char *data, *client, *address, *addressInfo, *article;
    } cases[] = {
        {"empty", "", true, false, false, false, "/opt/vx/Daten/", "", "", "", ""},
        {"drive", "D:\\Firma", true, false, false, false, "/Firma/", "", "", "", ""},
        {"root", "\\Daten2", true, false, false, false, "/Daten2/", "", "", "", ""},
        {"relative", "Firma2", true, false, false, false, "/opt/vx/Firma2/", "", "", "", ""},
        {"shared, own articles, info switch", "", false, false, true, true, "/opt/vx/Daten/", "3/",
         "", "3/", "3/"},
        {"shared, own addresses", "", false, true, false, false, "/opt/vx/Daten/", "3/", "3/", "3/",
         ""},
        {"own database ignores the rest", "", true, true, true, true, "/opt/vx/Daten/", "", "", "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdaterClient client;
        client.id = 3;
        client.folders.ID = 3;
        client.folders.DatenVerzeichnis = QString(c.datenVerzeichnis);
        client.folders.EigeneDatenbank = c.eigeneDatenbank;
        client.folders.EigeneAdressen = c.eigeneAdressen;
        client.folders.EigeneArtikel = c.eigeneArtikel;
        const core::MandantVerzeichnisse v = ResolveMandantFolders(prog, client, c.adresseInfo);
        EXPECT_EQ(v.Datenpfad, c.data);
        EXPECT_EQ(v.Mandantpfad, c.client);
        EXPECT_EQ(v.Adressenpfad, c.address);
        EXPECT_EQ(v.AdressInfopfad, c.addressInfo);
        EXPECT_EQ(v.Artikelpfad, c.article);
    }
}

TEST(ClientFolders, LockRecordsAndInactiveClientsAreNotConverted) {
    // The name is compared at its start, ignoring case but without trimming, so " INAKTIV" with a
    // leading space is converted. An id of 0 or below is left out whatever the name.
    struct Case {
        int id;
        const char* name;
        bool converted;
    } cases[] = {{1, "Firma", true},    {2, "Inaktiv GmbH", false}, {3, " INAKTIV", true},
                 {4, "inaktiv", false}, {0, "Firma", false},        {-1, "Sperre", false}};
    for (const Case& c : cases) {
        UpdaterClient client;
        client.id = c.id;
        client.bezeichnung = c.name;
        EXPECT_EQ(client.toConvert(), c.converted) << c.id << " " << c.name;
    }
}

TEST(Builders, IntermediateLayoutsLeaveOutTheLaterFieldsAndRoundingGoesToEven) {
    const db::TableDef b26 = CreateBNeu20526(0);
    EXPECT_EQ(b26.fieldIndex("StatusExport"), -1);
    EXPECT_EQ(b26.index("ExportIdx"), nullptr);
    // One field fewer than the current Belege: besides StatusExport nothing else may be missing
    // from the layout of this step.
    EXPECT_EQ(b26.fields.size() + 1, tableBuilder("Belege", 0).fields.size());
    const db::TableDef a = CreateANeuArtikel(false, 0);
    EXPECT_EQ(a.fieldIndex("ShopStatusA"), -1);
    EXPECT_EQ(a.fieldIndex("AktionMenge"), -1);
    EXPECT_EQ(CreateANeuArtikel(true, 0).fields.size(), a.fields.size() + 3);
    EXPECT_EQ(tableBuilder("Belege", 0).field("Betreff")->size, 60);
    EXPECT_DOUBLE_EQ(RoundUpdaterValue(2, 1.005), 1.00);
    // 0.125 and 0.375 are exact in binary and so real ties: 12.5 goes to the even 12 and 37.5 to
    // the even 38. Rounding half up would give 0.13 here.
    EXPECT_DOUBLE_EQ(RoundUpdaterValue(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(RoundUpdaterValue(2, 0.375), 0.38);
}

}  // namespace
}  // namespace vx::updater::test
