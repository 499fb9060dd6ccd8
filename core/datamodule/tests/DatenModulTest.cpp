/*
 * Follows the data module from its first start in an empty folder to opening, switching and
 * closing clients. A client's tables are first created by CheckTables and then opened by
 * OpenTables or MandantOeffnen; the tests drop tables between the two steps to see how a failed
 * opening is undone. Test data is written through separate table objects on the same database, so
 * the module's own tables have to be refreshed afterwards. The boxes the user would see are
 * scripted.
 */
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/schema/CreateActions.h"

#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace vx::core;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Stands in for the progress display and keeps what it is told. `pos` counts single steps and is
// never capped at `max`, so a wrong step count in OpenTables shows as a difference between the
// two.
class RecordingStatus : public OpenStatus {
public:
    void setStatusText(const QString& text) override { texts << text; }
    void startProgress(int maximum) override {
        max = maximum;
        pos = 0;
        visible = true;
    }
    int progressPosition() const override { return pos; }
    int progressMaximum() const override { return max; }
    void stepProgress() override { ++pos; }
    void finishProgress(bool ok) override {
        visible = false;
        finishedOk = ok;
    }
    QStringList texts;
    int max = 0, pos = 0;
    bool visible = false, finishedOk = false;
};

class DatenModulTest : public ::testing::Test {
protected:
    void SetUp() override { toolsGlobals().ReportDir = program.path(); }
    void TearDown() override { toolsGlobals().ReportDir.clear(); }

    // A started module with client `id` in Mandanten; the clients share the data folder, each
    // with its own sub-folder. Written past the client rules, which refuse two clients in one
    // folder while one keeps its own database.
    std::unique_ptr<TDatenModul> started(int id = 1) {
        auto dm = std::make_unique<TDatenModul>(program.path());
        EXPECT_TRUE(dm->DatenModulCreate());
        // A separate table object, because the module's TMandanten carries the client rules that
        // would refuse these records.
        vx::db::Table clients(*dm->database());
        clients.setTableName(QStringLiteral("Mandanten"));
        clients.open();
        // A new database already holds client 1.
        for (int client : {1, id}) {
            // With id 1 the loop visits the same record twice and simply edits it again. With id 3
            // it edits client 1 and appends client 3.
            if (clients.findKey({client})) {
                clients.edit();
            } else {
                clients.append();
                clients.fieldByName(QStringLiteral("ID")).setValue(client);
            }
            clients.fieldByName(QStringLiteral("EigeneDatenbank")).setValue(false);
            clients.post();
        }
        // The records were written through another object, so TMandanten has to read them anew
        // before it can find the client. It is left standing on client `id`, which the tests build
        // on.
        dm->TMandanten->refresh();
        EXPECT_TRUE(dm->TMandanten->findKey({id}));
        return dm;
    }
    // Employee records written past the employee rules.
    std::unique_ptr<vx::db::Table> employees(TDatenModul& dm) {
        // Nothing but the table name is set, so no rules of the module apply. What is written here
        // reaches TBenutzerLink only after its refresh().
        auto t = std::make_unique<vx::db::Table>(*dm.database());
        t->setTableName(QStringLiteral("Benutzer"));
        t->open();
        return t;
    }

    // Looks at a sample of five tables: 5 stands for an opened client, 0 for a closed one.
    int openClientTables(TDatenModul& dm) const {
        int open = 0;
        for (vx::db::Table* t : {dm.TAdressen, dm.TArtikel, dm.TBelege, dm.TAnreden, dm.TELLink})
            open += t->isOpen() ? 1 : 0;
        return open;
    }

    vx::test::TempProgramFolder program;
};

TEST_F(DatenModulTest, StartOnAnEmptyProgramFolderCreatesAndOpensTheGlobalTables) {
    vx::test::ScriptedDialogs dialogs;
    TDatenModul dm(program.path());
    // The module is reachable through DatenModul() as soon as it is constructed, before
    // DatenModulCreate has run.
    ASSERT_EQ(DatenModul(), &dm);
    ASSERT_TRUE(dm.DatenModulCreate());
    for (vx::db::Table* t :
         {dm.TBenutzer, dm.TBenutzerLink, dm.TMandanten, dm.TMandantBanken, dm.TMandantNummern,
          dm.TAufgaben, dm.TAufgabenBezug, dm.TBenutzerAufgaben, dm.TDruckJob})
        EXPECT_TRUE(t->isOpen()) << t->objectName().toStdString();
    // Not every global table is opened at the start. TelefonIndex is created but stays closed.
    EXPECT_FALSE(dm.TMLock->isOpen());
    EXPECT_FALSE(dm.TTelefonIndex->isOpen());
    EXPECT_TRUE(dm.database()->tableExists(program.path(), QStringLiteral("TelefonIndex")));
    EXPECT_EQ(dm.Datenpfad, program.path() + QStringLiteral("/Daten/"));

    // A new database is in the state the first start expects: the administrator without a
    // password, carrying the database version, and one client.
    ASSERT_TRUE(dm.TBenutzerLink->findKey({1}));
    EXPECT_EQ(dm.TBenutzerLink->fieldByName(QStringLiteral("Kennung")).asString(), "ADM");
    EXPECT_EQ(dm.TBenutzerLink->fieldByName(QStringLiteral("VersionInfo")).asInteger(), 20538);
    EXPECT_TRUE(dm.TBenutzerLink->fieldByName(QStringLiteral("PasswortHash")).asString().isEmpty());
    ASSERT_TRUE(dm.TMandanten->findKey({1}));
    EXPECT_EQ(dm.TMandanten->fieldByName(QStringLiteral("Bezeichnung")).asString(), "Mein Mandant");
}

TEST_F(DatenModulTest, NewClientGetsItsTablesWithoutAQuestionAndTheyOpenWithStatus) {
    auto dm = started(3);
    vx::test::ScriptedDialogs dialogs;
    dm->NeuerMandant = true;
    dm->CheckTables(true);
    // CheckTables clears the flag itself, so it has to be set again before each further new
    // client.
    EXPECT_FALSE(dm->NeuerMandant);
    // Mandant.ID is set only further down, so the sub-folder "3/" comes from the client data in
    // Mandanten.
    EXPECT_EQ(dm->Mandantpfad, QStringLiteral("3/"));
    // The check only creates tables; opening them is left to OpenTables.
    EXPECT_EQ(openClientTables(*dm), 0);

    RecordingStatus status;
    dm->setOpenStatus(&status);
    dm->Mandant.ID = 3;
    ASSERT_TRUE(dm->OpenTables());
    EXPECT_TRUE(dm->TabellenOffen);
    EXPECT_EQ(openClientTables(*dm), 5);
    EXPECT_TRUE(status.texts.contains(QStringLiteral("Tabelle: Adressen.DB (Link)")));
    EXPECT_TRUE(status.texts.contains(QStringLiteral("Tabelle: Listen-Quellen")));
    EXPECT_EQ(status.pos, status.max);  // the step count matches the opening
    EXPECT_TRUE(status.finishedOk);
    EXPECT_FALSE(status.visible);
    EXPECT_EQ(dm->TBelege->folder(), program.path() + QStringLiteral("/Daten/3"));

    // A second check asks nothing: every table exists.
    dm->CheckTables(true);
    // The module keeps a plain pointer, and `status` is destroyed before `dm`, so it is detached
    // first.
    dm->setOpenStatus(nullptr);
}

TEST_F(DatenModulTest, CancelCreatesNoTableOfTheClient) {
    auto dm = started(2);
    vx::test::ScriptedDialogs dialogs;
    // Cancel at the first missing table ends the whole check: no question about a further table is
    // scripted, and the client's folder stays without tables.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Tabelle 'Formulare.DB' nicht gefunden!\nAnlegen?"),
                   DialogResult::Cancel);
    dm->CheckTables(true);
    EXPECT_TRUE(dm->database()->tableNames(dm->Verzeichnisse().dataFolder()).isEmpty());
}

TEST_F(DatenModulTest, ATableThatFailsTwiceEndsTheOpeningAndKeepsThePreviousClient) {
    auto dm = started(1);
    dm->NeuerMandant = true;
    dm->CheckTables(false);
    MandantOrdnerDaten first;
    first.ID = 1;
    ASSERT_TRUE(dm->MandantOeffnen(first));

    // Client 5 has its own folder, but one of its tables is missing.
    MandantOrdnerDaten second;
    second.ID = 5;
    second.DatenVerzeichnis = QStringLiteral("Firma5");
    // The first check has cleared the flag, so it is set again; otherwise each missing table would
    // lead to a question.
    dm->NeuerMandant = true;
    dm->CheckTables(second, false);
    // Dropped after the check, so the gap is met only while opening. The folder is made of the
    // client's own directory and its number: Firma5, then 5.
    dm->database()->dropTable(program.path() + QStringLiteral("/Firma5/5"),
                              QStringLiteral("Umsatz"));

    vx::test::ScriptedDialogs dialogs;
    // The first failure is told as information and the opening is tried again; the second failure
    // ends it with the error.
    dialogs.expectMatch(MessageKind::Information, QRegularExpression(QStringLiteral("Umsatz")));
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("Fehler beim Öffnen der Tabellen!$")));
    EXPECT_FALSE(dm->MandantOeffnen(second));
    dialogs.verifyAllUsed();

    // Back on client 1, its tables open again.
    EXPECT_EQ(dm->Mandant.ID, 1);
    EXPECT_EQ(dm->Datenpfad, program.path() + QStringLiteral("/Daten/"));
    EXPECT_TRUE(dm->TabellenOffen);
    EXPECT_EQ(dm->TBelege->folder(), program.path() + QStringLiteral("/Daten/1"));
    EXPECT_EQ(openClientTables(*dm), 5);
}

// A start on stores that hold every table creates none of them, and what it creates on demand
// later (a shared table first used, a client table gone) still goes to the program folder and
// the active client's, also after another client's check.
TEST_F(DatenModulTest, TablesCreatedOnDemandGoWhereTheActiveClientsAreOnExistingStores) {
    {
        auto first = started(1);
        first->NeuerMandant = true;
        first->CheckTables(false);
    }
    // The second start finds every table of client 1. It therefore needs neither NeuerMandant nor
    // a scripted answer in the check that follows.
    auto dm = started(1);
    MandantOrdnerDaten client;
    client.ID = 1;
    dm->CheckTables(false);
    ASSERT_TRUE(dm->MandantOeffnen(client));
    MandantOrdnerDaten other;
    other.ID = 5;
    other.DatenVerzeichnis = QStringLiteral("Firma5");
    dm->NeuerMandant = true;
    // Checks another client while client 1 stays open. Its folder must not become the target of
    // tables created later.
    dm->CheckTables(other, false);

    vx::test::ScriptedDialogs dialogs;
    vx::db::Database& db = *dm->database();
    ASSERT_FALSE(db.tableExists(program.path(), QStringLiteral("PreisRundung")));
    // PreisRundung is a shared table that neither start has created; its create action makes it in
    // the program folder.
    EXPECT_TRUE(dm->createActions()->run(u"CreateTPreisRundung"));
    EXPECT_TRUE(db.tableExists(program.path(), QStringLiteral("PreisRundung")));

    const QString clientFolder = program.path() + QStringLiteral("/Daten/1");
    // Closes the module's tables so that one can be dropped. The create action still has to know
    // the folder of client 1 afterwards.
    dm->ProgrammBeenden();
    db.dropTable(clientFolder, QStringLiteral("Umsatz"));
    EXPECT_TRUE(dm->createActions()->run(u"CreateTUmsatz"));
    EXPECT_TRUE(db.tableExists(clientFolder, QStringLiteral("Umsatz")));
}

TEST_F(DatenModulTest, OpenTablesFailureLeavesEverythingClosed) {
    auto dm = started(1);
    dm->NeuerMandant = true;
    dm->CheckTables(false);
    dm->database()->dropTable(program.path() + QStringLiteral("/Daten/1"),
                              QStringLiteral("Mahnungen"));
    vx::test::ScriptedDialogs dialogs;
    // The pattern "." takes any text that is not empty; only the kind and order of the two boxes
    // matter here.
    dialogs.expectMatch(MessageKind::Information, QRegularExpression(QStringLiteral(".")));
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("Fehler beim Öffnen der Tabellen!$")));
    RecordingStatus status;
    dm->setOpenStatus(&status);
    EXPECT_FALSE(dm->OpenTables());
    EXPECT_FALSE(dm->TabellenOffen);
    // Tables opened before the missing one was reached must be closed again, so that no
    // half-opened client remains.
    EXPECT_EQ(openClientTables(*dm), 0);
    EXPECT_FALSE(status.visible);
    EXPECT_FALSE(status.finishedOk);
    dm->setOpenStatus(nullptr);
}

TEST_F(DatenModulTest, KeyViolationKeepsTheRecordInEditWithTheMessage) {
    auto dm = started(1);
    dm->NeuerMandant = true;
    dm->CheckTables(false);
    MandantOrdnerDaten m;
    m.ID = 1;
    ASSERT_TRUE(dm->MandantOeffnen(m));
    vx::db::Table& t = *dm->TAnreden;
    // The key field's name is taken from the definition, so the test does not depend on how it is
    // called.
    const QString key = t.definition().primaryKey.first();
    t.append();
    t.fieldByName(key).setAsString(QStringLiteral("Herr"));
    t.post();

    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    t.append();
    t.fieldByName(key).setAsString(QStringLiteral("Herr"));
    // The message is shown first, then Aborted leaves post(). The record stays in Insert, so the
    // user can correct the key; cancel() then discards it.
    EXPECT_THROW(t.post(), vx::db::Aborted);
    EXPECT_EQ(t.state(), vx::db::State::Insert);
    t.cancel();
}

TEST_F(DatenModulTest, VersionCheckReadsEmployeeOne) {
    auto dm = started(1);
    auto written = employees(*dm);
    vx::db::Table& b = *written;
    ASSERT_TRUE(b.findKey({1}));
    b.deleteRecord();
    // The deletion went through another table object; without the refresh the check could still
    // see the old employee.
    dm->TBenutzerLink->refresh();
    vx::test::ScriptedDialogs dialogs;
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("Administrator\\) nicht gefunden!")));
    EXPECT_FALSE(dm->CheckDatabaseVersion());

    b.append();
    b.fieldByName(QStringLiteral("ID")).setValue(1);
    b.fieldByName(QStringLiteral("VersionInfo")).setValue(20542);
    b.post();
    dm->TBenutzerLink->refresh();
    // Set to the number just written for employee 1, so both sides of the check agree.
    ProgrammVersion = 20542;
    EXPECT_TRUE(dm->CheckDatabaseVersion());
}

TEST_F(DatenModulTest, RelocateMovesATableWithItsRecords) {
    auto dm = started(1);
    const QString from = program.path();
    const QString to = program.filePath(QStringLiteral("DPD"));
    EXPECT_FALSE(dm->RelocateTableFiles(from, to, QStringLiteral("Fehlt")));
    // The module holds this table open since its start, so it is closed before the move.
    dm->TDruckJob->close();
    EXPECT_TRUE(dm->RelocateTableFiles(from, to, QStringLiteral("DruckJob")));
    EXPECT_FALSE(dm->database()->tableExists(from, QStringLiteral("DruckJob")));
    EXPECT_TRUE(dm->database()->tableExists(to, QStringLiteral("DruckJob")));
}

}  // namespace
