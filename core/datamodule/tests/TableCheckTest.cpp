/*
 * Runs the table check against a real store in a temporary program folder. Each client test builds
 * a ClientStore, passes check items and its folders to createMissingTables() and then looks in the
 * database for what was created, widened or refused. ScriptedDialogs stands in for the user where
 * questions matter, and the answer variable carries the choice of a run from one table to the
 * next. The GlobalTables tests do the same for the tables in the program folder itself, including
 * the report of lost ones.
 */
#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TableCheck.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>

using namespace vx::core;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// A fresh program folder with its store, and the table folders of one client.
struct ClientStore {
    // The initializer of db uses program.path(), so program must stay declared before db. Members
    // are destroyed in reverse order, so the database also goes before its folder does. With
    // ownArticles set, the client has an article folder of its own.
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

// Has to match the wording of the check to the letter, since the scripted dialog is given this
// text. The file name is passed with its extension, as in "Anreden.DB".
QString question(const char* file) {
    return QStringLiteral("Tabelle '") + QString::fromUtf8(file) +
           QStringLiteral("' nicht gefunden!\nAnlegen?");
}

// One run over three missing tables. answers can be shorter than created: after No and YesToAll
// the third table is made without a question, so two answers lead to {false, true, true}. A
// startAnswer of AnswerYesToAll needs no answers at all.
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
    // Questions are expected in the order of the items, so files and items must list the tables in
    // the same order.
    for (size_t i = 0; i < c.answers.size(); ++i)
        dialogs.expect(MessageKind::Confirmation, question(files[i]), c.answers[i]);

    int answer = c.startAnswer;
    const std::vector<CheckItem> items{
        {QStringLiteral("Anreden")}, {QStringLiteral("Waehrungen")}, {QStringLiteral("Laender")}};
    createMissingTables(db, items, folders, 0, answer);
    // Catches a run that asked fewer questions than scripted, for example one that stopped too
    // early.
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
    // Client 4 keeps its own articles, so the three items end in three places: Artikel in the
    // subfolder "/4" of the data folder, Adressen in the data folder itself and Belege in the
    // client folder.
    ClientStore store(4, true);
    vx::db::Database& db = store.db;
    const schema::TableFolders& folders = store.folders;
    int answer = AnswerYesToAll;
    const std::vector<CheckItem> items{
        {QStringLiteral("Artikel")}, {QStringLiteral("Adressen")}, {QStringLiteral("Belege")}};
    // The return value is the number of tables created, not the number checked.
    EXPECT_EQ(createMissingTables(db, items, folders, 0, answer), 3);
    EXPECT_TRUE(db.tableExists(folders.data + QStringLiteral("/4"), QStringLiteral("Artikel")));
    EXPECT_TRUE(db.tableExists(folders.data, QStringLiteral("Adressen")));
    EXPECT_FALSE(db.tableExists(folders.data, QStringLiteral("Artikel")));
    EXPECT_TRUE(db.tableExists(folders.client, QStringLiteral("Belege")));

    // A second run finds them all and asks nothing.
    vx::test::ScriptedDialogs dialogs;
    // The answer is set back because the first run used AnswerYesToAll, under which a missing
    // table would be created without a question and the script would notice nothing.
    answer = AnswerNotAsked;
    EXPECT_EQ(createMissingTables(db, items, folders, 0, answer), 0);
}

// A store made with an older layout that kept a count as a small integer: the check carries
// the table over into the full integer with every row, once.
TEST(CreateMissing, AnOlderNarrowFieldIsWidenedWithItsRows) {
    ClientStore store(1);
    vx::db::Database& db = store.db;
    const schema::TableFolders& folders = store.folders;
    const schema::CatalogueEntry& entry =
        *schema::Catalogue::instance().byTable(QStringLiteral("Belege"));
    // Starts from the current definition and narrows one field, so that the old layout differs
    // from the catalogue in this type alone.
    vx::db::TableDef alt = entry.definition(0);
    for (vx::db::FieldDef& f : alt.fields)
        if (f.name == u"VerteilerAnzahl")
            f.type = vx::db::FieldType::Smallint;
    QDir().mkpath(folders.client);
    db.createTable(folders.client, alt);
    // Opens a cursor of its own for each row and lets it go at the end of the call, so none of
    // them is still open on the table when the check rebuilds it.
    const auto zeile = [&](int id, const QVariant& anzahl) {
        vx::db::Table t(db);
        t.setFolder(folders.client);
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("GruppeID")).setValue(4);
        t.fieldByName(QStringLiteral("ID")).setValue(id);
        t.fieldByName(QStringLiteral("ArtID")).setValue(4);
        t.fieldByName(QStringLiteral("AdresseID")).setValue(1000);
        t.fieldByName(QStringLiteral("Belegdatum")).setValue(QDate(2026, 4, 1));
        t.fieldByName(QStringLiteral("Betreff")).setValue(QStringLiteral("Muster"));
        t.fieldByName(QStringLiteral("VerteilerAnzahl")).setValue(anzahl);
        t.post();
    };
    zeile(1, 5);
    // A row without a count: the null must come through the move as an empty value, not as 0.
    zeile(2, QVariant());

    int answer = AnswerNotAsked;
    const std::vector<CheckItem> items{{QStringLiteral("Belege")}};
    vx::test::ScriptedDialogs dialogs;
    // Widening is not counted as creating: the table was there, so the result is 0 and no question
    // is scripted.
    EXPECT_EQ(createMissingTables(db, items, folders, 0, answer), 0);
    const std::optional<vx::db::TableDef> jetzt =
        db.describe(folders.client, QStringLiteral("Belege"));
    ASSERT_TRUE(jetzt);
    EXPECT_EQ(jetzt->field(QStringLiteral("VerteilerAnzahl"))->type, vx::db::FieldType::Integer);
    EXPECT_EQ(jetzt->fields.size(), alt.fields.size());
    // No table of this name may be left beside Belege once the rows have been moved.
    EXPECT_FALSE(db.tableExists(folders.client, QStringLiteral("Belege_Breit")));
    // A signed 16-bit integer ends at 32767, so 40000 proves that the store really takes the wider
    // values and not only that the description changed.
    zeile(3, 40000);
    vx::db::Table t(db);
    t.setFolder(folders.client);
    t.setTableName(QStringLiteral("Belege"));
    t.open();
    QStringList gelesen;
    // Each row is read as ID=count/subject, so one comparison covers the order, the number of
    // rows, the null and a neighbouring field.
    for (t.first(); !t.eof(); t.next())
        gelesen << t.fieldByName(QStringLiteral("ID")).asString() + QLatin1Char('=') +
                       t.fieldByName(QStringLiteral("VerteilerAnzahl")).asString() +
                       QLatin1Char('/') + t.fieldByName(QStringLiteral("Betreff")).asString();
    EXPECT_EQ(gelesen, (QStringList{"1=5/Muster", "2=/Muster", "3=40000/Muster"}));
    // The reading cursor is closed before widenNarrowFields() is called on the same table.
    t.close();
    // Done once: the current layout is left as it is.
    EXPECT_FALSE(widenNarrowFields(db, folders.client, entry, 0));
}

TEST(CreateMissing, ATableTheStoreLostIsReportedNotAskedFor) {
    ClientStore store(1);
    vx::db::Database& db = store.db;
    const schema::TableFolders& folders = store.folders;
    const std::vector<CheckItem> items{{QStringLiteral("Anreden")}, {QStringLiteral("Laender")}};
    int answer = AnswerYesToAll;
    // Both tables must first exist in the regular way; only then does the drop below make Laender
    // a lost table instead of one never created.
    ASSERT_EQ(createMissingTables(db, items, folders, 0, answer), 2);
    // Dropped past the engine: the store's catalogue still knows the table.
    const QByteArray drop = ("DROP TABLE \"" + db.storeOf(folders.data) + "\".Laender").toUtf8();
    ASSERT_EQ(sqlite3_exec(db.handle(), drop.constData(), nullptr, nullptr, nullptr), SQLITE_OK);

    vx::test::ScriptedDialogs dialogs;
    // With AnswerNotAsked and an empty script, a question about the lost table would count as
    // unexpected.
    answer = AnswerNotAsked;
    try {
        createMissingTables(db, items, folders, 0, answer);
        // Reached only if the call returns without throwing, which would mean that the loss went
        // unreported.
        ADD_FAILURE() << "created";
    } catch (const vx::db::DbError& e) {
        EXPECT_EQ(e.code(), vx::db::ErrorCode::TableNotFound);
        EXPECT_TRUE(e.message().startsWith("Die Tabelle 'Laender.DB' im Ordner"))
            << e.message().toStdString();
    }
    // The error must not leave a new, empty Laender behind that would hide the loss of the data.
    EXPECT_FALSE(db.tableExists(folders.data, QStringLiteral("Laender")));
}

TEST(GlobalTables, AnExistingStoreLostOnlyWhatItHadOrEveryNewDatabaseHas) {
    vx::test::TempProgramFolder program;
    vx::db::Database db(program.path());
    ASSERT_EQ(createMissingGlobalTables(db, program.path(), false, 0), 8);
    // The field list was switched on later: its table was never created, so it is not lost.
    EXPECT_TRUE(lostGlobalTables(db, program.path(), true).isEmpty());
    // Only ExtraFelder is added, as the other eight are already there. From now on its absence
    // counts as a loss.
    ASSERT_EQ(createMissingGlobalTables(db, program.path(), true, 0), 1);
    // Dropped through SQLite directly, so the engine has no part in the removal.
    for (const char* sql : {"DROP TABLE ExtraFelder", "DROP TABLE DruckJob"})
        ASSERT_EQ(sqlite3_exec(db.handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    EXPECT_EQ(lostGlobalTables(db, program.path(), true),
              (QStringList{"DruckJob.DB", "ExtraFelder.DB"}));
    // With the switch off ExtraFelder is not reported, although it was created and dropped;
    // DruckJob still is.
    EXPECT_EQ(lostGlobalTables(db, program.path(), false), QStringList{"DruckJob.DB"});
    // This one goes through the engine's own dropTable() and must be reported all the same, as a
    // table that every new database has.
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
    // The second call finds the eight tables of the first and creates just the one behind the
    // switch.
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
    // Off has to come before on: both rounds share one store, and tables created in the first
    // would still be there in the second.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "VersandDPD on" : "VersandDPD off");
        CheckConditions c;
        c.VersandDPD = on;
        // Creates without asking, since the default conditions already list other tables missing
        // from the new store.
        int answer = AnswerYesToAll;
        createMissingTables(db, tablesToCheck(c), folders, 0, answer);
        for (const char* t : {"DPDMandanten", "DPDPakete", "DPDExpressPlz"})
            EXPECT_EQ(db.tableExists(dpd, QString::fromUtf8(t)), on) << t;
    }
}
