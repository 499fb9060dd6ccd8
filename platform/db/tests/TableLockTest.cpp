// The cursor's record locks and table use against the lock registry of a real second process,
// on the backend of the test run.
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/EngineFixture.h"
#include "platform/db/tests/lockhelper/IncrementJob.h"
#include "platform/db/tests/lockhelper/LockHelperProcess.h"

#include <QThread>

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

using OtherProcess = vx::db::test::LockHelperProcess;

class RegistryLocks : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
        addStandardPeople();
        registry = vx::test::openTestLockRegistry(home.path(), "Max Muster");
        service = std::make_unique<RegistryLockService>(*registry);
        db->setLockService(service.get());
        store = Database::cleanFolder(home.path());
    }
    void TearDown() override { db->setLockService(nullptr); }

    ErrorCode failure(const std::function<void()>& f, QString* holder = nullptr) {
        try {
            f();
        } catch (const DbError& e) {
            if (holder)
                *holder = e.holderUser();
            return e.code();
        }
        ADD_FAILURE() << "no error";
        return ErrorCode::Sql;
    }

    std::unique_ptr<AbstractLockRegistry> registry;
    std::unique_ptr<RegistryLockService> service;
    QString store;
};

}  // namespace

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
    t->edit();
    t->cancel();
    EXPECT_EQ(other.send({"holder", store, "personen", "3"}), "none");
}

TEST_F(RegistryLocks, AKilledHolderBlocksNobody) {
    auto t = openPeople();
    {
        OtherProcess other(home.path(), "Erika Müller");
        ASSERT_TRUE(other.ready());
        EXPECT_EQ(other.send({"lock", store, "personen", "5"}), "ok");
        EXPECT_TRUE(other.send({"open", store, "personen", "exclusive"})
                        .startsWith("error\tTableInUse\tMax Muster"))
            << "this process has it open";
        other.kill();
    }
    ASSERT_TRUE(t->findKey({5}));
    // A server lets the killed holder's session, and with it the lock, go a moment after the
    // process is gone; until then the record reads as locked. The wait has CTest's deadline.
    for (;;) {
        try {
            t->edit();
            break;
        } catch (const DbError& e) {
            if (e.code() != ErrorCode::RecordLocked)
                throw;
            QThread::msleep(20);
        }
    }
    EXPECT_EQ(t->state(), State::Edit);
    t->cancel();
}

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
    EXPECT_EQ(failure([&] { db->emptyTable(home.path(), "Personen"); }), ErrorCode::TableInUse);
    t.setExclusive(false);
    t.open();
    EXPECT_EQ(other.send({"close", store, "personen", "shared"}), "ok");
    t.close();

    t.setExclusive(true);
    t.open();
    EXPECT_TRUE(
        other.send({"open", store, "personen", "shared"}).startsWith("error\tTableExclusive"));
    db->emptyTable(home.path(), "Personen");
    EXPECT_TRUE(t.isEmpty());
    t.close();
    EXPECT_EQ(other.send({"open", store, "personen", "shared"}), "ok");
}

TEST_F(RegistryLocks, SavesInsideTransactionsOfTwoProcessesLoseNoUpdate) {
    // Each process adds 1 to the same field again and again, every save inside a transaction:
    // a lock let go before the commit lets the other read the old value and overwrite.
    constexpr int kTimes = 60;
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    ASSERT_EQ(other.send({"increment", "Personen", "1", "Alter", QString::number(kTimes)}),
              "started");
    EXPECT_EQ(vx::db::test::incrementInTransactions(*db, "Personen", 1, "Alter", kTimes), kTimes);
    EXPECT_EQ(other.nextLine(), "done\t" + QString::number(kTimes));

    auto t = openPeople();
    ASSERT_TRUE(t->findKey({1}));
    EXPECT_EQ(t->fieldByName("Alter").asInteger(), 40 + 2 * kTimes);
}

TEST_F(RegistryLocks, ALockTakenForASaveInsideATransactionLastsUntilItsEnd) {
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    auto t = openPeople();
    for (const bool commit : {true, false}) {
        ASSERT_TRUE(t->findKey({3}));
        t->edit();
        {
            Transaction outer(*db);
            {
                Transaction inner(*db);
                t->fieldByName("Name").setValue(commit ? "Neu" : "Weg");
                t->post();
                inner.commit();
            }
            EXPECT_TRUE(
                other.send({"lock", store, "personen", "3"}).startsWith("error\tRecordLocked"))
                << "saved, not yet committed";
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
        tx.rollback();
    }
    EXPECT_EQ(other.send({"lock", store, "personen", "5"}), "ok");
    EXPECT_EQ(other.send({"unlock", store, "personen", "5"}), "ok");
}

TEST_F(RegistryLocks, TheLocksOfEverySaveInATransactionAreFreedTogetherAtItsEnd) {
    OtherProcess other(home.path(), "Erika Müller");
    ASSERT_TRUE(other.ready());
    auto t = openPeople();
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
    second->cancel();
    EXPECT_EQ(holder(3), "none");
    for (const int key : {1, 3, 5}) {
        ASSERT_TRUE(t->findKey({key}));
        EXPECT_EQ(t->fieldByName("Name").asString(), QString("Name %1").arg(key));
    }
}
