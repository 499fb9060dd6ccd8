#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ClientTemplate.h"

#include "core/schema/CreateActions.h"
#include "platform/db/Database.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>

namespace {

using vx::test::ClientStage;

// One fixture's start, made inside a test to compare it with another.
class Start : public vx::test::ClientFixture {
public:
    Start(ClientStage stage, const QByteArray& switches) : ClientFixture(stage, switches) {}
    void TestBody() override {}

    // Every store below the test folder: its place, then each table's layout and its rows in
    // the order they were written.
    QStringList stores() const {
        QStringList lines;
        for (const QString& file : vx::test::filesBelow(program.root())) {
            if (QFileInfo(file).fileName() != vx::db::Database::storeFileName())
                continue;
            lines << QStringLiteral("store ") + file;
            lines += contents(QDir(program.root()).filePath(file));
        }
        return lines;
    }

    // The tables the start created that no one asked about yet, folders below the test folder.
    QStringList created() const {
        QStringList out;
        for (const auto& [folder, table] : dm->createActions()->created())
            out << QDir(program.root()).relativeFilePath(folder) + QLatin1Char('/') + table;
        return out;
    }

private:
    static QStringList rows(sqlite3* db, const QByteArray& sql) {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql.constData() << ": " << sqlite3_errmsg(db);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                cells << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            out << cells.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
        return out;
    }
    static QStringList contents(const QString& path) {
        sqlite3* db = nullptr;
        QStringList out;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            const QStringList tables =
                rows(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
            out += rows(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
            for (const QString& t : tables)
                out += rows(db, "SELECT '" + t.toUtf8() + "', * FROM \"" + t.toUtf8() +
                                    "\" ORDER BY rowid");
        } else {
            ADD_FAILURE() << qPrintable(path);
        }
        sqlite3_close(db);
        return out;
    }
};

// A second fixture with the same start begins on the stores the first one created, and they
// hold exactly what that start left: every table with its layout, every default record and
// counter; its tables count as newly created, as the first start's do. A start with other
// switches or to another stage gets stores of its own kind.
TEST(ClientTemplate, ACopiedStartHoldsWhatAFreshStartCreated) {
    if (vx::test::onPostgres() || qEnvironmentVariableIsSet("VX_TEST_FRESH_CLIENTS"))
        GTEST_SKIP() << "every start creates its stores";
    const struct {
        ClientStage stage;
        QByteArray switches;
    } cases[] = {
        {ClientStage::Started, {}},
        {ClientStage::LoggedIn, {}},
        {ClientStage::ClientOpen, "ArtikelLose=1\n"},
        {ClientStage::LoggedIn, "Protokoll=1\nExtraFelder=1\nSprachen=1\n"},
    };
    QStringList kinds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches.constData());
        const int copies = vx::test::clientTemplateCopies();
        QStringList fresh, created;
        {
            Start first(c.stage, c.switches);
            fresh = first.stores();
            created = first.created();
        }
        EXPECT_EQ(vx::test::clientTemplateCopies(), copies) << "the first start was a copy";
        Start second(c.stage, c.switches);
        EXPECT_EQ(vx::test::clientTemplateCopies(), copies + 1);
        EXPECT_EQ(second.stores(), fresh);
        EXPECT_EQ(second.created(), created);
        EXPECT_FALSE(created.isEmpty());
        EXPECT_FALSE(kinds.contains(fresh.join('\n'))) << "a start like an earlier other one";
        kinds << fresh.join('\n');
    }
}

}  // namespace
