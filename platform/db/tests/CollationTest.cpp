/*
 * Checks the German order twice: directly on compareGerman, and as the collation DE_CI inside
 * SQLite. The direct tests run pairs through both the UTF-8 and the UTF-16 overload, which must
 * agree, and feed broken UTF-8 to the first. The CollationDb tests open a fresh database in memory
 * each time and check that sorting and a unique index follow the same rules.
 */
#include "platform/db/Collation.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QString>
#include <QStringList>

using namespace vx::db;

namespace {

// Reduces a result to -1, 0 or 1, so the tests rely on its sign and not on its size.
int sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// The views point into x and y, which therefore have to be named locals that outlive the call.
int utf8Compare(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return compareGerman(std::string_view(x.constData(), size_t(x.size())),
                         std::string_view(y.constData(), size_t(y.size())));
}

TEST(Collation, ComparesWithoutCaseInGermanOrder) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"a", "A", 0},
        {"Müller", "MÜLLER", 0},
        {"ärger", "ÄRGER", 0},
        {"Muller", "Müller", -1},   // plain before accented when the letters agree
        {"Müller", "Mullera", -1},  // the umlaut sorts as its base letter
        {"Mueller", "Muller", -1},
        {"Äpfel", "Zebra", -1},  // not after Z as in code order
        {"Ofen", "Öl", -1},
        {"Öl", "Om", -1},
        {"Strasse", "Straße", -1},  // ß sorts as ss
        {"Straße", "Strassen", -1},
        {"STRAẞE", "straße", 0},  // capital sharp s
        {"Cafe", "Café", -1},
        {"Café", "Cafes", -1},
        {"", "a", -1},
        {"a", "ab", -1},
        {"abc", "ABD", -1},
        {"10", "9", -1},
        {"9 Stück", "Aachen", -1},
        {"Œuvre", "oeuvre", 1},
        {"日本", "日本", 0},
        // Plain ASCII keys, and ASCII heads before a letter that is not.
        {"P000123", "p000124", -1},
        {"Ab\0371", "aB\0371", 0},  // fields of a key apart by 0x1f
        {"x[", "XA", -1},           // folded: '[' before 'a', though after 'A' in code order
        {"abc", "abcä", -1},
        {"ABCSS", "abcß", -1},
        {"abcÄrger", "ABCarger", 1},
        {"abcÄrger", "ABCb", -1},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(sign(utf8Compare(a, b)), c.expected);
        // Swapping the sides must flip the sign; an order that fails this would corrupt an index.
        EXPECT_EQ(sign(utf8Compare(b, a)), -c.expected);
        EXPECT_EQ(sign(compareGerman(QStringView(a), QStringView(b))), c.expected);
    }
}

TEST(Collation, BrokenUtf8DoesNotCrashAndStaysOrdered) {
    // Lengths are given because the sequences stop early: a lead byte alone, and two bytes of a
    // three-byte character. The cut text still sorts after its intact head "a".
    const std::string_view broken("\xC3", 1), cut("a\xE2\x82", 3);
    EXPECT_EQ(compareGerman(broken, broken), 0);
    EXPECT_EQ(sign(compareGerman(cut, std::string_view("a"))), 1);
    EXPECT_EQ(sign(compareGerman(std::string_view("a"), cut)), -1);
}

class CollationDb : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // SQLite keeps collations per connection, so this must come before any statement that
        // names DE_CI.
        registerGermanCollation(db_);
    }
    // sqlite3_close refuses while statements are open, so each test finalizes its own first.
    void TearDown() override { sqlite3_close(db_); }

    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    sqlite3* db_ = nullptr;
};

TEST_F(CollationDb, IndexOrderFollowsTheCollation) {
    const QStringList expected = {"10 Stück", "9 Stück",  "Aachen",  "Ärger",    "Bach",
                                  "Bäcker",   "Bahn",     "bahnhof", "Mueller",  "Muller",
                                  "Müller",   "Müllerin", "Ofen",    "Ol",       "Öl",
                                  "Om",       "Strasse",  "Straße",  "Strassen", "Zebra"};
    ASSERT_EQ(exec("CREATE TABLE t (name TEXT); CREATE INDEX ix ON t (name COLLATE DE_CI)"),
              SQLITE_OK);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO t VALUES (?)", -1, &ins, nullptr);
    // With 20 names this inserts 19, 17 … 1 and then 18, 16 … 0, so the order of insertion can't
    // pass for the sorted one.
    for (qsizetype i = expected.size() - 1; i >= 0; i -= 2) {  // odd ones backwards, then evens
        const QByteArray u = expected[i].toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as `u` is gone after each pass.
        sqlite3_bind_text(ins, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        sqlite3_step(ins);
        // A statement must be reset before it takes the next value.
        sqlite3_reset(ins);
    }
    for (qsizetype i = expected.size() - 2; i >= 0; i -= 2) {
        const QByteArray u = expected[i].toUtf8();
        sqlite3_bind_text(ins, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);

    sqlite3_stmt* sel = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, "SELECT name FROM t ORDER BY name COLLATE DE_CI", -1, &sel,
                                 nullptr),
              SQLITE_OK);
    QStringList got;
    // The text pointer is valid only until the next step, so each name is copied at once.
    while (sqlite3_step(sel) == SQLITE_ROW)
        got << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, 0)));
    sqlite3_finalize(sel);
    EXPECT_EQ(got, expected);
}

TEST_F(CollationDb, UniqueIndexRefusesOnlyCaseVariants) {
    ASSERT_EQ(exec("CREATE TABLE o (name TEXT); CREATE UNIQUE INDEX u ON o (name COLLATE DE_CI)"),
              SQLITE_OK);
    // The unique index takes equality from the collation: ü and u differ, so the second name is
    // accepted, while the third differs from the first only in case and compares as 0.
    EXPECT_EQ(exec("INSERT INTO o VALUES ('Regal Müller')"), SQLITE_OK);
    EXPECT_EQ(exec("INSERT INTO o VALUES ('Regal Muller')"), SQLITE_OK);
    EXPECT_EQ(exec("INSERT INTO o VALUES ('REGAL MÜLLER')"), SQLITE_CONSTRAINT);
}

}  // namespace
