// The cursor's record locks and table use against the lock registry of a real second process,
// on the backend of the test run.
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/EngineFixture.h"
#include "platform/db/tests/lockhelper/IncrementJob.h"
#include "platform/db/tests/lockhelper/LockHelperProcess.h"

#include <QHash>
#include <QSysInfo>
#include <QThread>
#include <functional>

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

using OtherProcess = vx::db::test::LockHelperProcess;

// Fixture that puts the test database under a lock registry opened on the test's home folder, so
// that a helper process started on the same folder competes for the same record and table locks.
// The ten standard people are added before the lock service is attached.
class RegistryLocks : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
        addStandardPeople();
        registry = vx::test::openTestLockRegistry(home.path(), "Max Muster");
        service = std::make_unique<RegistryLockService>(*registry);
        // The database gets a bare pointer, the fixture keeps ownership; the service therefore has
        // to live until TearDown has detached it.
        db->setLockService(service.get());
        // The folder in the form the helper's commands take it. Both sides must arrive at the same
        // folder, table and key, or their locks would never meet.
        store = Database::cleanFolder(home.path());
    }
    // Detaches the service while it still exists: the fixture's own members are destroyed after
    // this, but before the base class's database.
    void TearDown() override { db->setLockService(nullptr); }

    // Runs f and hands back the code of the DbError it throws, with the holder's name if asked
    // for. Other exceptions pass through and fail the test by themselves.
    ErrorCode failure(const std::function<void()>& f, QString* holder = nullptr) {
        try {
            f();
        } catch (const DbError& e) {
            if (holder)
                *holder = e.holderUser();
            return e.code();
        }
        // Nothing was thrown: the failure is recorded here, and the code returned is only a filler
        // that none of the callers expects, so their comparison fails as well.
        ADD_FAILURE() << "no error";
        return ErrorCode::Sql;
    }

    // Edits the current record once the lock of a killed holder is gone: a server lets the
    // session go a moment after the process, until then the record reads as locked. The wait
    // has CTest's deadline.
    static void editOnceFree(Table& t) {
        for (;;) {
            try {
                t.edit();
                return;
            } catch (const DbError& e) {
                // Only the lock is worth waiting for. Any other error would come back on each
                // attempt and keep the loop running until the deadline.
                if (e.code() != ErrorCode::RecordLocked)
                    throw;
                QThread::msleep(20);
            }
        }
    }

    // The service refers to the registry, so it is declared after it: members are destroyed in
    // reverse order, and the service goes first.
    std::unique_ptr<AbstractLockRegistry> registry;
    std::unique_ptr<RegistryLockService> service;
    QString store;
};

}  // namespace

// Tries the conflict in both directions: first the other process holds the record and the cursor
// is refused, then the cursor holds it and the other is refused. The lock has to be gone after
// post as well as after cancel.
TEST_F(RegistryLocks, RecordLocksBetweenTheCursorAndAnotherProcess) {
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    auto t = openPeople();
    ASSERT_TRUE(t->findKey({3}));

    EXPECT_EQ(other.send({"lock", store, "personen", "3", "bucht"}), "ok");
    QString holder;
    EXPECT_EQ(failure([&] { t->edit(); }, &holder), ErrorCode::RecordLocked);
    EXPECT_EQ(holder, "Erika Müller");
    EXPECT_EQ(failure([&] { t->deleteRecord(); }), ErrorCode::RecordLocked);
    // A refused edit or delete must leave the cursor as it was, still browsing and on the same
    // record, since the next edit goes ahead without another findKey.
    EXPECT_EQ(t->state(), State::Browse);
    EXPECT_EQ(t->recordCount(), 10) << "nothing deleted";
    EXPECT_EQ(other.send({"unlock", store, "personen", "3"}), "ok");

    // The booking-lock pattern: held in edit, the other process reads who holds it.
    t->edit();
    EXPECT_TRUE(other.send({"holder", store, "personen", "3"}).startsWith("holder\tMax Muster\t"));
    EXPECT_TRUE(
        other.send({"lock", store, "personen", "3"}).startsWith("error\tRecordLocked\tMax Muster"));
    t->fieldByName("Name").setValue("Neu");
    t->post();
    EXPECT_EQ(other.send({"holder", store, "personen", "3"}), "none");
    // The same check for cancel: the edit changes nothing, and its lock must still be given back.
    t->edit();
    t->cancel();
    EXPECT_EQ(other.send({"holder", store, "personen", "3"}), "none");
}

// A refused edit names the table as the program does, the key as the user reads it and the
// holder with his workstation, or says that they are unknown.
TEST_F(RegistryLocks, ARefusalNamesTheTableTheKeyAndTheHolder) {
    TableDef turnover;
    turnover.name = "ArtikelUmsatz";
    turnover.fields = {fld("Jahr", FieldType::Integer), str("ArtikelIDa", 20),
                       fld("Menge", FieldType::Float)};
    turnover.primaryKey = {"Jahr", "ArtikelIDa"};
    db->createTable(home.path(), turnover);
    {
        // A block of its own, so that this table object is gone before the cases open the table
        // again.
        Table t(*db);
        t.setFolder(home.path());
        t.setTableName("artikelumsatz.db");
        t.open();
        t.append();
        t.fieldByName("Jahr").setValue(1);
        t.fieldByName("ArtikelIDa").setValue("A120264");
        t.post();
    }
    const QString host = QSysInfo::machineHostName();
    struct Case {
        const char* holder;
        const char* table;  // as the program opens it
        QVariantList key;
        // A key of several fields is locked as one string joined by the character 0x1f, while the
        // message shows it with a slash: year 1 and article A120264 are locked as "1", 0x1f,
        // "A120264" and read as 1/A120264.
        QString lockKey;  // as the cursor locks it
        QString text;
    };
    const Case cases[] = {
        {"Erika Müller",
         "Personen",
         {3},
         "3",
         "Der Datensatz 3 in Personen wird von Erika Müller auf " + host + " bearbeitet."},
        {"Erika Müller",
         "artikelumsatz.db",
         {1, "A120264"},
         QString("1") + QChar(0x1f) + "A120264",
         "Der Datensatz 1/A120264 in ArtikelUmsatz wird von Erika Müller auf " + host +
             " bearbeitet."},
        {"",
         "PERSONEN",
         {3},
         "3",
         "Der Datensatz 3 in Personen wird von einem unbekannten Benutzer auf " + host +
             " bearbeitet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The helper's user is fixed when the process starts, so each case needs a process of its
        // own. The empty name makes the holder unknown.
        OtherProcess other(home.path(), c.holder);
        ASSERT_TRUE(other.ready());
        Table t(*db);
        t.setFolder(home.path());
        t.setTableName(c.table);
        t.open();
        ASSERT_TRUE(t.findKey(c.key));
        // The table goes to the helper in lower case with its extension kept: "PERSONEN" becomes
        // "personen", "artikelumsatz.db" stays as it is.
        ASSERT_EQ(other.send({"lock", store, QString(c.table).toLower(), c.lockKey}), "ok");
        // Edit and delete must be refused with the same code and the same words. The first refusal
        // changes nothing, so the second attempt meets the same lock.
        for (const auto& attempt :
             std::vector<std::function<void()>>{[&] { t.edit(); }, [&] { t.deleteRecord(); }}) {
            try {
                attempt();
                // Records the failure without leaving the test, so the second attempt and the
                // unlock below still run.
                ADD_FAILURE() << "not refused";
            } catch (const DbError& e) {
                EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
                EXPECT_EQ(e.message().toStdString(), c.text.toStdString());
            }
        }
        EXPECT_EQ(other.send({"unlock", store, QString(c.table).toLower(), c.lockKey}), "ok");
    }
}

// A table another process uses is named as the program spells it, however it was opened.
TEST_F(RegistryLocks, ATableRefusalNamesTheTableAsTheProgramSpellsIt) {
    const QString host = QSysInfo::machineHostName();
    // The wording depends on what the other holds. An exclusive holder refuses even a shared open
    // and is reported as using the table exclusively; a shared holder refuses only an exclusive
    // open and is reported as having it open.
    const struct {
        const char* opened;  // as this process opens it
        const char* theirs;  // how the other holds it
        bool exclusive;      // this process's open
        QString text;
    } cases[] = {
        {"personen", "exclusive", false,
         "Die Tabelle Personen wird von Erika Müller auf " + host + " exklusiv verwendet."},
        {"PERSONEN.db", "shared", true,
         "Die Tabelle Personen ist von Erika Müller auf " + host + " geöffnet."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        OtherProcess other(home.path(), "Erika Müller");
        ASSERT_TRUE(other.ready());
        // The other process holds "personen" in both cases, while this one opens "personen" or
        // "PERSONEN.db". The refusal shows that both spellings lead to the same table lock.
        ASSERT_EQ(other.send({"open", store, "personen", c.theirs}), "ok");
        Table t(*db);
        t.setFolder(home.path());
        t.setTableName(c.opened);
        t.setExclusive(c.exclusive);
        try {
            t.open();
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message().toStdString(), c.text.toStdString());
        }
        EXPECT_EQ(other.send({"close", store, "personen", c.theirs}), "ok");
    }
}

// A process that dies without unlocking must not leave its record locked for good.
TEST_F(RegistryLocks, AKilledHolderBlocksNobody) {
    auto t = openPeople();
    {
        OtherProcess other(home.path(), "Erika Müller");
        ASSERT_TRUE(other.ready());
        EXPECT_EQ(other.send({"lock", store, "personen", "5"}), "ok");
        // Opening the cursor above already counts as use of the table, even though no record is
        // being edited, so exclusive use is refused to the other.
        EXPECT_TRUE(other.send({"open", store, "personen", "exclusive"})
                        .startsWith("error\tTableInUse\tMax Muster"))
            << "this process has it open";
        // Killed while it holds record 5: no unlock command is sent, so the lock can go only
        // because its holder is gone.
        other.kill();
    }
    ASSERT_TRUE(t->findKey({5}));
    editOnceFree(*t);
    EXPECT_EQ(t->state(), State::Edit);
    t->cancel();
}

// Goes through the combinations of table use: exclusive against shared, shared against exclusive,
// shared beside shared, and emptying, which is refused as long as another process has the table
// open.
TEST_F(RegistryLocks, SharedExclusiveAndEmptying) {
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    Table t(*db);
    t.setTableName("Personen");

    EXPECT_EQ(other.send({"open", store, "personen", "exclusive"}), "ok");
    EXPECT_EQ(failure([&] { t.open(); }), ErrorCode::TableExclusive);
    EXPECT_EQ(other.send({"close", store, "personen", "exclusive"}), "ok");

    EXPECT_EQ(other.send({"open", store, "personen", "shared"}), "ok");
    t.setExclusive(true);
    EXPECT_EQ(failure([&] { t.open(); }), ErrorCode::TableInUse);
    // Emptying is refused with the same code as an exclusive open, although the other process only
    // shares the table.
    EXPECT_EQ(failure([&] { db->emptyTable(home.path(), "Personen"); }), ErrorCode::TableInUse);
    // After the two refusals the same table object must still open normally, now shared beside the
    // other's shared use.
    t.setExclusive(false);
    t.open();
    EXPECT_EQ(other.send({"close", store, "personen", "shared"}), "ok");
    t.close();

    t.setExclusive(true);
    t.open();
    EXPECT_TRUE(
        other.send({"open", store, "personen", "shared"}).startsWith("error\tTableExclusive"));
    // This process's own exclusive use does not stand in the way of emptying, and the open cursor
    // shows the empty table without being opened again.
    db->emptyTable(home.path(), "Personen");
    EXPECT_TRUE(t.isEmpty());
    t.close();
    EXPECT_EQ(other.send({"open", store, "personen", "shared"}), "ok");
}

// Two processes change one field at the same time. The final value tells whether each save saw the
// one before it.
TEST_F(RegistryLocks, SavesInsideTransactionsOfTwoProcessesLoseNoUpdate) {
    // Each process adds 1 to the same field again and again, every save inside a transaction:
    // a lock let go before the commit lets the other read the old value and overwrite.
    constexpr int kTimes = 60;
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    // The helper answers before it has done its share, so both processes count at the same time.
    // Its "done" line is read only after this process has finished its own part.
    ASSERT_EQ(other.send({"increment", "Personen", "1", "Alter", QString::number(kTimes)}),
              "started");
    EXPECT_EQ(vx::db::test::incrementInTransactions(*db, "Personen", 1, "Alter", kTimes), kTimes);
    EXPECT_EQ(other.nextLine(), "done\t" + QString::number(kTimes));

    auto t = openPeople();
    ASSERT_TRUE(t->findKey({1}));
    // Record 1 starts at 40 and gets 60 from each side: 40 + 2 * 60 = 160. Each lost update would
    // make the result smaller by one.
    EXPECT_EQ(t->fieldByName("Alter").asInteger(), 40 + 2 * kTimes);
}

// Within a transaction the lock of a save belongs to the outermost transaction. Neither the commit
// of an inner one nor a later edit and cancel of the same record may free it, whereas both commit
// and rollback of the outer one must.
TEST_F(RegistryLocks, ALockTakenForASaveInsideATransactionLastsUntilItsEnd) {
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    auto t = openPeople();
    // The order of the rounds matters: the first commits "Neu", the second writes "Weg" and rolls
    // it back. The name must therefore read "Neu" after both.
    for (const bool commit : {true, false}) {
        ASSERT_TRUE(t->findKey({3}));
        t->edit();
        {
            Transaction outer(*db);
            {
                Transaction inner(*db);
                t->fieldByName("Name").setValue(commit ? "Neu" : "Weg");
                t->post();
                // Commits only the inner level. The outer transaction can still take the change
                // back, so another process must not get the record yet.
                inner.commit();
            }
            EXPECT_TRUE(
                other.send({"lock", store, "personen", "3"}).startsWith("error\tRecordLocked"))
                << "saved, not yet committed";
            // This edit claims a lock that the save already holds. Its cancel gives up the edit's
            // claim only.
            t->edit();
            t->cancel();
            EXPECT_TRUE(
                other.send({"lock", store, "personen", "3"}).startsWith("error\tRecordLocked"))
                << "an edit cancelled after the save keeps the save's lock";
            if (commit)
                outer.commit();
            else
                outer.rollback();
        }
        EXPECT_EQ(other.send({"holder", store, "personen", "3"}), "none") << commit;
        EXPECT_EQ(t->fieldByName("Name").asString(), "Neu");
    }
    // A delete inside a transaction likewise.
    ASSERT_TRUE(t->findKey({5}));
    {
        Transaction tx(*db);
        t->deleteRecord();
        EXPECT_TRUE(other.send({"lock", store, "personen", "5"}).startsWith("error\tRecordLocked"));
        // The rollback brings the record back and must free the lock of the delete too; the
        // helper's successful lock below shows it.
        tx.rollback();
    }
    EXPECT_EQ(other.send({"lock", store, "personen", "5"}), "ok");
    EXPECT_EQ(other.send({"unlock", store, "personen", "5"}), "ok");
}

// Several saves collect their locks until the commit, which frees them together. A lock that an
// edit outside those saves still needs has to survive it.
TEST_F(RegistryLocks, TheLocksOfEverySaveInATransactionAreFreedTogetherAtItsEnd) {
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    auto t = openPeople();
    // A second cursor of the same process. Its edit of record 3 succeeds although the transaction
    // holds that lock, because locks are refused between processes, not between cursors of one.
    auto second = openPeople();
    const auto holder = [&](int key) {
        return other.send({"holder", store, "personen", QString::number(key)});
    };
    {
        Transaction tx(*db);
        for (const int key : {1, 3, 5}) {
            ASSERT_TRUE(t->findKey({key}));
            t->edit();
            t->fieldByName("Name").setValue(QString("Name %1").arg(key));
            t->post();
        }
        // Our own lock on a saved record, taken once more by an edit still open at the end.
        ASSERT_TRUE(second->findKey({3}));
        second->edit();
        for (const int key : {1, 3, 5})
            EXPECT_NE(holder(key), "none") << key;
        tx.commit();
    }
    EXPECT_EQ(holder(1), "none");
    EXPECT_EQ(holder(5), "none");
    EXPECT_NE(holder(3), "none") << "the open edit keeps its lock";
    // Record 3 was claimed twice, by the transaction and by this edit. The commit ended the first
    // claim, the cancel ends the second, and only then is the record free.
    second->cancel();
    EXPECT_EQ(holder(3), "none");
    for (const int key : {1, 3, 5}) {
        ASSERT_TRUE(t->findKey({key}));
        EXPECT_EQ(t->fieldByName("Name").asString(), QString("Name %1").arg(key));
    }
}

// Follows a walk over the ten records and asks the other process at each step what it can lock:
// records still ahead, the one being edited, those finished, and one the other process holds
// itself.
TEST_F(RegistryLocks, AWalkLockingAheadHoldsEachRecordAgainstAnotherProcessAsAnEditWould) {
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    // Tries the lock and gives it back at once if it was granted, so that asking leaves nothing
    // behind for the walk to run into. Only the first three tab-separated parts are returned; "ok"
    // has no tabs and comes back whole.
    const auto lockByOther = [&](int key) {
        const QString answer = other.send({"lock", store, "personen", QString::number(key)});
        if (answer == "ok")
            other.send({"unlock", store, "personen", QString::number(key)});
        return answer.section('\t', 0, 2);
    };
    const QString refused = "error\tRecordLocked\tMax Muster";
    // Taken before the walk begins, so that locking ahead meets a record it cannot have. The walk
    // must still visit record 4; only its edit is refused.
    ASSERT_EQ(other.send({"lock", store, "personen", "4"}), "ok");
    auto t = openPeople();
    QStringList seen;
    {
        SnapshotWalk walk(*t, SnapshotWalk::EditEach);
        while (walk.next()) {
            const int id = int(t->fieldByName("ID").asInteger());
            seen << QString::number(id);
            if (id == 1) {
                EXPECT_EQ(lockByOther(1), refused) << "locked before its edit";
                EXPECT_EQ(lockByOther(9), refused) << "locked ahead";
            }
            if (id == 4) {
                QString holder;
                EXPECT_EQ(failure([&] { t->edit(); }, &holder), ErrorCode::RecordLocked);
                EXPECT_EQ(holder, "Erika Müller") << "another's lock is no lock of the walk";
                continue;
            }
            if (id == 8)
                continue;  // passed over without an edit
            t->edit();
            EXPECT_EQ(lockByOther(id), refused) << id;
            if (id == 2) {
                t->cancel();
            } else {
                t->fieldByName("Ort").setValue("Walk");
                t->post();
            }
            EXPECT_EQ(lockByOther(id), "ok") << "given back on post and cancel: " << id;
        }
        // Asked after next() has returned false but while the walk object still exists: reaching
        // the end is enough to free record 8, without waiting for the destructor.
        EXPECT_EQ(lockByOther(8), "ok") << "the walk's end gives back what it did not edit";
    }
    EXPECT_EQ(seen, ids("1 2 3 4 5 6 7 8 9 10"));
    EXPECT_EQ(other.send({"unlock", store, "personen", "4"}), "ok");
    // Saved, cancelled and passed-over records alike, nothing else.
    QStringList places;
    for (const int id : {1, 2, 3, 4, 8, 10}) {
        ASSERT_TRUE(t->findKey({id}));
        places << t->fieldByName("Ort").asString();
    }
    // Records 1, 3 and 10 were saved with the new place. Record 2 was cancelled, 4 refused and 8
    // passed over, so these keep what they had.
    EXPECT_EQ(places, QStringList({"Walk", "Köln", "Walk", "Hamburg", "", "Walk"}));

    // Closing the table gives back the locks taken ahead, too.
    {
        // This walk is left after its first record, with locks ahead still held. Closing the table
        // must free them although the walk object is still alive.
        SnapshotWalk walk(*t, SnapshotWalk::EditEach);
        ASSERT_TRUE(walk.next());
        EXPECT_EQ(lockByOther(5), refused);
        t->close();
        EXPECT_EQ(lockByOther(5), "ok");
    }
}

namespace {

// One selection of records to lock ahead. The id lists are separated by blanks; "held" is in
// ascending order, because the test asks for the ids from 1 to 10 whatever the order of the marks.
struct AheadCase {
    const char* name;
    const char* marked;        // in the order given
    const char* deletedSince;  // after the marks were taken
    bool firstOfWalk;          // whole records, else the fields edits ask for
    const char* held;
};

class LockingAhead : public RegistryLocks, public ::testing::WithParamInterface<AheadCase> {};

}  // namespace

// Records locked ahead, whether their row ids follow each other or not: each marked record
// still there is held and edited as stored, no other.
TEST_P(LockingAhead, HoldsTheMarkedRecordsAndReadsThemAsStored) {
    // The marks are taken first, then another cursor deletes some of the records, and only then is
    // the lock asked for. Marks may thus point at records that are gone, which must be skipped
    // without an error.
    const AheadCase& c = GetParam();
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    auto t = openPeople();
    std::vector<Bookmark> marks;
    for (const QString& id : ids(c.marked)) {
        ASSERT_TRUE(t->findKey({id.toInt()}));
        marks.push_back(t->bookmark());
    }
    // Read after the deletions and before the locking through a separate cursor, as the measure
    // for what the edits must show later.
    QHash<int, QStringList> stored;
    {
        auto reader = openPeople();
        for (const QString& id : ids(c.deletedSince)) {
            ASSERT_TRUE(reader->findKey({id.toInt()}));
            reader->deleteRecord();
        }
        for (reader->first(); !reader->eof(); reader->next())
            stored.insert(
                int(reader->fieldByName("ID").asInteger()),
                {reader->fieldByName("Name").asString(), reader->fieldByName("Ort").asString()});
    }
    t->lockForEdit(marks, c.firstOfWalk);
    QStringList held;
    // Asks for all ten ids and not just the marked ones, so that a lock on a neighbour shows up
    // too: with 2 3 5 6 marked, record 4 has to stay free.
    for (int id = 1; id <= 10; ++id) {
        const QString key = QString::number(id);
        const QString answer = other.send({"lock", store, "personen", key});
        if (answer == "ok")
            other.send({"unlock", store, "personen", key});
        else if (answer.startsWith("error\tRecordLocked\tMax Muster"))
            held << key;
        else
            ADD_FAILURE() << id << ": " << answer.toStdString();
    }
    EXPECT_EQ(held, ids(c.held));
    for (const QString& id : ids(c.held)) {
        ASSERT_TRUE(t->findKey({id.toInt()}));
        // The edit has to work on what was read with the lock: whichever way the records were
        // fetched, name and place must match the stored ones.
        t->edit();
        EXPECT_EQ(
            QStringList({t->fieldByName("Name").asString(), t->fieldByName("Ort").asString()}),
            stored.value(id.toInt()))
            << id.toStdString();
        t->cancel();
    }
    t->close();
}

// Consecutive ids, a gap, descending order, a single mark and a record deleted in between, some
// read as whole records and some for edits. With 3 4 5 marked and 4 deleted, 3 and 5 are held. The
// case name becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(
    Marks, LockingAhead,
    ::testing::Values(AheadCase{"Following", "2 3 4 5", "", true, "2 3 4 5"},
                      AheadCase{"FollowingForEdits", "2 3 4 5", "", false, "2 3 4 5"},
                      AheadCase{"WithAGap", "2 3 5 6", "", true, "2 3 5 6"},
                      AheadCase{"Backwards", "6 5 4", "", false, "4 5 6"},
                      AheadCase{"One", "7", "", true, "7"},
                      AheadCase{"FollowingWithOneDeletedSince", "3 4 5", "4", true, "3 5"},
                      AheadCase{"FollowingForEditsWithOneDeletedSince", "3 4 5 6", "5", false,
                                "3 4 6"}),
    [](const auto& info) { return std::string(info.param.name); });

// Locks taken ahead and locks of saves end at different times: the walk gives back what it only
// passed over when it ends, while the transaction keeps what was saved until its commit.
TEST_F(RegistryLocks, InsideATransactionTheWalksSavesKeepTheirLocksUntilTheCommit) {
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    auto t = openPeople();
    {
        Transaction tx(*db);
        SnapshotWalk walk(*t, SnapshotWalk::EditEach);
        while (walk.next()) {
            if (t->fieldByName("ID").asInteger() % 2)
                continue;
            t->edit();
            t->fieldByName("Alter").setValue(1);
            t->post();
        }
        // The walk has ended but the commit is still to come. Records 2 and 10 were saved and stay
        // locked; 3 was odd, passed over, and is free already.
        for (const char* key : {"2", "3", "10"})
            EXPECT_EQ(other.send({"holder", store, "personen", key}).section('\t', 0, 1),
                      QString(key) == "3" ? "none" : "holder\tMax Muster")
                << key;
        tx.commit();
    }
    for (const char* key : {"2", "10"})
        EXPECT_EQ(other.send({"holder", store, "personen", key}), "none") << key;
    t->setFilter("Alter=1");
    t->setFiltered(true);
    // The even ids 2, 4, 6, 8 and 10 were saved with the value 1, which makes five records.
    EXPECT_EQ(t->recordCount(), 5);
}

// Locks taken as a group must vanish with their process like single ones, and a refusal within the
// group must not cost the others.
TEST_F(RegistryLocks, GroupLocksOfAKilledProcessBlockNobody) {
    auto t = openPeople();
    {
        OtherProcess other(home.path(), "Erika Müller");
        ASSERT_TRUE(other.ready());
        ASSERT_TRUE(t->findKey({6}));
        t->edit();  // held here: refused to the other, the rest taken
        // One digit for each key asked for, in order: 5 taken, 6 refused because it is in edit
        // here, 7 taken.
        EXPECT_EQ(other.send({"lockmany", store, "personen", "5", "6", "7"}), "taken\t1\t0\t1");
        EXPECT_TRUE(
            other.send({"holder", store, "personen", "6"}).startsWith("holder\tMax Muster"));
        EXPECT_TRUE(
            other.send({"holder", store, "personen", "7"}).startsWith("holder\tErika Müller"));
        t->cancel();
        // Starts a walk while the other process still holds 5 and 7. The walk begins all the same,
        // and the edit of record 5 is refused.
        SnapshotWalk walk(*t, SnapshotWalk::EditEach);
        ASSERT_TRUE(walk.next());
        ASSERT_TRUE(t->findKey({5}));
        EXPECT_EQ(failure([&] { t->edit(); }), ErrorCode::RecordLocked);
        other.kill();
    }
    for (const int key : {5, 7}) {
        ASSERT_TRUE(t->findKey({key}));
        editOnceFree(*t);
        t->cancel();
    }
}

// Values read ahead can be out of date by the time the walk reaches them. The cursor must show the
// newer ones, and its own save must not write the old ones back.
TEST_F(RegistryLocks, ARecordReadAheadShowsAndKeepsWhatWasSavedMeanwhile) {
    // A save that takes no lock: another connection (as a program that writes by plain SQL
    // would), then another cursor of this process, which counts as this process's lock.
    auto plainWriter = vx::test::openTestDatabase(home.path());
    auto second = openPeople();
    auto t = openPeople();
    SnapshotWalk walk(*t, SnapshotWalk::EditEach);
    // Moves to record 1 and reads ahead. The saves to records 2 and 3 have to come after this
    // step, or there would be no outdated values to test.
    ASSERT_TRUE(walk.next());
    Table other(*plainWriter);
    other.setFolder(home.path());
    other.setTableName("Personen");
    other.open();
    ASSERT_TRUE(other.findKey({2}));
    other.edit();
    other.fieldByName("Name").setValue("Anders");
    other.post();
    ASSERT_TRUE(second->findKey({3}));
    second->edit();
    second->fieldByName("Name").setValue("Zweiter");
    second->post();
    QStringList names;
    while (walk.next()) {
        names << t->fieldByName("Name").asString();
        const int id = int(t->fieldByName("ID").asInteger());
        if (id != 2 && id != 3)
            continue;
        t->edit();
        EXPECT_EQ(t->fieldByName("Name").asString(), id == 2 ? "Anders" : "Zweiter");
        t->fieldByName("Ort").setValue("Trier");
        t->post();
    }
    // Record 1 was passed before the list began, so the first two names belong to records 2 and 3.
    EXPECT_EQ(names.mid(0, 2), QStringList({"Anders", "Zweiter"}));
    for (const int id : {2, 3}) {
        ASSERT_TRUE(other.findKey({id}));
        // This cursor has read the records before, so it fetches them again in order to compare
        // with what the walk's save left in the table.
        other.refreshRecord();
        EXPECT_EQ(other.fieldByName("Name").asString(), id == 2 ? "Anders" : "Zweiter");
        EXPECT_EQ(other.fieldByName("Ort").asString(), "Trier");
    }
}

namespace {

// Records 11 to 400 after the standard ten: a walk reads them ahead in several groups.
std::vector<QVariantList> manyPeople() {
    std::vector<QVariantList> rows;
    // Each value except the fixed date follows from the id, so that checks can work it out again.
    // Record 200 has "N200", "O200", 200 % 90 = 20, true, and 200 * 0.5 = 100.0.
    for (int id = 11; id <= 400; ++id)
        rows.push_back({id, QString("N%1").arg(id), QString("O%1").arg(id), id % 90, id % 2 == 0,
                        "2024-01-01", id * 0.5});
    return rows;
}

}  // namespace

// The fields used change in the course of the walk, so that a record read ahead may lack a field
// that is then asked for. Such a field must still show its stored value, before the edit, within
// it and after the post, and must not be spoiled by saving.
TEST_F(RegistryLocks, LaterGroupsOfAWalkShowAndSaveEveryFieldAsStored) {
    addPeople(manyPeople());
    auto t = openPeople();
    int asked = 0;
    {
        SnapshotWalk walk(*t, SnapshotWalk::EditEach);
        while (walk.next()) {
            const int id = int(t->fieldByName("ID").asInteger());
            if (id <= 10)
                continue;
            // The first group asks for the name and the place only.
            EXPECT_EQ(t->fieldByName("Name").asString(), QString("N%1").arg(id));
            // Reads the amount before the edit, from record 201 on. The multiples of 3 up to 399
            // make 67 reads, enough for the count checked after the walk.
            if (id > 200 && id % 3 == 0) {
                ++asked;
                EXPECT_DOUBLE_EQ(t->fieldByName("Betrag").asFloat(), id * 0.5) << id;
            }
            t->edit();
            if (id <= 128) {
                t->fieldByName("Ort").setValue("W");
                t->post();
                continue;
            }
            if (id % 4 == 0) {
                // Both the old value and the current one have to be right for a field that this
                // edit has not touched.
                EXPECT_EQ(t->fieldByName("Alter").oldValue().toInt(), id % 90) << id;
                EXPECT_EQ(t->fieldByName("Alter").asInteger(), id % 90) << id;
            }
            if (id % 5 == 0)
                t->fieldByName("Datum").setValue(QDate(2025, 5, 5));
            // Comes after the date was set, so a record such as 140, divisible by 5 and by 7, has
            // two changes to take back. After the cancel the amount must be the stored one, not
            // -1.
            if (id % 7 == 0) {
                t->fieldByName("Betrag").setValue(-1.0);
                t->cancel();
                EXPECT_DOUBLE_EQ(t->fieldByName("Betrag").asFloat(), id * 0.5) << id;
                continue;
            }
            t->fieldByName("Ort").setValue("W");
            t->post();
            EXPECT_EQ(t->fieldByName("Aktiv").asBoolean(), id % 2 == 0) << id;
        }
    }
    EXPECT_GT(asked, 50);
    // Read by a cursor of its own: what the walk left alone is as stored.
    auto check = openPeople();
    // Collects the ids that differ, so that one failure shows which records are affected instead
    // of stopping at the first.
    QStringList wrong;
    for (check->first(); !check->eof(); check->next()) {
        const int id = int(check->fieldByName("ID").asInteger());
        if (id <= 10)
            continue;
        // Repeats the walk's branches. Record 126 is divisible by 7 but was saved, being below
        // 129. Record 140 was cancelled and keeps "O140" and the old date; 145 was saved with "W"
        // and the new date.
        const bool cancelled = id > 128 && id % 7 == 0;
        const bool dated = id > 128 && id % 5 == 0 && !cancelled;
        if (check->fieldByName("Name").asString() != QString("N%1").arg(id) ||
            check->fieldByName("Ort").asString() != (cancelled ? QString("O%1").arg(id) : "W") ||
            check->fieldByName("Alter").asInteger() != id % 90 ||
            check->fieldByName("Aktiv").asBoolean() != (id % 2 == 0) ||
            check->fieldByName("Datum").asDate() !=
                (dated ? QDate(2025, 5, 5) : QDate(2024, 1, 1)) ||
            check->fieldByName("Betrag").asFloat() != id * 0.5)
            wrong << QString::number(id);
    }
    EXPECT_EQ(wrong, QStringList());
}

// The same two conflicts far into a walk, beyond the first records read: a save from another
// connection, and a lock of another process that was there before the walk began.
TEST_F(RegistryLocks, ALaterGroupOfAWalkSeesAnothersSaveAndRefusesAnothersLock) {
    addPeople(manyPeople());
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    ASSERT_EQ(other.send({"lock", store, "personen", "300"}), "ok");
    auto plainWriter = vx::test::openTestDatabase(home.path());
    Table writer(*plainWriter);
    writer.setFolder(home.path());
    writer.setTableName("Personen");
    writer.open();
    auto t = openPeople();
    QStringList refused;
    {
        SnapshotWalk walk(*t, SnapshotWalk::EditEach);
        while (walk.next()) {
            const int id = int(t->fieldByName("ID").asInteger());
            if (id == 150) {
                // Read ahead already: one field the walk asks for, one it never did.
                ASSERT_TRUE(writer.findKey({200}));
                writer.edit();
                writer.fieldByName("Name").setValue("Anders");
                writer.fieldByName("Datum").setValue(QDate(2030, 3, 3));
                writer.post();
            }
            // Taken before the edit, to tell apart what the cursor shows while passing and what it
            // reads once the record is in edit.
            const QString name = t->fieldByName("Name").asString();
            try {
                t->edit();
            } catch (const DbError& e) {
                // Being refused is expected for one record only. The id is noted and the walk goes
                // on; the list is compared after the end, so an additional refusal would be
                // noticed as well.
                EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
                refused << QString::number(id);
                continue;
            }
            if (id == 200) {
                EXPECT_EQ(name, "Anders");
                EXPECT_EQ(t->fieldByName("Name").asString(), "Anders");
                EXPECT_EQ(t->fieldByName("Datum").asDate(), QDate(2030, 3, 3));
            }
            t->fieldByName("Alter").setValue(1);
            t->post();
        }
    }
    EXPECT_EQ(refused, QStringList({"300"}));
    EXPECT_EQ(other.send({"unlock", store, "personen", "300"}), "ok");
    ASSERT_TRUE(writer.findKey({200}));
    writer.refreshRecord();
    // The walk changed only the age of this record. Name and date must be those of the other
    // connection, which would be lost if the save wrote back values read earlier.
    EXPECT_EQ(writer.fieldByName("Name").asString(), "Anders");
    EXPECT_EQ(writer.fieldByName("Datum").asDate(), QDate(2030, 3, 3));
    EXPECT_EQ(writer.fieldByName("Alter").asInteger(), 1);
    ASSERT_TRUE(writer.findKey({300}));
    writer.refreshRecord();
    // The refused record keeps its first value, 300 % 90 = 30, and not the 1 written to the
    // others.
    EXPECT_EQ(writer.fieldByName("Alter").asInteger(), 300 % 90);
}
