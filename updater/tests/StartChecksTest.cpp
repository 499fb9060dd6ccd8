// The checks at start: where the database is, whether the updater may have it to itself and
// whether its version is one the updater raises.
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"
#include "updater/tests/LegacyDb.h"

#include "platform/db/Database.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/ProcessGuard.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace vx::updater::test {
namespace {

using vx::test::ScriptedDialogs;
using vx::test::TempProgramFolder;

// The Database is local and gone when the call returns, so the statement is finished before the
// test sets up its UpdaterContext on the same folder.
void onProgramStore(const QString& folder, const QString& statement) {
    db::Database db(folder);
    UpdaterSql(db.handle()).exec(statement);
}

struct StartCase {
    const char* name;
    int version;
    // An empty function leaves the database as built. The damaged rows use 20510, inside the
    // accepted range, so their error stems from the damage and not from the version.
    std::function<void(const QString&)> damage;
    bool ready;
    int code;
    const char* textEnd;  // the end of the error text, when there is one
};

// The accepted range is 20503 to 20537, tested at both ends and just outside: 20502 gives code 2
// and 20538 gives code 4. Version 0 shares code 2 with versions that are too old. A missing table
// gives code 1, a missing Benutzer row with ID 1 gives code 3.
TEST(StartChecks, VersionAndTablesDecideTheStartError) {
    const StartCase cases[] = {
        {"lowest accepted", 20503, nullptr, true, 0, ""},
        {"highest accepted", 20537, nullptr, true, 0, ""},
        {"too old", 20502, nullptr, false, 2, "zumindest Version 2.05.03"},
        {"empty version", 0, nullptr, false, 2, "2.05.03"},
        {"reached", 20538, nullptr, false, 4, "erreicht oder überschritten!"},
        {"beyond", 20600, nullptr, false, 4, "erreicht oder überschritten!"},
        {"no administrator", 20510,
         [](const QString& f) { onProgramStore(f, "DELETE FROM Benutzer WHERE ID = 1"); }, false, 3,
         "nicht kompatibel mit diesem Updater!"},
        {"no client list", 20510,
         [](const QString& f) { db::Database(f).dropTable(f, "Mandanten"); }, false, 1,
         "konnte keine Velmarix-Datenbank gefunden werden!"},
        {"no employees", 20510, [](const QString& f) { db::Database(f).dropTable(f, "Benutzer"); },
         false, 1, "konnte keine Velmarix-Datenbank gefunden werden!"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::ProcessGuard guard;
        TempProgramFolder folder;
        LegacyDb::build(folder.path(), c.version);
        if (c.damage)
            c.damage(folder.path());
        UpdaterContext ctx(folder.path());
        // The version is read only once the tables are open. The && keeps that order, so after a
        // failed opening startError() still reports the opening's own code.
        const bool ready = ctx.OpenUpdaterTables() && ctx.ReadDatabaseVersion();
        EXPECT_EQ(ready, c.ready);
        EXPECT_EQ(ctx.startError(), c.code);
        if (c.ready)
            EXPECT_EQ(ctx.currentVersion(), c.version);
        else
            EXPECT_TRUE(startErrorText(ctx.startError(), ctx.programFolder())
                            .endsWith(QString::fromUtf8(c.textEnd)))
                << qPrintable(startErrorText(ctx.startError(), ctx.programFolder()));
    }
}

TEST(StartChecks, AFolderWithoutAStoreIsNoDatabaseAndGetsNone) {
    TempProgramFolder folder;
    folder.writeFile("Benutzer.DB", "old");
    folder.writeFile("Mandanten.DB", "old");
    UpdaterContext ctx(folder.path());
    EXPECT_FALSE(ctx.OpenUpdaterTables());
    EXPECT_EQ(ctx.startError(), 1);
    // A refused start must not leave a new store file behind in a folder that had none.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(db::Database::storeFileName())));
    EXPECT_EQ(startErrorText(1, ctx.programFolder()),
              "Im Verzeichnis \"" + ctx.programFolder() +
                  "\" konnte keine Velmarix-Datenbank gefunden werden!");
}

TEST(StartChecks, TablesHeldByARunningProgramRefuseTheUpdaterNamingTheHolder) {
    TempProgramFolder folder;
    LegacyDb::build(folder.path(), 20510);
    vx::test::ChildProcess holder(VX_LOCKHELPER, {folder.path(), "Kassenplatz"});
    holder.setQuitLine("quit\n");
    // The child reports once it is up; commands go to it only after that line has arrived.
    ASSERT_TRUE(holder.nextLine().startsWith("ready"));
    ASSERT_EQ(holder.send({"open", db::Database::cleanFolder(folder.path()), "Benutzer", "shared"}),
              "ok");
    {
        ScriptedDialogs dialogs;
        // Kassenplatz is the name handed to the child process above. The dialog has to carry it,
        // while the text for code 5 is checked only by its ending.
        dialogs.expectMatch(ui::MessageKind::Error, QRegularExpression("Kassenplatz"));
        // The refused context ends with this block, before the holder is told to let go of the
        // table.
        UpdaterContext ctx(folder.path());
        EXPECT_FALSE(ctx.OpenUpdaterTables());
        EXPECT_EQ(ctx.startError(), 5);
        EXPECT_TRUE(startErrorText(5, ctx.programFolder()).endsWith("exklusiv geöffnet werden!"));
    }
    // Once the program has ended, the updater gets both tables, and a second updater does not.
    ASSERT_EQ(
        holder.send({"close", db::Database::cleanFolder(folder.path()), "Benutzer", "shared"}),
        "ok");
    UpdaterContext first(folder.path());
    EXPECT_TRUE(first.OpenUpdaterTables());
    // The context named first is still alive and holds Benutzer exclusively, so even a shared open
    // from the other process is refused. Only the first two tab-separated parts of the reply are
    // compared; whatever follows them is left out.
    EXPECT_EQ(holder.send({"open", db::Database::cleanFolder(folder.path()), "Benutzer", "shared"})
                  .section('\t', 0, 1),
              "error\tTableExclusive");
}

TEST(StartChecks, SettingsGiveTheEditionOnlyWhenExactlyFourAndTheAddressInfoSwitch) {
    struct IniCase {
        const char* ini;
        bool sorvanta;
        bool adresseInfo;
    } cases[] = {
        {"", false, false},
        {"[System]\nModus=4\nAdresseInfo=1\n", true, true},
        {"[system]\nmodus = 5\n", false, false},
        {"[System]\nModus=2\nAdresseInfo=0\n", false, false},
    };
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.ini);
        TempProgramFolder folder;
        if (*c.ini)
            folder.writeFile("Velmarix.ini", c.ini);
        UpdaterContext ctx(folder.path());
        // No store is built in this folder: the settings can be read without opening the tables
        // first.
        ctx.ReadUpdaterIni();
        EXPECT_EQ(ctx.sorvanta(), c.sorvanta);
        EXPECT_EQ(ctx.adresseInfo(), c.adresseInfo);
    }
}

// The last two digits form the last part, the two before them the middle part, and the rest the
// first. 20503 splits into 2, 05 and 03, and the leading zeros stay.
TEST(StartChecks, VersionTextsAreDottedFromTheRight) {
    EXPECT_EQ(FormatVersion(20538), "2.05.38");
    EXPECT_EQ(FormatVersion(20503), "2.05.03");
    EXPECT_EQ(FormatVersion(0), "");
}

}  // namespace
}  // namespace vx::updater::test
