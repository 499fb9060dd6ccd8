/*
 * Runs the database layer end to end on real tables in a temporary folder and checks what it
 * leaves behind, both through the layer itself and from outside. In SQLite mode each folder holds
 * a store of its own, attached to one connection, so many tests work on a main folder and a
 * subfolder to cover moves, locks and transactions that span both. A second process is played
 * either by a second Database on the same folder or by a bare SQLite connection, which sees only
 * what is committed. The fixture supplies the folder, the open database and the helpers that
 * create and fill the sample table. Tests that look into the SQLite file or depend on its locking
 * are marked as SQLite only, the others also hold for the server backend.
 */
#include "platform/db/BatchedTransaction.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>
#include "platform/db/tests/EngineFixture.h"
#include "testsupport/UnwritableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <chrono>
#include <thread>

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

// Makes the folder but no store in it, so a test can still observe whether a later call creates
// one. An existing folder is accepted as it is.
QString subFolder(const vx::test::TempProgramFolder& home, const char* name) {
    QDir(home.path()).mkpath(name);
    return QDir(home.path()).filePath(name);
}

// Another process's connection to the main store.
class OtherConnection {
public:
    // Opens without the create flag, so the store must already exist when this is constructed, and
    // the test cannot create an empty one by accident. No busy timeout is set here, so a lock held
    // elsewhere is reported at once unless a test sets a timeout itself.
    explicit OtherConnection(const QString& folder) {
        sqlite3_open_v2(QDir(folder).filePath(Database::storeFileName()).toUtf8().constData(), &db_,
                        SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherConnection() { sqlite3_close(db_); }
    // Whether this connection can take the store's write lock now (it gives it back at once).
    bool canTakeWriteLock() const {
        // BEGIN IMMEDIATE takes the write lock without writing anything. Under a rollback journal
        // that lock tolerates readers, so an open read elsewhere does not make this fail, but
        // another writer does.
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return true;
    }
    int run(const char* sql) const { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // The first column of the first row, as text ("" for none).
    QString value(const char* sql) const {
        // Stays null when the SQL cannot be prepared. Stepping a null statement then yields an
        // error instead of a row and finalizing it does nothing, so a bad statement also ends in
        // "". A test that expects a real value therefore still fails.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        QString out;
        if (sqlite3_step(s) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        // Ends the read as well: an unfinished statement would keep its shared lock and could
        // block the commit of the connection under test.
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

TEST_F(EngineTest, TableNamesCompareWithoutCaseAndExtension) {
    createPeople();
    for (const char* name : {"Personen", "personen.db", "PERSONEN.DB", "Personen.Db"})
        EXPECT_TRUE(db->tableExists(home.path(), name)) << name;
    // Shares its first six letters with the existing table, so a lookup that matched by prefix
    // would be caught here.
    EXPECT_FALSE(db->tableExists(home.path(), "Personal"));
    // The folder and the extension are cut off, but the case is kept: ignoring case belongs to the
    // comparison, not to the name.
    EXPECT_EQ(Database::tableName("C:\\VelmarixFilter\\User7List.DB"), "User7List");
    if (!vx::test::onPostgres()) {
        EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath("Tabellen.sqlite")));
    }
}

// Asking is free of side effects: the folder exists, has no store, and must still have none after
// the question.
TEST_F(EngineTest, ExistsInAFolderWithoutStoreCreatesNoStore) {
    const QString empty = subFolder(home, "Leer");
    EXPECT_FALSE(db->tableExists(empty, "Personen"));
    EXPECT_FALSE(QFile::exists(QDir(empty).filePath("Tabellen.sqlite")));
    // For a folder that does not exist the question is answered with false, while creating a table
    // there is an error and does not make the folder on the way.
    EXPECT_FALSE(db->tableExists(home.filePath("Fehlt/Nicht"), "X"));
    EXPECT_THROW(db->createTable(home.filePath("Fehlt/Nicht"), people()), DbError);
}

// Compares both layouts as JSON, so a difference in any part that is written there, such as a
// size, a flag or the order of the fields, fails the test without a check for each member.
TEST_F(EngineTest, DescribeGivesTheLayoutBackExactly) {
    TableDef def = people();
    def.fields.push_back({"Notiz", FieldType::Memo, 240, false});
    def.fields.push_back({"Zeit", FieldType::Time, 0, false});
    def.fields.push_back({"Stempel", FieldType::DateTime, 0, false});
    def.fields.push_back({"Klein", FieldType::Smallint, 0, true});
    // Covers an index over two fields of which only the second, Ort, runs in descending order.
    def.indexes.push_back({"EindeutigIdx", {"Name", "Ort"}, {"Ort"}, true, true});
    db->createTable(home.path(), def);
    // Asks with another case and an extension, yet the layout that comes back must carry the name
    // as it was created, because the JSON is compared with the original definition.
    const std::optional<TableDef> back = db->describe(home.path(), "personen.DB");
    ASSERT_TRUE(back);
    EXPECT_EQ(layoutToJson(*back), layoutToJson(def));
}

TEST_F(EngineTest, DescribeShowsEveryLaterChangeOfTheLayout) {
    createPeople();
    // A second Database on the same folder has its own connection and its own memory of layouts,
    // which is what makes it stand in for another process.
    auto otherProcessStore = vx::test::openTestDatabase(home.path());
    Database& otherProcess = *otherProcessStore;
    // Dereferences the layout without a check, so it may be called only while the table exists.
    // After the drop below, describe() is asked directly instead.
    auto indexes = [&] {
        QStringList names;
        const std::optional<TableDef> def = db->describe(home.path(), "Personen");
        for (const IndexDef& ix : def->indexes)
            names << ix.name;
        return names.join(' ');
    };
    EXPECT_EQ(indexes(), "NameIdx OrtIdx AlterIdx");
    db->addIndex(home.path(), "Personen", {"DatumIdx", {"Datum"}, {}});
    EXPECT_EQ(indexes(), "NameIdx OrtIdx AlterIdx DatumIdx");
    // The change bypasses db entirely. A layout that db remembered from the call before would lack
    // BetragIdx, so it has to notice that the store has changed.
    otherProcess.addIndex(home.path(), "Personen", {"BetragIdx", {"Betrag"}, {}});
    EXPECT_EQ(indexes(), "NameIdx OrtIdx AlterIdx DatumIdx BetragIdx");
    db->dropTable(home.path(), "Personen");
    EXPECT_FALSE(db->describe(home.path(), "Personen"));
}

// The layouts of a store's tables are read together when its first table opens; what another
// process or this one changes afterwards in any of them shows at the next open.
TEST_F(EngineTest, OpeningATableSeesLaterLayoutChangesOfTheOthersInItsStore) {
    // Uses the same index names as Personen in the same store, which works because the objects in
    // the store carry the table's name in front, as in Personen$NameIdx.
    TableDef extra = people();
    extra.name = "Kunden";
    const struct {
        const char* what;
        bool otherProcess;
        std::function<void(Database&)> change;
        const char* indexes;  // of Kunden; empty when it is gone
    } cases[] = {
        {"an index added by another process", true,
         [](Database& d) {
             d.addIndex(d.mainFolder(), "Kunden", {"DatumIdx", {"Datum"}, {}});
         },
         "NameIdx OrtIdx AlterIdx DatumIdx"},
        {"dropped by another process", true,
         [](Database& d) { d.dropTable(d.mainFolder(), "Kunden"); }, ""},
        {"an index added here", false,
         [](Database& d) {
             d.addIndex(d.mainFolder(), "Kunden", {"BetragIdx", {"Betrag"}, {}});
         },
         "NameIdx OrtIdx AlterIdx BetragIdx"},
    };
    // Creating replaces an existing table, so each case starts from the plain three indexes,
    // whatever the case before it added or dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        createPeople();
        db->createTable(home.path(), extra);
        auto readerStore = vx::test::openTestDatabase(home.path());
        Database& reader = *readerStore;
        {
            // Opening Personen makes the reader load the layouts, Kunden's included, before the
            // change. Without this step the later open would read Kunden for the first time and
            // prove nothing about stale layouts.
            Table first(reader);
            first.setTableName("Personen");
            first.open();
            if (c.otherProcess) {
                // The temporary Database lives until the end of this statement, so its connection
                // is closed again before the reader opens Kunden.
                c.change(*vx::test::openTestDatabase(home.path()));
            } else {
                c.change(reader);
            }
        }
        // No folder is set, so the table is looked up in the main folder.
        Table t(reader);
        t.setTableName("Kunden");
        // Tests for an empty text, the mark of the case in which Kunden is gone. Opening must then
        // report a missing table rather than succeed on the remembered layout.
        if (!*c.indexes) {
            EXPECT_EQ(codeOf([&] { t.open(); }), ErrorCode::TableNotFound);
            continue;
        }
        t.open();
        QStringList names;
        const std::optional<TableDef> def = reader.describe(home.path(), "Kunden");
        for (const IndexDef& ix : def->indexes)
            names << ix.name;
        EXPECT_EQ(names.join(' '), c.indexes);
    }
}

// A table made inside a transaction that is rolled back is gone for the next open, though its
// layout was read while it existed.
TEST_F(EngineTest, ATableMadeInARolledBackTransactionIsGoneAtTheNextOpen) {
    VX_SQLITE_ONLY();
    createPeople();
    TableDef extra = people();
    extra.name = "Kunden";
    {
        Transaction tx(*db);
        db->createTable(home.path(), extra);
        Table made(*db);
        made.setTableName("Kunden");
        made.open();
        // Rolls back while the table is still open, since made is destroyed only at the end of the
        // block. The layout read for it belongs to a state of the store that no longer exists from
        // here on.
        tx.rollback();
    }
    Table t(*db);
    t.setTableName("Kunden");
    EXPECT_EQ(codeOf([&] { t.open(); }), ErrorCode::TableNotFound);
}

// Creating over an existing table is not an error: the old records are dropped with it, so the
// second call leaves an empty table.
TEST_F(EngineTest, CreatingReplacesTheTableAndItsRecords) {
    createPeople();
    addStandardPeople();
    createPeople();
    auto t = openPeople();
    EXPECT_TRUE(t->isEmpty());
    EXPECT_EQ(t->recordCount(), 0);
}

// The primary key names a field the definition does not have. It must be refused as a whole, which
// the last check confirms: no table is left behind.
TEST_F(EngineTest, RefusesAnUnsoundDefinition) {
    TableDef def = people();
    def.primaryKey = {"Fehlt"};
    try {
        db->createTable(home.path(), def);
        FAIL() << "created";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::InvalidValue);
    }
    EXPECT_FALSE(db->tableExists(home.path(), "Personen"));
}

TEST_F(EngineTest, EmptyDropAndRename) {
    createPeople();
    addStandardPeople();
    db->emptyTable(home.path(), "Personen.DB");
    EXPECT_EQ(openPeople()->recordCount(), 0);

    // Gives the table one record to follow through the rename.
    addPeople({{1, "Eins"}});
    db->renameTable(home.path(), "Personen", "Leute");
    EXPECT_FALSE(db->tableExists(home.path(), "Personen"));
    Table leute(*db);
    leute.setFolder(home.path());
    leute.setTableName("Leute");
    // The index must still be found under its plain name after the rename, although its object in
    // the store was named after the old table.
    leute.setIndexName("NameIdx");
    leute.open();
    EXPECT_EQ(leute.fieldByName("Name").asString(), "Eins");
    leute.close();

    // Takes the freed name again, so the rename back meets an existing table. Unlike creating,
    // renaming does not replace it but reports TableExists.
    createPeople();
    try {
        db->renameTable(home.path(), "Leute", "Personen");
        FAIL() << "renamed over an existing table";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableExists);
    }
    db->dropTable(home.path(), "Leute");
    EXPECT_FALSE(db->tableExists(home.path(), "Leute"));
    // Dropping a table that is gone is an error, not a silent success.
    EXPECT_THROW(db->dropTable(home.path(), "Leute"), DbError);
}

// A number entered by hand raises the counter when it is higher than the last one drawn and leaves
// it alone when it is lower.
TEST_F(EngineTest, ANumberGivenByHandIsNeverDrawnAgain) {
    TableDef def;
    def.name = "Notizen";
    def.fields = {fld("ID", FieldType::AutoInc), str("Text", 10)};
    def.primaryKey = {"ID"};
    db->createTable(home.path(), def);
    Table t(*db);
    t.setTableName("Notizen");
    t.open();
    // Each pair is the number given (empty for none) and the number expected. The first draw gives
    // 1, then 10 is set by hand, so the next draw gives 11. Setting 5 changes nothing because 11
    // is already used, and the last draw gives 12.
    const std::pair<QVariant, int> saves[] = {{{}, 1}, {10, 10}, {{}, 11}, {5, 5}, {{}, 12}};
    for (const auto& [given, expected] : saves) {
        t.append();
        // An invalid value means the field is left untouched, which is what makes the store draw a
        // number at the post.
        if (given.isValid())
            t.fieldByName("ID").setValue(given);
        t.fieldByName("Text").setValue("x");
        t.post();
        EXPECT_EQ(t.fieldByName("ID").asInteger(), expected) << given.toInt();
    }
}

// The counter has to travel with the records. Numbers 1 to 3 are drawn and record 3 is deleted, so
// a counter rebuilt from the remaining records would give 3 again, while the carried one gives 4.
TEST_F(EngineTest, MoveCarriesRecordsAndNumbersToTheOtherFolder) {
    const QString data = subFolder(home, "Daten");
    TableDef def;
    def.name = "Notizen";
    def.fields = {fld("ID", FieldType::AutoInc), str("Text", 10)};
    def.primaryKey = {"ID"};
    def.indexes = {{"TextIdx", {"Text"}, {}}};
    db->createTable(home.path(), def);
    {
        Table t(*db);
        t.setTableName("Notizen");
        t.open();
        for (const char* s : {"a", "b", "c"}) {
            t.append();
            t.fieldByName("Text").setValue(s);
            t.post();
        }
        t.last();
        t.deleteRecord();  // number 3 is used up
    }
    // The target folder has no store yet, so the move also has to create one.
    db->moveTable(home.path(), data, "Notizen.DB");
    EXPECT_FALSE(db->tableExists(home.path(), "Notizen"));
    ASSERT_TRUE(db->tableExists(data, "Notizen"));
    Table t(*db);
    t.setFolder(data);
    t.setTableName("Notizen");
    t.open();
    EXPECT_EQ(all(t, "Text"), QStringList({"a", "b"}));
    t.append();
    t.fieldByName("Text").setValue("d");
    t.post();
    EXPECT_EQ(t.fieldByName("ID").asInteger(), 4);
}

TEST_F(EngineTest, MoveNeverReplacesAndKeepsTheTableWhenItFails) {
    const QString data = subFolder(home, "Daten");
    createPeople();
    addPeople({{1, "Hier"}});
    // Puts a table of the same name into the target, so the first move has something it must not
    // overwrite.
    createPeople(data);
    try {
        db->moveTable(home.path(), data, "Personen");
        FAIL() << "moved over an existing table";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableExists);
    }
    EXPECT_EQ(openPeople()->fieldByName("Name").asString(), "Hier");

    // A move that fails half-way (an object in the target takes an index name) leaves both
    // stores as they were.
    if (vx::test::onPostgres())
        return;  // the server's own atomic move is tested with its backend
    const QString other = subFolder(home, "Andere");
    // The alias is the schema name under which SQLite knows the attached store. It is needed to
    // place an object in that store by hand.
    const QString alias = db->storeOf(other);
    // Tables and indexes share one namespace within a schema, so this table blocks the name the
    // moved NameIdx needs. The move then fails at a point where the target may already hold part
    // of the table.
    ASSERT_EQ(sqlite3_exec(db->handle(),
                           QString("CREATE TABLE %1.\"Personen$NameIdx\"(x)").arg(alias).toUtf8(),
                           nullptr, nullptr, nullptr),
              0);
    EXPECT_THROW(db->moveTable(home.path(), other, "Personen"), DbError);
    // Neither half may remain: no table in the target, and the source with its record still in
    // place.
    EXPECT_FALSE(db->tableExists(other, "Personen"));
    EXPECT_TRUE(db->tableExists(home.path(), "Personen"));
    EXPECT_EQ(openPeople()->fieldByName("Name").asString(), "Hier");
}

TEST_F(EngineTest, AddIndexInPlaceAndTwiceIsAnError) {
    createPeople();
    addStandardPeople();
    db->addIndex(home.path(), "Personen", {"BetragIdx", {"Betrag"}, {}});
    auto t = openPeople("BetragIdx");
    // Ids in ascending order of Betrag. The records were there before the index, so this shows
    // that adding it covers existing records too.
    EXPECT_EQ(all(*t), ids("4 5 2 10 9 8 7 1 3 6"));
    // Differs from the existing index in case and in its field, so it is the name alone, compared
    // without case, that makes it a duplicate.
    EXPECT_THROW(db->addIndex(home.path(), "Personen", {"betragidx", {"Name"}, {}}), DbError);
}

TEST_F(EngineTest, AddedIndexIsStoredAndMovesWithTheTable) {
    createPeople();
    addStandardPeople();
    // The last list names the descending fields, so this index runs from the highest Betrag to the
    // lowest.
    db->addIndex(home.path(), "Personen", {"BetragIdx", {"Betrag"}, {"Betrag"}});
    const QString data = subFolder(home, "Daten");
    db->moveTable(home.path(), data, "Personen");
    EXPECT_FALSE(db->describe(home.path(), "Personen").has_value());

    // Another process sees the layout, the records, the indexes and the key as they were.
    auto otherStore = vx::test::openTestDatabase(home.path());
    Database& other = *otherStore;
    const std::optional<TableDef> def = other.describe(data, "Personen");
    ASSERT_TRUE(def.has_value());
    // The three indexes of the sample table plus the added one, which comes last because the order
    // of adding is kept.
    ASSERT_EQ(def->indexes.size(), 4u);
    EXPECT_EQ(def->indexes.back().name, "BetragIdx");
    EXPECT_EQ(def->indexes.back().descending, QStringList({"Betrag"}));
    struct Case {
        const char* index;
        const char* expected;
    };
    // The empty index name stands for the order of the primary key. The BetragIdx order is the
    // exact reverse of the ascending one in the test above, so a move that lost the descending
    // flag would show here.
    for (const Case& c :
         {Case{"", "1 2 3 4 5 6 7 8 9 10"}, Case{"BetragIdx", "6 3 1 7 8 9 10 2 5 4"},
          Case{"NameIdx", "4 5 10 1 8 2 3 9 7 6"}}) {
        Table t(other);
        t.setFolder(data);
        t.setTableName("Personen");
        t.setIndexName(c.index);
        t.open();
        EXPECT_EQ(all(t), ids(c.expected)) << c.index;
    }
    Table t(other);
    t.setFolder(data);
    t.setTableName("Personen");
    t.open();
    // Number 3 exists already. Reading alone would not reveal a move that copied the records but
    // lost the unique key, so a duplicate is tried.
    t.append();
    t.fieldByName("ID").setValue(3);
    EXPECT_THROW(t.post(), DbError) << "the key stays unique after the move";
}

TEST_F(EngineTest, TransactionsSpanFoldersAndNestAsSavepoints) {
    const QString data = subFolder(home, "Daten");
    createPeople();
    createPeople(data);
    // Has to come before the transaction, because attaching a folder inside one is refused.
    db->attachFolder(data);
    {
        Transaction outer(*db);
        addPeople({{1, "Programm"}});
        {
            Transaction inner(*db);
            addPeople({{1, "Daten"}}, data);
            // not committed: only the inner part goes
        }
        // Runs after the inner part was rolled back, yet still belongs to the outer transaction: a
        // savepoint that fails must leave the outer one usable.
        addPeople({{2, "Daten2"}}, data);
        outer.commit();
    }
    EXPECT_EQ(openPeople()->recordCount(), 1);
    Table t(*db);
    t.setFolder(data);
    t.setTableName("Personen");
    t.open();
    // Record 1 went with the inner transaction and record 2 came with the outer commit, so only
    // one name remains.
    EXPECT_EQ(all(t, "Name"), QStringList({"Daten2"}));
    t.close();

    {
        Transaction tx(*db);
        addPeople({{3, "Weg"}});
        addPeople({{3, "Weg"}}, data);
    }  // rolled back in both files
    EXPECT_EQ(openPeople()->recordCount(), 1);
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_FALSE(db->inTransaction());
}

// A long job's writes: each full batch is committed as it fills (another process sees it), the
// open one goes when the job fails before it finishes, and finish() keeps it.
TEST_F(EngineTest, BatchedWritesCommitEachFullBatchAndKeepThemWhenTheJobFails) {
    createPeople();
    // The second connection reads the store's file; on a server the committed rows show below.
    const bool sqlite = !vx::test::onPostgres();
    OtherConnection other(home.path());
    {
        // With a batch size of 2 and five records, commits happen after records 2 and 4. Record 5
        // sits alone in the open batch, so the other process counts 4.
        BatchedTransaction writes(*db, 2);
        for (int id = 1; id <= 5; ++id) {
            addPeople({{id, QStringLiteral("P%1").arg(id)}});
            // Called after the record is written: the call that completes a batch commits it, so
            // counting before the write would leave that record to the next batch.
            writes.recordDone();
        }
        if (sqlite) {
            EXPECT_EQ(other.value("SELECT count(*) FROM Personen"), "4");
        }
        EXPECT_TRUE(db->inTransaction());
    }  // left without finish(), as when a write fails
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(all(*openPeople()), QStringList({"1", "2", "3", "4"}));
    {
        BatchedTransaction writes(*db, 2);
        addPeople({{6, "P6"}});
        writes.recordDone();
        writes.finish();
        // After finish() a further record is not counted and begins no new batch, otherwise a
        // transaction would be left open here.
        writes.recordDone();
        EXPECT_FALSE(db->inTransaction());
    }
    if (sqlite) {
        EXPECT_EQ(other.value("SELECT count(*) FROM Personen"), "5");
    }
    // Four records from the aborted job and one from the finished one.
    EXPECT_EQ(openPeople()->recordCount(), 5);
}

// A commit syncs the journals of the stores written only, the others stay free for other
// processes to write. A transaction write locks as it begins the stores it is expected to
// write (every one at first and after a store was attached, then those the last transaction
// that wrote wrote); another store is locked from its first write on, also late.
TEST_F(EngineTest, ATransactionLocksTheStoresItIsExpectedToWriteAsItBegins) {
    VX_SQLITE_ONLY();
    const QString data = subFolder(home, "Daten"), stock = subFolder(home, "Lager");
    createPeople();
    createPeople(data);
    createPeople(stock);
    // A Database of its own that has not run any transaction yet. The fixture's one has already
    // been used to create the tables, and the first case depends on there being no earlier write.
    auto mine = vx::test::openTestDatabase(home.path());
    auto open = [&](Table& t, const QString& folder) {
        t.setFolder(folder);
        t.setTableName("Personen");
        t.open();
    };
    // The tables stay open over all cases, which keeps their stores attached. The stock table is
    // opened only in the case that attaches it, so until then its store takes part in no
    // transaction.
    Table inMain(*mine), inData(*mine), inStock(*mine);
    open(inMain, home.path());
    open(inData, data);
    const OtherConnection otherMain(home.path()), otherData(data), otherStock(stock);
    // The lock columns say what is held right after the begin, the write columns what this case
    // then writes. That in turn decides the locks of the next case, so the order of the rows
    // matters.
    struct Case {
        const char* what;
        bool attachStock;
        bool lockedMain, lockedData, lockedStock;  // at begin
        bool writeMain, writeData;
    };
    // For example, the second case begins with only the data store locked, because the first wrote
    // only there, and then writes the main store. The third therefore locks main alone. It writes
    // nothing, so the fourth still locks main alone.
    const Case cases[] = {
        {"the first: every store", false, true, true, false, false, true},
        {"after one that wrote the other store", false, false, true, false, true, false},
        {"after one that wrote the main store", false, true, false, false, false, false},
        {"after one that only read", false, true, false, false, true, true},
        {"after one that wrote both", false, true, true, false, false, true},
        {"after a store was attached: every store", true, true, true, true, true, false},
        {"after one that wrote the main store again", false, true, false, false, false, false},
    };
    // Counts on over all cases and both tables, so no key is used twice.
    int id = 10;
    auto add = [&](Table& t) {
        t.append();
        t.fieldByName("ID").setValue(++id);
        t.post();
    };
    int inMainCount = 0, inDataCount = 0;
    for (const Case& c : cases) {
        // Opening attaches the store, which must happen before the transaction begins.
        if (c.attachStock)
            open(inStock, stock);
        {
            Transaction tx(*mine);
            EXPECT_EQ(otherMain.canTakeWriteLock(), !c.lockedMain) << c.what;
            EXPECT_EQ(otherData.canTakeWriteLock(), !c.lockedData) << c.what;
            EXPECT_EQ(otherStock.canTakeWriteLock(), !c.lockedStock) << c.what;
            // Reads from both stores first, to show that a read does not take the write lock. The
            // check of the data store further down would fail otherwise.
            inMain.first();
            inData.first();
            if (c.writeMain) {
                add(inMain);
                ++inMainCount;
                EXPECT_FALSE(otherMain.canTakeWriteLock()) << c.what;
            }
            EXPECT_EQ(otherData.canTakeWriteLock(), !c.lockedData) << c.what << ": not written yet";
            if (c.writeData) {
                add(inData);
                ++inDataCount;
                EXPECT_FALSE(otherData.canTakeWriteLock()) << c.what;
            }
            tx.commit();
        }
        // Stores that were locked at the begin but not written must be free again too, not only
        // the written ones.
        EXPECT_TRUE(otherMain.canTakeWriteLock()) << c.what;
        EXPECT_TRUE(otherData.canTakeWriteLock()) << c.what;
        EXPECT_TRUE(otherStock.canTakeWriteLock()) << c.what;
    }
    // The table leads to three records in each of the two stores. The counters are kept next to
    // the writes so that rows can be added without adjusting a number here.
    EXPECT_EQ(otherMain.value("SELECT count(*) FROM Personen"), QString::number(inMainCount));
    EXPECT_EQ(otherData.value("SELECT count(*) FROM Personen"), QString::number(inDataCount));
}

// Another process saves to the store while this one begins a save that reads it first: the
// store was written by the last transaction, so its lock is waited for as the next begins.
TEST_F(EngineTest, ASaveThatReadsFirstWaitsForAnotherProcessSavingToTheStore) {
    VX_SQLITE_ONLY();
    createPeople();
    addPeople({{1, "Programm"}});
    auto inMain = openPeople();
    auto add = [&](int id) {
        inMain->append();
        inMain->fieldByName("ID").setValue(id);
        inMain->post();
    };
    {
        // Makes the main store the one written last, so the next transaction takes its write lock
        // as it begins.
        Transaction tx(*db);
        add(2);
        tx.commit();
    }
    const OtherConnection other(home.path());
    other.run("PRAGMA busy_timeout = 10000");  // its commit waits for this one's reads
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(other.run("UPDATE Personen SET Betrag = 7.5 WHERE ID = 1"), SQLITE_OK);
    int committed = -1;
    // Holds the write lock for 200 ms more and then commits. The connection belongs to this thread
    // until the join, so the test must not use it in between.
    std::thread otherProcess([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        committed = other.run("COMMIT");
    });
    // An error must not leave the test before the join: destroying a thread that can still be
    // joined ends the whole program.
    try {
        // The wait happens here, before anything is read. If the lock were asked for only at the
        // write, this side would hold a read the other's commit waits for, while it waits itself
        // for the other's write lock, and neither could go on.
        Transaction tx(*db);
        inMain->refresh();
        inMain->first();
        // The value the other process committed shows that the read came after the wait.
        EXPECT_EQ(inMain->fieldByName("Betrag").asFloat(), 7.5);
        add(3);
        tx.commit();
    } catch (const DbError& e) {
        ADD_FAILURE() << qPrintable(e.message());
    }
    otherProcess.join();
    // Read only after the join, so no two threads touch it at once. The start value of -1 differs
    // from SQLITE_OK, so a commit that did not run counts as a failure.
    EXPECT_EQ(committed, SQLITE_OK);
    // The inner query sorts the ids before they are joined: 1 from the start, 2 and 3 from the two
    // transactions.
    EXPECT_EQ(other.value("SELECT group_concat(ID) FROM (SELECT ID FROM Personen ORDER BY ID)"),
              "1,2,3");
}

// Saves to two stores in one transaction: no other process sees either before the commit, and
// a failure at the second store (another process holds it, or a key is taken) takes back the
// first when the transaction is rolled back.
TEST_F(EngineTest, ATransactionOverTwoStoresIsSeenWholeOrNotAtAll) {
    VX_SQLITE_ONLY();
    const QString data = subFolder(home, "Daten");
    createPeople();
    createPeople(data);
    addPeople({{1, "Programm"}});
    addPeople({{1, "Daten"}}, data);
    auto inMain = openPeople();
    Table inData(*db);
    inData.setFolder(data);
    inData.setTableName("Personen");
    inData.open();
    const OtherConnection otherMain(home.path()), otherData(data);
    // The save waits for the other process's lock as long as it may; not for this test.
    sqlite3_busy_timeout(db->handle(), 100);
    {
        // The transactions below are expected to write the main store only.
        Transaction tx(*db);
        inMain->first();
        inMain->edit();
        inMain->fieldByName("Ort").setValue("Bonn");
        inMain->post();
        tx.commit();
    }
    enum class Failure { None, OtherHoldsStore, KeyTaken };
    // The held store comes first, directly after the transaction that wrote only the main store,
    // so that the data store is not locked at the begin. The success comes last, as it is the one
    // case that changes the counts.
    const Failure cases[] = {Failure::OtherHoldsStore, Failure::KeyTaken, Failure::None};
    int expected = 1;
    for (const Failure f : cases) {
        const QString n = QString::number(expected);
        {
            Transaction tx(*db);
            inMain->append();
            // Gives 21, 22 and 20 for the three cases in their order, so the main store takes each
            // record and the failure can come only from the second store.
            inMain->fieldByName("ID").setValue(20 + int(f));
            inMain->post();
            if (f == Failure::OtherHoldsStore) {
                // Succeeds because this transaction has written only the main store so far. From
                // here on the data store is held until the rollback further down.
                ASSERT_EQ(otherData.run("BEGIN IMMEDIATE"), SQLITE_OK);
            }
            inData.append();
            // Record 1 is in the data store from the start, so it provokes the key violation,
            // while 20 is free.
            inData.fieldByName("ID").setValue(f == Failure::KeyTaken ? 1 : 20);
            try {
                inData.post();
                EXPECT_EQ(f, Failure::None) << "saved";
            } catch (const DbError& e) {
                EXPECT_NE(f, Failure::None) << qPrintable(e.message());
                if (f == Failure::OtherHoldsStore) {
                    EXPECT_EQ(e.code(), ErrorCode::StoreBusy);
                    EXPECT_EQ(e.message(),
                              "Tabelle 'Personen': Die Datenbank ist von einem "
                              "anderen Programm gesperrt.");
                } else {
                    EXPECT_EQ(e.code(), ErrorCode::KeyViolation);
                }
                // Gives up the record that could not be saved, so the table can be used again in
                // the next case.
                inData.cancel();
            }
            // Checked in the successful case too: even with both records written, others must see
            // the old counts until the commit.
            EXPECT_EQ(otherMain.value("SELECT count(*) FROM Personen"), n) << int(f);
            EXPECT_EQ(otherData.value("SELECT count(*) FROM Personen"), n) << int(f);
            if (f == Failure::OtherHoldsStore)
                otherData.run("ROLLBACK");
            if (f == Failure::None) {
                tx.commit();
                // Raised only after a commit. The failed cases leave the block without one, and
                // the transaction's destructor takes back the record already written to the main
                // store.
                ++expected;
            }
        }
        EXPECT_FALSE(db->backend().inTransaction());
        // The open tables must agree with the store after a rollback and not count the record that
        // was taken back.
        EXPECT_EQ(inMain->recordCount(), expected) << int(f);
        EXPECT_EQ(inData.recordCount(), expected) << int(f);
        EXPECT_EQ(otherMain.value("SELECT count(*) FROM Personen"), QString::number(expected));
        EXPECT_EQ(otherData.value("SELECT count(*) FROM Personen"), QString::number(expected));
    }
}

// A store another process holds past the wait: the begin of the outermost transaction asks
// whether to wait once more and then begins; a save inside a transaction never asks, its error
// goes up to the transaction's owner.
TEST_F(EngineTest, OnlyTheOutermostBeginAsksWhetherToWaitForABusyStore) {
    VX_SQLITE_ONLY();
    const QString data = subFolder(home, "Daten");
    createPeople();
    createPeople(data);
    auto inMain = openPeople();
    Table inData(*db);
    inData.setFolder(data);
    inData.setTableName("Personen");
    inData.open();
    const OtherConnection otherMain(home.path()), otherData(data);
    sqlite3_busy_timeout(db->handle(), 100);
    QStringList asked;
    // Frees the main store before it answers, so the second attempt can succeed. Returning true
    // means to wait once more. Each call is noted, which lets the test count the questions.
    db->setBusyQuestion([&](const DbError& e) {
        asked << e.message();
        otherMain.run("ROLLBACK");
        return true;
    });
    const auto save = [](Table& t, int id) {
        t.append();
        t.fieldByName("ID").setValue(id);
        t.post();
    };
    {
        // From now on the transactions are expected to write the main store only.
        Transaction tx(*db);
        save(*inMain, 1);
        tx.commit();
    }

    // Inside: the data store is locked only when it is written, and the error goes up.
    ASSERT_EQ(otherData.run("BEGIN IMMEDIATE"), SQLITE_OK);
    {
        // Begins without trouble because the data store is not among those it locks at the begin.
        // The conflict appears only when the record is saved.
        Transaction tx(*db);
        try {
            save(inData, 1);
            ADD_FAILURE() << "saved";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::StoreBusy);
            inData.cancel();
        }
    }
    // Asking in the middle of a transaction would hold its locks for as long as the user takes to
    // answer.
    EXPECT_TRUE(asked.isEmpty()) << "asked inside the transaction";
    otherData.run("ROLLBACK");

    // The outermost begin: asked once, and it begins when the other has finished.
    ASSERT_EQ(otherMain.run("BEGIN IMMEDIATE"), SQLITE_OK);
    {
        Transaction tx(*db);
        save(*inMain, 2);
        tx.commit();
    }
    // Exactly one entry, and it speaks of the database rather than of a table, because no table is
    // involved yet when a transaction begins.
    EXPECT_EQ(asked,
              QStringList{"Datenbank: Die Datenbank ist von einem anderen Programm gesperrt."});
    EXPECT_EQ(otherMain.value("SELECT count(*) FROM Personen"), "2");
    // The question refers to local variables of this test, while the fixture's database outlives
    // them.
    db->setBusyQuestion({});
}

// This is why work that spans folders has to attach them before it begins its transaction.
TEST_F(EngineTest, AttachingInsideATransactionIsRefused) {
    const QString data = subFolder(home, "Daten");
    Transaction tx(*db);
    try {
        db->attachFolder(data);
        FAIL() << "attached";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::StoreUnavailable);
    }
}

TEST_F(EngineTest, StoresUseTruncateJournalAndFullSync) {
    VX_SQLITE_ONLY();
    // The program's stores, not those of a test program.
    const bool before = vx::db::commitsReachDisk();
    vx::db::setCommitsReachDisk(true);
    // The switch applies to the whole process. The guard restores it even when an ASSERT leaves
    // the test early, so later tests are not affected.
    const auto back = qScopeGuard([before] { vx::db::setCommitsReachDisk(before); });
    // The old database is closed first and a new one opened after the switch is set, so that the
    // settings read below are those of a store opened with it.
    db.reset();
    db = vx::test::openTestDatabase(home.path());
    const QString data = subFolder(home, "Daten");
    db->attachFolder(data);
    sqlite3_stmt* s = nullptr;
    // The main store and the first attached one. SQLite keeps both settings for each schema, so
    // setting them for main alone would not cover the attached store.
    for (const char* schema : {"main", "s1"}) {
        ASSERT_EQ(
            sqlite3_prepare_v2(db->handle(), QString("PRAGMA %1.journal_mode").arg(schema).toUtf8(),
                               -1, &s, nullptr),
            0);
        ASSERT_EQ(sqlite3_step(s), 100);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "truncate");
        sqlite3_finalize(s);
        ASSERT_EQ(
            sqlite3_prepare_v2(db->handle(), QString("PRAGMA %1.synchronous").arg(schema).toUtf8(),
                               -1, &s, nullptr),
            0);
        ASSERT_EQ(sqlite3_step(s), 100);
        // 2 is SQLite's number for FULL.
        EXPECT_EQ(sqlite3_column_int(s, 0), 2);
        sqlite3_finalize(s);
    }
}

// Reads the row with plain SQL, past the layer's own conversions. A value written and read back in
// the same wrong form would look right through a Table.
TEST_F(EngineTest, ValuesAreStoredInTheirAgreedForms) {
    VX_SQLITE_ONLY();
    createPeople();
    addPeople({{1, "Äpfel", "", 3, true, "2024-02-29", 1.25}});
    sqlite3_stmt* s = nullptr;
    // typeof() gives the storage class of the value itself, which in SQLite may differ from the
    // declared type of the column.
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(),
                                 "SELECT Datum, typeof(Aktiv), Aktiv, typeof(Betrag), Ort, Name "
                                 "FROM Personen",
                                 -1, &s, nullptr),
              0);
    ASSERT_EQ(sqlite3_step(s), 100);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "2024-02-29");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), "integer");
    EXPECT_EQ(sqlite3_column_int(s, 2), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)), "real");
    // 5 is SQLITE_NULL.
    EXPECT_EQ(sqlite3_column_type(s, 4), 5);  // the empty text is blank
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 5)), "Äpfel");
    sqlite3_finalize(s);
}

TEST_F(EngineTest, IdentifiersAreQuoted) {
    EXPECT_EQ(SqliteBackend::quote("a\"b"), "\"a\"\"b\"");
    TableDef def;
    // Without quoting, the quotation mark would end the name and the rest would run as a
    // statement. Quoted, with the mark doubled, the whole text is one odd but valid table name.
    def.name = "Odd\"; DROP TABLE x; --";
    def.fields = {str("Wert \"1\"", 5)};
    def.primaryKey = {"Wert \"1\""};
    db->createTable(home.path(), def);
    Table t(*db);
    t.setTableName(def.name);
    t.open();
    t.append();
    // Reaches the field by position, while the check at the end finds it by its name with the
    // quotation marks in it.
    t.fields()[0]->setValue("ok");
    t.post();
    EXPECT_EQ(all(t, "Wert \"1\""), QStringList({"ok"}));
}

TEST_F(EngineTest, AFolderWithOpenTablesStaysAttached) {
    const QString data = QDir(home.path()).filePath("Daten");
    QDir(home.path()).mkpath("Daten");
    createPeople(data);
    Table t(*db);
    t.setFolder(data);
    t.setTableName("Personen");
    t.open();
    try {
        // Detaching would take the store away from under an open table, so it is refused until the
        // table is closed.
        db->detachFolder(data);
        FAIL() << "detached";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableInUse);
    }
    t.close();
    db->detachFolder(data);
    // The folder is detached at this point. The question attaches it again by itself, so callers
    // need not keep track of that.
    EXPECT_TRUE(db->tableExists(data, "Personen")) << "attached again when asked";
}

TEST_F(EngineTest, AFailedOpenLeavesTheTableClosed) {
    createPeople();
    vx::db::test::SharedLocks shared;
    // Two participants over one shared state: the first is used by the database, the second can
    // tell whether others have a table in use.
    vx::db::test::FakeLockService locks(shared, 1), other(shared, 2);
    db->setLockService(&locks);
    Table t(*db);
    t.setTableName("Personen");
    // Names a field that does not exist, so the open fails because of the filter. The second
    // attempt below fails because of the index.
    t.setFilter("Nix=1");
    EXPECT_THROW(t.open(), DbError);
    EXPECT_FALSE(t.isOpen());
    // The failed open must not leave the table marked as in use, or other programs would stay shut
    // out of it.
    EXPECT_FALSE(other.inUseByOthers(Database::cleanFolder(home.path()), "personen"));
    t.setFilter("");
    t.setIndexName("FehltIdx");
    EXPECT_THROW(t.open(), DbError);
    EXPECT_FALSE(t.isOpen());
    db->detachFolder(home.path());
    // The lock service is a local variable and the database outlives it, so it must be unset
    // before the test ends.
    db->setLockService(nullptr);
}

TEST_F(EngineTest, MoreFoldersThanSQLiteAttachesAtOnce) {
    // Each folder's table stays reachable; idle stores are let go and attached again.
    std::vector<std::unique_ptr<Table>> open;
    // SQLite attaches ten databases at once by default, so fourteen folders force some stores to
    // be let go.
    for (int i = 0; i < 14; ++i) {
        const QString folder = QDir(home.path()).filePath(QString("M%1").arg(i));
        QDir().mkpath(folder);
        createPeople(folder);
        addPeople({{i, QString("Nr%1").arg(i)}}, folder);
        // Keeps the tables of folders 0, 5 and 10 open. Their stores are not idle and must survive
        // while the others take turns.
        if (i % 5 == 0) {
            open.push_back(std::make_unique<Table>(*db));
            open.back()->setFolder(folder);
            open.back()->setTableName("Personen");
            open.back()->open();
        }
    }
    // Each table closes at the end of its pass, which makes its store idle and leaves room for the
    // next.
    for (int i = 0; i < 14; ++i) {
        Table t(*db);
        t.setFolder(QDir(home.path()).filePath(QString("M%1").arg(i)));
        t.setTableName("Personen");
        t.open();
        EXPECT_EQ(t.fieldByName("Name").asString(), QString("Nr%1").arg(i));
    }
    // Table k belongs to folder 5k and holds the record with that id: 0, 5 and 10.
    for (size_t k = 0; k < open.size(); ++k)
        EXPECT_EQ(open[k]->fieldByName("ID").asInteger(), int(k) * 5)
            << "open tables stay attached";
}

TEST_F(EngineTest, ADamagedCatalogueRowIsRefusedNamingTheTable) {
    VX_SQLITE_ONLY();
    struct Case {
        const char* layout;  // the stored layout as SQL of the old one
        const char* names;
    };
    // In turn: a key field that does not exist, an empty key, an index over an unknown field, a
    // text that is no JSON and so yields no key either, and a field renamed in the layout but not
    // in the table.
    const Case cases[] = {
        {"json_set(layout, '$.primaryKey', json_array('Fehlt'))", "'Fehlt'"},
        {"json_set(layout, '$.primaryKey', json_array())", "kein Primärschlüssel"},
        {"json_set(layout, '$.indexes[0].fields', json_array('Name', 'Fehlt'))", "'NameIdx'"},
        {"'kaputt'", "kein Primärschlüssel"},
        {"json_set(layout, '$.fields[6].name', 'Anders')", "weichen ab"},
    };
    for (const Case& c : cases) {
        createPeople();
        // The text is put in as an SQL expression, not as a value, so json_set works on the layout
        // just stored by createPeople().
        const QByteArray sql =
            QStringLiteral("UPDATE _vx_catalogue SET layout=%1 WHERE name='Personen'")
                .arg(c.layout)
                .toUtf8();
        ASSERT_EQ(sqlite3_exec(db->handle(), sql.constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // A new Database has no layout in memory and must read the damaged row.
        Database fresh(home.path());
        Table t(fresh);
        t.setTableName("Personen");
        try {
            t.open();
            ADD_FAILURE() << c.layout << ": opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().startsWith("Tabelle 'Personen': ")) << qPrintable(e.message());
            EXPECT_TRUE(e.message().contains(c.names)) << qPrintable(e.message());
        }
        EXPECT_FALSE(t.isOpen());
    }
}

// A table the layout's own statement did not make (renamed, altered by hand) is checked by
// its columns as they are.
TEST_F(EngineTest, ATableMadeAnotherWayIsCheckedByItsColumns) {
    VX_SQLITE_ONLY();
    struct Case {
        const char* sql;
        const char* refused;  // nullptr: opens
    };
    // The first case ends with the same columns under a name that differs only in case, so the
    // table still opens. The other two change the columns, which then no longer match the stored
    // layout.
    const Case cases[] = {
        {"ALTER TABLE Personen RENAME TO p_alt; ALTER TABLE p_alt RENAME TO personen", nullptr},
        {"ALTER TABLE Personen ADD COLUMN Extra TEXT", "weichen ab"},
        {"ALTER TABLE Personen RENAME COLUMN Ort TO Stadt", "weichen ab"},
    };
    for (const Case& c : cases) {
        createPeople();
        addPeople({{1, "Anna", "Köln"}});
        // Goes straight to SQLite, so the catalogue is not told and keeps the old layout.
        ASSERT_EQ(sqlite3_exec(db->handle(), c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.sql;
        Database fresh(home.path());
        Table t(fresh);
        t.setTableName("Personen");
        if (!c.refused) {
            t.open();
            EXPECT_EQ(t.fieldByName("Ort").asString(), "Köln") << c.sql;
            continue;
        }
        try {
            t.open();
            ADD_FAILURE() << c.sql << ": opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(c.refused)) << qPrintable(e.message());
        }
        EXPECT_FALSE(t.isOpen());
    }
}

// The message is meant for the user, while the statement and SQLite's own English text go into the
// detail. Both parts are checked, so that neither ends up in the other.
TEST_F(EngineTest, StoreErrorsNameTheTableAndTheCauseInGerman) {
    VX_SQLITE_ONLY();
    struct Case {
        const char* pragma;
        const char* message;
        const char* cause;  // as SQLite says it, in the detail only
    };
    const Case cases[] = {
        {"PRAGMA query_only=1", "Tabelle 'Personen': Die Datenbank ist schreibgeschützt.",
         "readonly"},
        {"PRAGMA max_page_count=1", "Tabelle 'Personen': Der Datenträger ist voll.", "full"},
    };
    for (const Case& c : cases) {
        createPeople();
        Table t(*db);
        t.setTableName("Personen");
        t.open();
        ASSERT_EQ(sqlite3_exec(db->handle(), c.pragma, nullptr, nullptr, nullptr), SQLITE_OK);
        try {
            // Enough records to fill any page the store has left.
            for (int id = 1; id <= 2000; ++id) {
                t.append();
                t.fieldByName("ID").setValue(id);
                t.fieldByName("Name").setValue(QString(20, 'x'));
                t.fieldByName("Ort").setValue(QString(20, 'y'));
                t.post();
            }
            ADD_FAILURE() << c.pragma << ": saved";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_TRUE(e.detail().contains("INSERT")) << qPrintable(e.detail());
            EXPECT_TRUE(e.detail().contains(c.cause)) << qPrintable(e.detail());
        }
        // The record whose save failed is still being entered and has to be given up first.
        t.cancel();
        t.close();
        // Both settings are undone after each case. They last as long as the connection, so the
        // next createPeople() would fail otherwise.
        ASSERT_EQ(sqlite3_exec(db->handle(), "PRAGMA query_only=0", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db->handle(), "PRAGMA max_page_count=1073741823", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    }
}

TEST_F(EngineTest, AStoreThatCannotBeWrittenIsReadOnly) {
    VX_SQLITE_ONLY();
    const QString data = subFolder(home, "Daten");
    db->createTable(data, people());
    EXPECT_FALSE(db->isReadOnly(data));
    EXPECT_FALSE(db->isReadOnly(home.path()));
    // Lets go of the store so that the next question opens the file anew and meets its changed
    // state. The same is done again before the guard ends.
    db->detachFolder(data);
    {
        // Read-only for root too: permissions do not stop root, the immutable flag does.
        const vx::test::UnwritableFile file(QDir(data).filePath(Database::storeFileName()));
        if (!file.active())
            GTEST_SKIP() << "this system lets the process write the file anyway";
        EXPECT_TRUE(db->isReadOnly(data));
        // Being read-only is a matter of the single store, so the main one is not affected.
        EXPECT_FALSE(db->isReadOnly(home.path()));
        db->detachFolder(data);
    }
    EXPECT_FALSE(db->isReadOnly(data)) << "attached again, writable";
}

TEST_F(EngineTest, ASaveInsideAReadScopeIsCommittedAtOnce) {
    VX_SQLITE_ONLY();
    createPeople();
    addStandardPeople();
    auto t = openPeople();
    const OtherConnection other(home.path());
    {
        const ReadScope read(*db);
        t->first();
        t->edit();
        t->fieldByName("Name").setValue("Neu");
        t->post();
        // Checked while the scope is still open: the save may not wait for the scope's end to
        // reach other processes.
        EXPECT_EQ(other.value("SELECT Name FROM Personen WHERE ID=1"), "Neu");
        // The save must not lose the position in the table, since the scope goes on reading from
        // there.
        EXPECT_TRUE(t->next());
        t->edit();
        t->fieldByName("Name").setValue("Zweiter");
        t->post();
    }
    EXPECT_FALSE(db->backend().inTransaction());
    EXPECT_EQ(other.value("SELECT Name FROM Personen WHERE ID=2"), "Zweiter");
}

TEST_F(EngineTest, ATransactionBegunInsideAReadScopeIsNotCommittedByIt) {
    VX_SQLITE_ONLY();
    createPeople();
    addStandardPeople();
    auto t = openPeople();
    const OtherConnection other(home.path());
    // Held in an optional so that it can be ended by hand before the transaction. Block scope
    // alone would end them in the opposite order.
    std::optional<ReadScope> read(std::in_place, *db);
    t->first();
    Transaction tx(*db);
    t->append();
    t->fieldByName("ID").setValue(11);
    t->post();
    // The scope began first, but the transaction now open is not its own, so ending the scope must
    // leave it running. The other process still counts 10 records without number 11.
    read.reset();
    EXPECT_TRUE(db->backend().inTransaction());
    EXPECT_EQ(other.value("SELECT count(*) FROM Personen"), "10");
    tx.rollback();
    EXPECT_EQ(openPeople()->recordCount(), 10);
}
