// The statement texts sent to the server.
#include "platform/db/postgres/PgSql.h"

#include <gtest/gtest.h>

using namespace vx::db;

TEST(PgStatementText, NumbersPlaceholdersAndFoldsOnlyQuotedNames) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {R"(SELECT "ID", "Name" FROM "vx/daten"."Personen" WHERE "ID" = ? AND "Ort" > ?)",
         R"(SELECT "id", "name" FROM "vx/daten"."personen" WHERE "id" = $1 AND "ort" > $2)"},
        // A question mark inside a literal or a name is no placeholder.
        {R"(SELECT '?' , "a?b" FROM t WHERE x = ?)", R"(SELECT '?' , "a?b" FROM t WHERE x = $1)"},
        // A doubled quote stays inside its name; literals keep their case.
        {R"(SELECT "Ab""Cd", 'ÄB' WHERE "Ö" = ?)", R"(SELECT "ab""cd", 'ÄB' WHERE "ö" = $1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pgsql::statementText(QString::fromUtf8(c.in)), QByteArray(c.out)) << c.in;
}

TEST(PgFragmentText, TranslatesTheFilterDialect) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {R"("Name" COLLATE BINARY IS ?)", R"("Name" COLLATE ucs_basic IS NOT DISTINCT FROM ?)"},
        {R"("Name" COLLATE BINARY IS NOT ?)", R"("Name" COLLATE ucs_basic IS DISTINCT FROM ?)"},
        {R"((1 AND (NOT 0)))", R"((TRUE AND (NOT FALSE)))"},
        {"1", "TRUE"},
        // Numbers that are values stay numbers.
        {R"("ID" <> 1 AND "ID" IN (?,?))", R"("ID" <> 1 AND "ID" IN (?,?))"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pgsql::fragmentText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
