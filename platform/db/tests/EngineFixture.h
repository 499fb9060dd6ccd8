/*
 * Gives engine tests a fresh database in a temporary folder, a small table of people, and helpers
 * that turn a walk over a table into a list of strings to compare. SetUp only opens the database,
 * so a test first creates the table, then adds rows, then opens it. Tests of locking between
 * processes hand one shared set of maps to several lock services, which differ in their owner
 * number. The printers at the end make Qt strings readable in failed comparisons.
 */
#pragma once

#include "platform/db/Database.h"
#include "platform/db/LockService.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>
#include <QSet>
#include <functional>
#include <map>
#include <memory>

// Skips a test of what only the SQLite store files do (their pragmas, journal, query plans, a
// second plain connection) when the run puts the stores on the PostgreSQL server.
#define VX_SQLITE_ONLY()        \
    if (vx::test::onPostgres()) \
    GTEST_SKIP() << "a property of the SQLite store files"

namespace vx::db::test {

// Lock service shared by several Database objects of one test, each standing for a process.
class SharedLocks {
public:
    // Who holds a record and how many times. A default entry has count 0 and so reads as free,
    // whatever its owner says.
    struct Entry {
        int owner = 0;
        int count = 0;
    };
    // Keyed by store, table and record key joined with '|'.
    std::map<QString, Entry> records;
    std::map<QString, std::map<int, bool>> uses;  // table -> owner -> exclusive
};

// Nothing guards the shared maps, so the services of one test have to be called from one thread.
class FakeLockService : public LockService {
public:
    FakeLockService(SharedLocks& shared, int owner) : shared_(shared), owner_(owner) {}
    void lockRecord(const QString& store, const QString& table, const QString& key) override {
        // operator[] makes a missing entry with count 0, which passes the check below and is then
        // taken over. Locks nest for one owner: if owner 1 locks twice, the count is 2, and owner
        // 2 is refused with "Benutzer1" until owner 1 has unlocked twice.
        SharedLocks::Entry& e = shared_.records[store + '|' + table + '|' + key];
        if (e.count > 0 && e.owner != owner_)
            throw DbError(ErrorCode::RecordLocked, "Datensatz gesperrt", table,
                          QString("Benutzer%1").arg(e.owner), "host");
        e.owner = owner_;
        ++e.count;
    }
    void unlockRecord(const QString& store, const QString& table, const QString& key) override {
        auto it = shared_.records.find(store + '|' + table + '|' + key);
        // The order of the conditions matters: the count goes down only when the entry exists and
        // belongs to this owner, so a stray unlock changes nothing.
        if (it != shared_.records.end() && it->second.owner == owner_ && --it->second.count == 0)
            shared_.records.erase(it);
    }
    // Checks the other owners before it enters its own use, so a refused open leaves no use
    // behind. An exclusive request fails on another owner's use of either kind, a shared one only
    // on an exclusive use.
    void openTable(const QString& store, const QString& table, bool exclusive) override {
        for (const auto& [owner, excl] : shared_.uses[useKey(store, table)]) {
            if (owner == owner_)
                continue;
            if (exclusive)
                throw DbError(ErrorCode::TableInUse, "in Benutzung", table);
            if (excl)
                throw DbError(ErrorCode::TableExclusive, "exklusiv", table);
        }
        // One flag per owner, not a count: a second open replaces the mode of the first, and a
        // single close ends both.
        shared_.uses[useKey(store, table)][owner_] = exclusive;
    }
    void closeTable(const QString& store, const QString& table, bool) override {
        shared_.uses[useKey(store, table)].erase(owner_);
    }
    bool inUseByOthers(const QString& store, const QString& table) override {
        for (const auto& [owner, excl] : shared_.uses[useKey(store, table)]) {
            if (owner != owner_)
                return true;
        }
        return false;
    }
    // Sums the nested locks, so one record locked twice counts as 2.
    int heldRecords() const {
        int n = 0;
        for (const auto& [k, e] : shared_.records)
            n += e.owner == owner_ ? e.count : 0;
        return n;
    }

private:
    // Table names in any case are one table, as in the lock registries.
    static QString useKey(const QString& store, const QString& table) {
        return store + '|' + table.toLower();
    }

    // Held by reference: the shared maps must outlive the services built on them.
    SharedLocks& shared_;
    int owner_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves db null; gtest then skips the test body, so no test runs
        // without a database.
        ASSERT_TRUE(home.isValid());
        db = vx::test::openTestDatabase(home.path());
    }

    // The code of the engine error `f` throws; a failure when it throws none.
    static ErrorCode codeOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const DbError& e) {
            return e.code();
        }
        ADD_FAILURE() << "no error";
        // Only there to return something. The failure is already recorded, so a test that expects
        // Sql fails as well.
        return ErrorCode::Sql;
    }

    static FieldDef str(const char* name, int size, bool required = false) {
        return {name, FieldType::String, size, required};
    }
    static FieldDef fld(const char* name, FieldType type) { return {name, type, 0, false}; }

    // Personen: ID, Name (caseless index, ties by ID), Ort with Alter descending, blanks kept.
    static TableDef people() {
        TableDef t;
        t.name = "Personen";
        t.fields = {fld("ID", FieldType::Integer),
                    str("Name", 20),
                    str("Ort", 20),
                    fld("Alter", FieldType::Integer),
                    fld("Aktiv", FieldType::Boolean),
                    fld("Datum", FieldType::Date),
                    fld("Betrag", FieldType::Float)};
        t.primaryKey = {"ID"};
        // Each index lists its key fields and then those that run downwards. In OrtIdx the two
        // standard rows from Bonn therefore come as ID 9 (age 61) before ID 10 (age 18).
        t.indexes = {{"NameIdx", {"Name"}, {}},
                     {"OrtIdx", {"Ort", "Alter"}, {"Alter"}},
                     {"AlterIdx", {"Alter"}, {"Alter"}}};
        return t;
    }

    void createPeople(const QString& folder = {}) {
        db->createTable(folder.isEmpty() ? home.path() : folder, people());
    }

    // Rows: ID, Name, Ort, Alter, Aktiv, Datum (ISO), Betrag; empty texts are blanks.
    void addPeople(const std::vector<QVariantList>& rows, const QString& folder = {}) {
        Table t(*db);
        t.setFolder(folder.isEmpty() ? home.path() : folder);
        t.setTableName("Personen");
        t.open();
        const QStringList names = {"ID", "Name", "Ort", "Alter", "Aktiv", "Datum", "Betrag"};
        for (const QVariantList& r : rows) {
            t.append();
            // A short row leaves its last fields unset; values beyond the seven names are ignored.
            for (int i = 0; i < r.size() && i < names.size(); ++i) {
                // Position 5 is Datum. Text there is parsed into a QDate, while an empty text or a
                // blank variant is passed on as it is.
                if (i == 5 && r[i].typeId() == QMetaType::QString && !r[i].toString().isEmpty())
                    t.fieldByName(names[i]).setValue(
                        QDate::fromString(r[i].toString(), Qt::ISODate));
                else
                    t.fieldByName(names[i]).setValue(r[i]);
            }
            t.post();
        }
    }

    // The standard ten rows, with blank names, places and ages.
    void addStandardPeople() {
        addPeople({
            {1, "Meier", "Berlin", 40, true, "2024-01-15", 10.5},
            {2, "müller", "Köln", 30, false, "2024-02-01", 0.0},
            {3, "Müller", "Berlin", 30, true, "", 99.99},
            {4, "", "Hamburg", QVariant(), true, "2023-12-31", QVariant()},
            {5, "Adam", "", 25, false, "2024-03-10", -5.0},
            {6, "Zander", "Köln", 50, QVariant(), "2024-01-15", 1000.0},
            {7, "Ötzi", "Berlin", QVariant(), true, "", 7.25},
            {8, "Meier", "", 40, false, "2024-01-16", 3.5},
            {9, "O'Brien", "Bonn", 61, true, "2024-05-05", 2.0},
            {10, "adam", "Bonn", 18, true, "2024-06-30", 0.5},
        });
    }

    // Opens the table under "Personen.DB" although it is created as "Personen", so it relies on
    // the engine taking both names for one table.
    std::unique_ptr<Table> openPeople(const QString& index = {}) {
        auto t = std::make_unique<Table>(*db, "TPersonen");
        t->setFolder(home.path());
        t->setTableName("Personen.DB");
        t->setIndexName(index);
        t->open();
        return t;
    }

    // The values of one field from the current record to the end.
    static QStringList walk(Table& t, const char* field = "ID") {
        QStringList out;
        // Starts where the cursor stands, so a test can position it first, and leaves the table at
        // its end.
        for (; !t.eof(); t.next())
            out << t.fieldByName(field).asString();
        return out;
    }
    static QStringList all(Table& t, const char* field = "ID") {
        t.first();
        return walk(t, field);
    }
    static QStringList allBackwards(Table& t, const char* field = "ID") {
        QStringList out;
        // Runs from the last record to the first, so its list is the reverse of what a forward
        // walk gives.
        for (t.last(); !t.bof(); t.prior())
            out << t.fieldByName(field).asString();
        return out;
    }
    static QStringList ids(const char* list) {
        return QString(list).split(' ', Qt::SkipEmptyParts);
    }

    // Declared before db because members are destroyed in reverse order: the database goes before
    // the folder it was opened in.
    vx::test::TempProgramFolder home;
    std::unique_ptr<Database> db;
};

}  // namespace vx::db::test

// gtest finds PrintTo through the namespace of the argument's type, so these must stand in Qt's
// own namespace when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// Entries are joined by blanks, so an empty entry shows only as two blanks in a row.
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(' ').toStdString() << ']';
}
QT_END_NAMESPACE
