#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TableCheck.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <sqlite3.h>

using namespace vx::core;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// A fresh program folder with its store, and the table folders of one client.
struct ClientStore {
    explicit ClientStore(int id, bool ownArticles = false) : db(program.path()) {
        MandantOrdnerDaten m;
        m.ID = id;
        m.EigeneArtikel = ownArticles;
        folders = tableFolders(program.path(),
                               computeMandantVerzeichnisse(program.path(), m, false), false);
    }
    vx::test::TempProgramFolder program;
    vx::db::Database db;
    schema::TableFolders folders;
};

QString question(const char* file) {
    return QStringLiteral("Tabelle '") + QString::fromUtf8(file) +
           QStringLiteral("' nicht gefunden!\nAnlegen?");
}

struct AskCase {
    const char* name;
    int startAnswer;
    std::vector<DialogResult> answers;  // one per question, in order
    std::vector<bool> created;          // Anreden, Waehrungen, Laender
};

class CreateMissing : public ::testing::TestWithParam<AskCase> {};

TEST_P(CreateMissing, FollowsTheAnswersOfTheRun) {
    const AskCase& c = GetParam();
    ClientStore store(1);
    vx::db::Database& db = store.db;
    const schema::TableFolders& folders = store.folders;

    vx::test::ScriptedDialogs dialogs;
    const char* files[] = {"Anreden.DB", "Waehrungen.DB", "Laender.DB"};
    for (size_t i = 0; i < c.answers.size(); ++i)
        dialogs.expect(MessageKind::Confirmation, question(files[i]), c.answers[i]);

    int answer = c.startAnswer;
    const std::vector<CheckItem> items{
        {QStringLiteral("Anreden")}, {QStringLiteral("Waehrungen")}, {QStringLiteral("Laender")}};
    createMissingTables(db, items, folders, 0, answer);
    dialogs.verifyAllUsed();

    const char* names[] = {"Anreden", "Waehrungen", "Laender"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(db.tableExists(folders.data, QString::fromUtf8(names[i])), c.created[size_t(i)])
            << names[i];
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CreateMissing,
    ::testing::Values(
        AskCase{"yesNoYes",
                AnswerNotAsked,
                {DialogResult::Yes, DialogResult::No, DialogResult::Yes},
                {true, false, true}},
        AskCase{"yesToAllCreatesTheRestSilently",
                AnswerNotAsked,
                {DialogResult::No, DialogResult::YesToAll},
                {false, true, true}},
        AskCase{"cancelCreatesNone", AnswerNotAsked, {DialogResult::Cancel}, {false, false, false}},
        AskCase{"newClientWithoutAsking", AnswerYesToAll, {}, {true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CreateMissing, AsksOnlyForMissingTablesAndPlacesThemByTheCatalogue) {
    ClientStore store(4, true);
    vx::db::Database& db = store.db;
    const schema::TableFolders& folders = store.folders;
    int answer = AnswerYesToAll;
    const std::vector<CheckItem> items{
        {QStringLiteral("Artikel")}, {QStringLiteral("Adressen")}, {QStringLiteral("Belege")}};
    EXPECT_EQ(createMissingTables(db, items, folders, 0, answer), 3);
    EXPECT_TRUE(db.tableExists(folders.data + QStringLiteral("/4"), QStringLiteral("Artikel")));
    EXPECT_TRUE(db.tableExists(folders.data, QStringLiteral("Adressen")));
    EXPECT_FALSE(db.tableExists(folders.data, QStringLiteral("Artikel")));
    EXPECT_TRUE(db.tableExists(folders.client, QStringLiteral("Belege")));

    // A second run finds them all and asks nothing.
    vx::test::ScriptedDialogs dialogs;
    answer = AnswerNotAsked;
    EXPECT_EQ(createMissingTables(db, items, folders, 0, answer), 0);
}

TEST(CreateMissing, ATableTheStoreLostIsReportedNotAskedFor) {
    ClientStore store(1);
    vx::db::Database& db = store.db;
    const schema::TableFolders& folders = store.folders;
    const std::vector<CheckItem> items{{QStringLiteral("Anreden")}, {QStringLiteral("Laender")}};
    int answer = AnswerYesToAll;
    ASSERT_EQ(createMissingTables(db, items, folders, 0, answer), 2);
    // Dropped past the engine: the store's catalogue still knows the table.
    const QByteArray drop = ("DROP TABLE \"" + db.storeOf(folders.data) + "\".Laender").toUtf8();
    ASSERT_EQ(sqlite3_exec(db.handle(), drop.constData(), nullptr, nullptr, nullptr), SQLITE_OK);

    vx::test::ScriptedDialogs dialogs;
    answer = AnswerNotAsked;
    try {
        createMissingTables(db, items, folders, 0, answer);
        ADD_FAILURE() << "created";
    } catch (const vx::db::DbError& e) {
        EXPECT_EQ(e.code(), vx::db::ErrorCode::TableNotFound);
        EXPECT_TRUE(e.message().startsWith("Die Tabelle 'Laender.DB' im Ordner"))
            << e.message().toStdString();
    }
    EXPECT_FALSE(db.tableExists(folders.data, QStringLiteral("Laender")));
}

TEST(GlobalTables, AnExistingStoreLostOnlyWhatItHadOrEveryNewDatabaseHas) {
    vx::test::TempProgramFolder program;
    vx::db::Database db(program.path());
    ASSERT_EQ(createMissingGlobalTables(db, program.path(), false, 0), 8);
    // The field list was switched on later: its table was never created, so it is not lost.
    EXPECT_TRUE(lostGlobalTables(db, program.path(), true).isEmpty());
    ASSERT_EQ(createMissingGlobalTables(db, program.path(), true, 0), 1);
    for (const char* sql : {"DROP TABLE ExtraFelder", "DROP TABLE DruckJob"})
        ASSERT_EQ(sqlite3_exec(db.handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    EXPECT_EQ(lostGlobalTables(db, program.path(), true),
              (QStringList{"DruckJob.DB", "ExtraFelder.DB"}));
    EXPECT_EQ(lostGlobalTables(db, program.path(), false), QStringList{"DruckJob.DB"});
    db.dropTable(program.path(), QStringLiteral("Aufgaben"));
    EXPECT_EQ(lostGlobalTables(db, program.path(), false),
              (QStringList{"Aufgaben.DB", "DruckJob.DB"}));
}

TEST(GlobalTables, AreCreatedInTheProgramFolderOnce) {
    vx::test::TempProgramFolder program;
    vx::db::Database db(program.path());
    EXPECT_EQ(createMissingGlobalTables(db, program.path(), false, 0), 8);
    EXPECT_TRUE(db.tableExists(program.path(), QStringLiteral("Benutzer")));
    EXPECT_FALSE(db.tableExists(program.path(), QStringLiteral("ExtraFelder")));
    EXPECT_EQ(createMissingGlobalTables(db, program.path(), true, 0), 1);
}

}  // namespace

// The first carrier's three tables, its express postcodes among them, lie in the carrier
// folder below the program folder and are created when the carrier is switched on.
TEST(CreateMissing, TheFirstCarriersTablesAreCreatedUnderItsSwitch) {
    ClientStore store(1);
    vx::db::Database& db = store.db;
    const schema::TableFolders& folders = store.folders;
    const QString dpd = QDir(store.program.path()).filePath(QStringLiteral("DPD"));
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "VersandDPD on" : "VersandDPD off");
        CheckConditions c;
        c.VersandDPD = on;
        int answer = AnswerYesToAll;
        createMissingTables(db, tablesToCheck(c), folders, 0, answer);
        for (const char* t : {"DPDMandanten", "DPDPakete", "DPDExpressPlz"})
            EXPECT_EQ(db.tableExists(dpd, QString::fromUtf8(t)), on) << t;
    }
}
