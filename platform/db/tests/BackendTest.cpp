/*
 * Runs the table layer over a backend that is not SQLite by type, and checks that its work goes
 * through the Backend interface. CountingBackend forwards each call to a SqliteBackend of its own
 * and counts the interesting ones by name. The fixture hands it to the Database and keeps a plain
 * pointer, through which the test reads the counts at the end. A second test gives the Database a
 * bare SqliteBackend and checks that its file becomes the store of the main folder.
 */
#include "platform/db/Backend.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/EngineFixture.h"

#include <QDir>
#include <QHash>

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

// A backend of another kind in front of SQLite that counts what reaches it: the table layer
// must get along with it without knowing it.
class CountingBackend final : public Backend {
public:
    explicit CountingBackend(const QString& file) : inner_(file) {}
    // Calls by the name given to note(). A name that was never noted reads as 0 through value(),
    // which is what makes the final check fail for it.
    QHash<QString, int> calls;

    int maxAttached() const override { return inner_.maxAttached(); }
    void attach(const QString& f, const QString& a) override {
        // The comma runs note() first, so a call is counted even when the inner backend throws.
        note("attach"), inner_.attach(f, a);
    }
    void detach(const QString& a) override { note("detach"), inner_.detach(a); }
    // Methods without a note() are passed on uncounted, so a test can't ask for them in `calls`.
    qint64 dataVersion(const QString& a) override { return inner_.dataVersion(a); }
    bool isReadOnly(const QString& a) const override { return inner_.isReadOnly(a); }
    bool tableExists(const QString& s, const QString& t) override {
        return inner_.tableExists(s, t);
    }
    std::optional<TableDef> describe(const QString& s, const QString& t) override {
        // The value of a comma expression is its right side, so the inner result is returned
        // although note() gives nothing.
        return note("describe"), inner_.describe(s, t);
    }
    QStringList tableNames(const QString& s) override { return inner_.tableNames(s); }
    void createTable(const QString& s, const TableDef& d) override {
        note("createTable"), inner_.createTable(s, d);
    }
    void dropTable(const QString& s, const QString& t) override { inner_.dropTable(s, t); }
    void emptyTable(const QString& s, const QString& t) override { inner_.emptyTable(s, t); }
    void renameTable(const QString& s, const QString& f, const QString& t) override {
        inner_.renameTable(s, f, t);
    }
    void moveTable(const QString& f, const QString& t, const QString& n) override {
        note("moveTable"), inner_.moveTable(f, t, n);
    }
    void addIndex(const QString& s, const TableDef& l, const IndexDef& i) override {
        inner_.addIndex(s, l, i);
    }
    void begin() override { note("begin"), inner_.begin(); }
    void commit() override { note("commit"), inner_.commit(); }
    void rollback() override { note("rollback"), inner_.rollback(); }
    void savepoint(const QString& n) override { note("savepoint"), inner_.savepoint(n); }
    void release(const QString& n) override { inner_.release(n); }
    void rollbackTo(const QString& n) override { note("rollbackTo"), inner_.rollbackTo(n); }
    void beginRead() override { inner_.beginRead(); }
    void endRead() override { inner_.endRead(); }
    bool inTransaction() const override { return inner_.inTransaction(); }
    std::vector<RowData> select(const SelectSpec& s) override {
        return note("select"), inner_.select(s);
    }
    QString selectSql(const SelectSpec& s, QVariantList* p) const override {
        return inner_.selectSql(s, p);
    }
    qint64 count(const QString& s, const QString& t, const QueryExpr& w, QString* x) override {
        return note("count"), inner_.count(s, t, w, x);
    }
    QString whereSql(const QueryExpr& w) const override { return inner_.whereSql(w); }
    void collectParams(const QueryExpr& e, QVariantList& p) const override {
        inner_.collectParams(e, p);
    }
    qint64 insert(const QString& s, const QString& t, const QStringList& c,
                  const QVariantList& v) override {
        return note("insert"), inner_.insert(s, t, c, v);
    }
    void update(const QString& s, const QString& t, const QString& r, qint64 id,
                const QStringList& c, const QVariantList& v) override {
        note("update"), inner_.update(s, t, r, id, c, v);
    }
    qint64 updateWhere(const QString& s, const QString& t, const QStringList& c,
                       const QVariantList& v, const QueryExpr& w) override {
        // Counted as "update" like update(), updateBy() and both updateRow() overloads: the test
        // asks whether an update arrived, not by which of these ways.
        return note("update"), inner_.updateWhere(s, t, c, v, w);
    }
    void remove(const QString& s, const QString& t, const QString& r, qint64 id) override {
        note("remove"), inner_.remove(s, t, r, id);
    }
    QString removeSql(const QString& s, const QString& t, const QString& r,
                      const QStringList& k) const override {
        return inner_.removeSql(s, t, r, k);
    }
    void removeBy(const QString& q, qint64 id, const QString& t) override {
        note("remove"), inner_.removeBy(q, id, t);
    }
    // The statement text is built by the inner backend too, so what comes back through insertBy()
    // or insertRow() is in the dialect that backend runs.
    QString insertSql(const QString& s, const QString& t, const QStringList& c) const override {
        return inner_.insertSql(s, t, c);
    }
    QString updateSql(const QString& s, const QString& t, const QString& r, const QStringList& c,
                      const QStringList& k) const override {
        return inner_.updateSql(s, t, r, c, k);
    }
    qint64 insertBy(const QString& q, const QVariantList& v, const QString& t) override {
        return note("insert"), inner_.insertBy(q, v, t);
    }
    void updateBy(const QString& q, qint64 id, const QVariantList& v, const QString& t) override {
        note("update"), inner_.updateBy(q, id, v, t);
    }
    qint64 insertRow(const QString& q, const std::vector<QVariant>& r, const std::vector<int>& f,
                     const QString& t) override {
        return note("insert"), inner_.insertRow(q, r, f, t);
    }
    void updateRow(const QString& q, qint64 id, const std::vector<QVariant>& r,
                   const std::vector<int>& f, const QString& t) override {
        note("update"), inner_.updateRow(q, id, r, f, t);
    }
    qint64 countBy(const QString& q, const QVariantList& p, const QString& t) override {
        return note("count"), inner_.countBy(q, p, t);
    }
    // The overloads on a prepared statement count under the same names as those on a text, so the
    // counts don't depend on whether the layer keeps statements prepared.
    qint64 insertRow(ReadStatement& st, const std::vector<QVariant>& r, const std::vector<int>& f,
                     const QString& t) override {
        return note("insert"), inner_.insertRow(st, r, f, t);
    }
    void updateRow(ReadStatement& st, qint64 id, const std::vector<QVariant>& r,
                   const std::vector<int>& f, const QString& t,
                   const std::vector<QVariant>& k) override {
        note("update"), inner_.updateRow(st, id, r, f, t, k);
    }
    qint64 countBy(ReadStatement& st, const QVariantList& p, const QString& t) override {
        return note("count"), inner_.countBy(st, p, t);
    }
    void removeBy(ReadStatement& st, qint64 id, const QString& t,
                  const std::vector<QVariant>& k) override {
        note("remove"), inner_.removeBy(st, id, t, k);
    }
    QStringList queryPlan(const QString& q) override { return inner_.queryPlan(q); }

private:
    // operator[] creates a missing entry as 0, so the first call of a name leaves 1.
    void note(const char* what) { ++calls[QString::fromLatin1(what)]; }

    // Held by value: the SQLite connection lives exactly as long as the wrapper that the Database
    // owns.
    SqliteBackend inner_;
};

// Replaces the fixture's SetUp instead of extending it, because the Database must be built here
// with the counting backend.
class BackendTest : public EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The backend has to open the very file the Database expects in its main folder, hence
        // storeFileName().
        auto backend = std::make_unique<CountingBackend>(
            QDir(home.path()).filePath(Database::storeFileName()));
        // Taken before the move, after which `backend` is null. The pointer is valid only while
        // `db` lives, so a test that resets `db` must not use it afterwards.
        counting = backend.get();
        db = std::make_unique<Database>(home.path(), std::move(backend));
    }
    CountingBackend* counting = nullptr;
};

}  // namespace

TEST_F(BackendTest, TheCursorWorksOnABackendItDoesNotKnow) {
    EXPECT_EQ(db->handle(), nullptr);  // nothing of the layer may go past the backend
    createPeople();
    addStandardPeople();
    auto t = openPeople("NameIdx");
    // The ids in the order of NameIdx; walking backwards must give exactly the reverse, which
    // takes selects in both directions.
    EXPECT_EQ(all(*t), ids("4 5 10 1 8 2 3 9 7 6"));
    EXPECT_EQ(allBackwards(*t), ids("6 7 9 3 2 8 1 10 5 4"));
    // The key is looked up in the open index, here the name. The edit changes only Ort, so the
    // record keeps its place in that order.
    ASSERT_TRUE(t->findKey({"Zander"}));
    t->edit();
    t->fieldByName("Ort").setValue("Bonn");
    t->post();
    {
        // The explicit transaction is there so that begin and commit reach the backend around the
        // delete. It removes the first record by name, id 4, and leaves 9 of 10.
        Transaction tx(*db);
        t->first();
        t->deleteRecord();
        tx.commit();
    }
    EXPECT_EQ(t->recordCount(), 9);
    // Another folder is another store, so the move also makes the layer attach one. The folder is
    // created first, as the store's file has to go somewhere.
    const QString other = QDir(home.path()).filePath("Anderswo");
    QDir().mkpath(other);
    db->moveTable(home.path(), other, "Personen");
    EXPECT_TRUE(db->tableExists(other, "Personen"));

    // Asks for more than 0 and not for exact numbers, so the layer may change how many statements
    // it needs without breaking the test.
    for (const char* call : {"createTable", "insert", "select", "update", "remove", "begin",
                             "commit", "count", "attach", "moveTable"})
        EXPECT_GT(counting->calls.value(call), 0) << call;
}

TEST_F(EngineTest, TheStoreOfAGivenBackendIsTheMainFolders) {
    const QString file = QDir(home.path()).filePath(Database::storeFileName());
    // Lets go of any database the fixture holds before a second connection opens the same file.
    db.reset();
    auto backend = std::make_unique<SqliteBackend>(file);
    // Read before the backend is moved away. The Database must give out this same handle, whereas
    // with the counting backend it gives out null.
    sqlite3* handle = backend->handle();
    db = std::make_unique<Database>(home.path(), std::move(backend));
    EXPECT_EQ(db->handle(), handle);
    createPeople();
    EXPECT_TRUE(db->tableExists(home.path(), "Personen"));
    // "main" is SQLite's own name for the file a connection was opened with, so the main folder
    // needs no attach.
    EXPECT_EQ(db->storeOf(home.path()), "main");
}
