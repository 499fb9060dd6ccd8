// The run from the stored version to the target: which steps run, what is stamped, what the log
// says, and the first two steps on real client tables.
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"
#include "updater/tests/LegacyDb.h"
#include "updater/tests/ScriptedUpdateUi.h"

#include "platform/db/Database.h"
#include "testsupport/ProcessGuard.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace vx::updater::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;
using vx::test::ScriptedDialogs;
using vx::test::TempProgramFolder;

// Anchored at the end only, so the wording in front of the question may vary.
const QRegularExpression kBackup("Update jetzt durchführen\\?$");

// A log that cannot be opened reads as an empty text, so a test that needs the file to be absent
// asks QFile::exists instead. The file is read without text mode, which keeps the \r\n that the
// expectations spell out.
QString logText(const TempProgramFolder& folder) {
    QFile f(folder.filePath("VXConvert.log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Reads through a Database of its own, so the result is what was really written to the store and
// not what a context remembers.
int storedVersion(const QString& folder) {
    db::Database db(folder);
    return UpdaterSql(db.handle()).value("SELECT VersionInfo FROM Benutzer WHERE ID = 1").toInt();
}

// The scripted steps capture this object by pointer, so it has to be alive during each
// ButtonRunClick of the driver it was given to.
struct Steps {
    std::vector<int> ran;  // step indexes
    std::vector<bool> combined;
    void scriptAll(StepDriver& driver) {
        // Steps count from 1, whereas the positions passed to ButtonRunClick count from 0.
        for (int k = 1; k <= 13; ++k)
            driver.setStep(k, [this, k](StepRun& run) {
                // Noted before returning, so ran lists the steps in the order of their calls, and
                // combined has one entry for each of them.
                ran.push_back(k);
                combined.push_back(run.combined());
                return true;
            });
    }
};

// Some steps have two possible ends. From 20524 with a later target, step 8 goes straight to
// 20529: step 9 is left out and 20526 is not stamped. When the target is 20526, step 8 stops
// there, and a later run continues with step 9. Step 11 behaves alike, reaching 20534 without step
// 12 unless the target is 20533.
TEST(StepDriver, RunsTheStepsAboveTheStoredVersionAndStampsEachVersionReached) {
    struct Case {
        const char* name;
        int from;
        // Index of the target version, counted from 0: 0 is 20507, 7 is 20526, 8 is 20529, 10 is
        // 20533 and 12 is 20538.
        int position;
        std::vector<int> ran;
        std::vector<int> stamps;
    } cases[] = {
        {"all",
         20503,
         12,
         {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13},
         {20507, 20508, 20515, 20517, 20519, 20520, 20524, 20529, 20531, 20534, 20538}},
        {"to 2.05.26",
         20503,
         7,
         {1, 2, 3, 4, 5, 6, 7, 8},
         {20507, 20508, 20515, 20517, 20519, 20520, 20524, 20526}},
        {"then 2.05.29", 20526, 8, {9}, {20529}},
        {"to 2.05.29 at once", 20524, 8, {8}, {20529}},
        {"from 2.05.33", 20533, 12, {12, 13}, {20534, 20538}},
        {"to 2.05.33", 20531, 10, {11}, {20533}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::ProcessGuard guard;
        TempProgramFolder folder;
        LegacyDb::build(folder.path(), c.from);
        UpdaterContext ctx(folder.path());
        ASSERT_TRUE(ctx.OpenUpdaterTables() && ctx.ReadDatabaseVersion());
        ScriptedDialogs dialogs;
        dialogs.expectMatch(MessageKind::Warning, kBackup, DialogResult::Yes);
        ScriptedUpdateUi ui;
        StepDriver driver(ctx, ui);
        Steps steps;
        steps.scriptAll(driver);
        EXPECT_EQ(driver.ButtonRunClick(c.position), StepDriver::Outcome::Succeeded);
        EXPECT_EQ(steps.ran, c.ran);
        EXPECT_EQ(ui.versions, c.stamps);
        // The context has had the updater tables open until now; it gives them up before
        // storedVersion opens the store anew.
        ctx.CloseUpdaterTables();
        // The versions shown to the user and the version kept in the store must agree at the end
        // of the run.
        EXPECT_EQ(storedVersion(folder.path()), c.stamps.back());
    }
}

// Going from 20524 to position 12 would take steps 8, 10, 11 and 13. Step 8 covers two versions at
// once and stamps 20529; step 10 then fails, so 11 and 13 do not run and 20529 remains the last
// stamp.
TEST(StepDriver, CombinedStepsAreToldSoAndAFailedStepStampsNothingMore) {
    vx::test::ProcessGuard guard;
    TempProgramFolder folder;
    LegacyDb::build(folder.path(), 20524);
    UpdaterContext ctx(folder.path());
    ASSERT_TRUE(ctx.OpenUpdaterTables() && ctx.ReadDatabaseVersion());
    ScriptedDialogs dialogs;
    dialogs.expectMatch(MessageKind::Warning, kBackup, DialogResult::Yes);
    ScriptedUpdateUi ui;
    StepDriver driver(ctx, ui);
    Steps steps;
    steps.scriptAll(driver);
    // Replaces the recording step set by scriptAll. That is why 10 is missing from ran although it
    // was called.
    driver.setStep(10, [&](StepRun& run) {
        run.LogUpdateError("Mandant 1", "kaputt");
        return false;
    });
    // LogUpdateError both shows the error and writes it to the log. The dialog text breaks lines
    // with \n, the log with \r\n.
    dialogs.expect(MessageKind::Error, "Update-Fehler: Mandant 1\nkaputt");
    EXPECT_EQ(driver.ButtonRunClick(12), StepDriver::Outcome::Failed);
    EXPECT_EQ(steps.ran, std::vector<int>({8}));
    EXPECT_EQ(steps.combined, std::vector<bool>({true}));
    EXPECT_EQ(ui.versions, std::vector<int>({20529}));
    EXPECT_TRUE(logText(folder).endsWith("Update-Fehler: Mandant 1\r\nkaputt\r\n"));
}

TEST(StepDriver, QuestionsBeforeTheRunLeaveTheLogUntouchedAndASecondLogIsSeparated) {
    vx::test::ProcessGuard guard;
    TempProgramFolder folder;
    LegacyDb::build(folder.path(), 20524);
    UpdaterContext ctx(folder.path());
    ASSERT_TRUE(ctx.OpenUpdaterTables() && ctx.ReadDatabaseVersion());
    ScriptedUpdateUi ui;
    StepDriver driver(ctx, ui);
    Steps steps;
    steps.scriptAll(driver);
    {
        // From 20524, position 6 is the version already reached, position 4 is the older 20519,
        // and position 7 is a valid target whose backup question is answered with No. The dialogs
        // are scripted in the order of these three clicks.
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Information,
                       "Ihre Datenbank entspricht bereits der Ziel-Version!");
        dialogs.expect(MessageKind::Error,
                       "Ziel-Version kleiner als aktuelle Version!\nDer Velmarix-Updater "
                       "unterstützt kein Downgrade.");
        dialogs.expectMatch(MessageKind::Warning, kBackup, DialogResult::No);
        EXPECT_EQ(driver.ButtonRunClick(6), StepDriver::Outcome::NotStarted);
        EXPECT_EQ(driver.ButtonRunClick(4), StepDriver::Outcome::NotStarted);
        EXPECT_EQ(driver.ButtonRunClick(7), StepDriver::Outcome::NotStarted);
    }
    // The log and runStarted belong to a run that really begins, so the refused clicks may leave
    // no trace in either.
    EXPECT_FALSE(QFile::exists(folder.filePath("VXConvert.log")));
    EXPECT_FALSE(ui.started);
    // Two runs on the same driver and context: the first goes from 20524 to 20526, the second from
    // there to 20529. The backup question comes up again for the second run.
    for (int position : {7, 8}) {
        ScriptedDialogs dialogs;
        dialogs.expectMatch(MessageKind::Warning, kBackup, DialogResult::Yes);
        EXPECT_EQ(driver.ButtonRunClick(position), StepDriver::Outcome::Succeeded);
    }
    const QStringList lines = logText(folder).split("\r\n");
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith("Datum / Zeit: "));
    EXPECT_EQ(lines[1], "Ausgangsversion: 2.05.24");
    const qsizetype sep = lines.indexOf(QString(39, '*'));
    // indexOf gives -1 when the row of stars is missing, and the accesses around sep would then
    // fall outside the list.
    ASSERT_GT(sep, 1);
    EXPECT_EQ(lines[sep - 1], "");
    EXPECT_EQ(lines[sep + 1], "");
    EXPECT_TRUE(lines[sep + 2].startsWith("Datum / Zeit: "));
    // The second header names the version the first run reached, which shows that the context
    // moved on with the stamps.
    EXPECT_EQ(lines[sep + 3], "Ausgangsversion: 2.05.26");
}

// --- the first two steps on client tables ---------------------------------------------------

class FirstSteps : public ::testing::Test {
protected:
    // Three clients are built, but the tests work with indexes 0 and 1, and the expected logs name
    // and count just those two.
    void build(int version, const QString& ini = {}) {
        LegacyDb::build(folder.path(), version, LegacyDb::threeClients(), ini);
    }
    // Indexes count from 0, while the log numbers clients from 1: index 0 is "Mandant 1".
    QString clientFolder(int index) {
        return LegacyDb::clientFolder(folder.path(), LegacyDb::threeClients()[index]);
    }
    void onClient(int index, const QString& statement, const QVariantList& params = {}) {
        db::Database db(clientFolder(index));
        UpdaterSql(db.handle()).exec(statement, params);
    }
    std::vector<std::vector<QVariant>> clientRows(int index, const QString& q) {
        db::Database db(clientFolder(index));
        return UpdaterSql(db.handle()).rows(q);
    }
    // Answers the backup question with Yes first.
    static void backup(ScriptedDialogs& dialogs) {
        dialogs.expectMatch(MessageKind::Warning, kBackup, DialogResult::Yes);
    }
    // The unnamed parameter makes the caller have its scripted dialogs in place before a run.
    // Context and driver are local, so the database can be inspected once the call has returned.
    StepDriver::Outcome run(int position, ScriptedDialogs&) {
        UpdaterContext ctx(folder.path());
        ctx.ReadUpdaterIni();
        // ASSERT macros need a function returning void, hence EXPECT in this one.
        EXPECT_TRUE(ctx.OpenUpdaterTables() && ctx.ReadDatabaseVersion());
        StepDriver driver(ctx, ui);
        return driver.ButtonRunClick(position);
    }

    vx::test::ProcessGuard guard;
    TempProgramFolder folder;
    // Shared by all runs of one test, so its poll count and recorded versions carry over from one
    // run to the next.
    ScriptedUpdateUi ui;
};

// All lines of group 5 end as kind 7. The quantity goes to Geliefert only for lines that were kind
// 7 already, have no ID2 and hold more than a negligible quantity: 2.5 is taken over, while
// 0.0005, 0 and null leave the field empty. Each line starts with 1.5, so an untouched field would
// show.
TEST_F(FirstSteps, CreditNotePositionsBecomeCorrectionsWithTheDeliveredQuantityOfMainLines) {
    build(20507);
    onClient(0, "DELETE FROM BelegPositionen");
    struct Case {
        QVariant art, id2, menge;
        QVariant geliefert;
    };
    const QVariant null;
    const std::vector<Case> cases = {
        {7, null, 2.5, 2.5},     {7, null, 0.0005, null}, {7, null, 0.0, null},
        {7, null, null, null},   {7, 3, 2.5, null},       {8, null, 2.5, null},
        {null, null, 2.5, null},
    };
    // IDs follow the order of the cases, so the result ordered by ID lines up with them index by
    // index.
    for (size_t i = 0; i < cases.size(); ++i)
        onClient(0,
                 "INSERT INTO BelegPositionen (BelegGruppeID, BelegID, ID, ID2, BelegArtID, Menge, "
                 "Geliefert) VALUES (5, 9, ?, ?, ?, ?, 1.5)",
                 {int(i) + 1, cases[i].id2, cases[i].art, cases[i].menge});
    // A line of kind 8 in another group, which must keep both its kind and its 1.5.
    onClient(0,
             "INSERT INTO BelegPositionen (BelegGruppeID, BelegID, ID, BelegArtID, Menge, "
             "Geliefert) VALUES (1, 9, 1, 8, 3, 1.5)");
    ScriptedDialogs dialogs;
    backup(dialogs);
    EXPECT_EQ(run(1, dialogs), StepDriver::Outcome::Succeeded);
    const auto r = clientRows(0,
                              "SELECT BelegArtID, Geliefert FROM BelegPositionen WHERE "
                              "BelegGruppeID = 5 ORDER BY ID");
    ASSERT_EQ(r.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i][0].toInt(), 7);
        EXPECT_EQ(r[i][1].isNull(), cases[i].geliefert.isNull());
        if (!cases[i].geliefert.isNull()) {
            EXPECT_DOUBLE_EQ(r[i][1].toDouble(), cases[i].geliefert.toDouble());
        }
    }
    const auto other = clientRows(0,
                                  "SELECT BelegArtID, Geliefert FROM BelegPositionen WHERE "
                                  "BelegGruppeID = 1");
    EXPECT_EQ(other[0][0].toInt(), 8);
    EXPECT_DOUBLE_EQ(other[0][1].toDouble(), 1.5);
    const auto heads = clientRows(0, "SELECT GruppeID, ArtID FROM Belege ORDER BY ID");
    EXPECT_EQ(heads[0][1].toInt(), 7);  // group 5, kind 8
    EXPECT_EQ(heads[2][1].toInt(), 3);  // group 5, another kind
    EXPECT_EQ(heads[3][1].toInt(), 8);  // another group
    EXPECT_EQ(storedVersion(folder.path()), 20508);
    EXPECT_TRUE(logText(folder).contains(
        "Update auf 2.05.08\r\nMandant 1: Belege ok\r\nMandant 1: Beleg-Positionen ok\r\n"
        "Mandant 2: Belege ok\r\nMandant 2: Beleg-Positionen ok\r\n-\r\n2 Mandanten "
        "aktualisiert\r\n\r\n"));
}

TEST_F(FirstSteps, TheOtherEditionChangesNothingAndMissingPositionsAreNotCounted) {
    {
        build(20507, "[System]\nModus=4\n");
        ScriptedDialogs dialogs;
        backup(dialogs);
        EXPECT_EQ(run(1, dialogs), StepDriver::Outcome::Succeeded);
        EXPECT_EQ(clientRows(0, "SELECT ArtID FROM Belege WHERE ID = 1")[0][0].toInt(), 8);
        // The version is stamped even though the step leaves the data alone; otherwise this
        // edition could not move past 2.05.08.
        EXPECT_EQ(storedVersion(folder.path()), 20508);
        EXPECT_TRUE(logText(folder).contains(
            "Update auf 2.05.08\r\nDieses Update führt unter Sorvanta keine Veränderungen "
            "durch.\r\n"));
    }
    // Removes the converted store together with the settings file, so the second half starts on a
    // fresh database in the default edition.
    QDir(folder.path()).removeRecursively();
    build(20507);
    db::Database(clientFolder(1)).dropTable(clientFolder(1), "BelegPositionen");
    ScriptedDialogs dialogs;
    backup(dialogs);
    EXPECT_EQ(run(1, dialogs), StepDriver::Outcome::Succeeded);
    // The heads of client 2 are converted although its positions table is missing. The client is
    // merely left out of the count, and the step succeeds because client 1 was completed.
    EXPECT_EQ(clientRows(1, "SELECT ArtID FROM Belege WHERE ID = 1")[0][0].toInt(), 7);
    EXPECT_TRUE(logText(folder).contains(
        "Mandant 2: Belege ok\r\nMandant 2: Tabelle \"BelegPositionen\" existiert nicht\r\n-\r\n1 "
        "Mandanten aktualisiert\r\n"));
}

TEST_F(FirstSteps, TheDueDateIndexIsAddedOnceAndAMissingFolderIsANotice) {
    build(20506);
    QDir(clientFolder(1)).removeRecursively();
    ScriptedDialogs dialogs;
    backup(dialogs);
    EXPECT_EQ(run(0, dialogs), StepDriver::Outcome::Succeeded);
    db::Database db(clientFolder(0));
    const auto def = db.describe(clientFolder(0), "OffenePosten");
    // The existence of the table is tested first; the && keeps index() from being called on an
    // empty result.
    ASSERT_TRUE(def && def->index("FaelligkeitIdx"));
    EXPECT_EQ(def->index("FaelligkeitIdx")->fields.join(';'),
              "OPArt;Status;NaechsteFaelligkeit;AdresseID;BelegDatum;BelegID");
    // The layout is that of 2.05.07, indexes included.
    const db::TableDef final = LegacyDb::definition("OffenePosten", 20507);
    ASSERT_EQ(def->fields.size(), final.fields.size());
    for (size_t i = 0; i < final.fields.size(); ++i) {
        EXPECT_EQ(def->fields[i].name, final.fields[i].name);
        EXPECT_EQ(def->fields[i].type, final.fields[i].type);
    }
    // The order in which indexes are listed does not matter, so both lists are sorted. The order
    // of fields inside an index does matter and stays in the compared text.
    QStringList have, want;
    for (const db::IndexDef& ix : def->indexes)
        have << ix.name + ":" + ix.fields.join(';');
    for (const db::IndexDef& ix : final.indexes)
        want << ix.name + ":" + ix.fields.join(';');
    have.sort();
    want.sort();
    EXPECT_EQ(have, want);
    EXPECT_TRUE(logText(folder).contains(
        "Update auf 2.05.07\r\nMandant 1: ok\r\nMandant 2: Verzeichnis \"" +
        QDir::toNativeSeparators(clientFolder(1)) +
        "\" existiert nicht\r\n-\r\n1 Mandanten "
        "aktualisiert\r\n"));
    EXPECT_EQ(storedVersion(folder.path()), 20507);
}

TEST_F(FirstSteps, NoClientConvertedFailsTheStepAndStampsNothing) {
    build(20506);
    QDir(clientFolder(0)).removeRecursively();
    QDir(clientFolder(1)).removeRecursively();
    ScriptedDialogs dialogs;
    backup(dialogs);
    dialogs.expect(MessageKind::Error,
                   "Update-Fehler: Bei keinem Mandanten konnte das Update auf Version 2.05.07 "
                   "durchgeführt werden!");
    EXPECT_EQ(run(1, dialogs), StepDriver::Outcome::Failed);
    EXPECT_EQ(storedVersion(folder.path()), 20506);
}

TEST_F(FirstSteps, ACancelRollsTheOpenUnitBackYesEndsTheRunNoDoesTheUnitAgain) {
    build(20506);
    {
        ScriptedDialogs dialogs;
        backup(dialogs);
        ui.cancelAt = {1};  // asked while client 1's unit is open
        dialogs.expect(MessageKind::Confirmation, "Konvertierung abbrechen?", DialogResult::Yes);
        dialogs.expect(MessageKind::Error, "Update-Fehler: Abbruch druch Benutzer!");
        EXPECT_EQ(run(0, dialogs), StepDriver::Outcome::Failed);
    }
    EXPECT_EQ(storedVersion(folder.path()), 20506);
    {
        db::Database db(clientFolder(0));
        // The index would exist if the interrupted unit had been kept, so its absence shows the
        // rollback.
        EXPECT_FALSE(db.describe(clientFolder(0), "OffenePosten")->index("FaelligkeitIdx"));
    }
    EXPECT_TRUE(logText(folder).contains("\r\n\r\nUpdate-Fehler: Abbruch druch Benutzer!\r\n"));
    // The count goes on across runs, so without the reset the next poll would have a number above
    // 1 and the cancel would not be asked for again.
    ui.polls = 0;
    ui.cancelAt = {1};
    ScriptedDialogs dialogs;
    backup(dialogs);
    dialogs.expect(MessageKind::Confirmation, "Konvertierung abbrechen?", DialogResult::No);
    // After the No, step 1 does the interrupted unit again and the run carries on through step 2,
    // which the converted head of client 1 confirms.
    EXPECT_EQ(run(1, dialogs), StepDriver::Outcome::Succeeded);
    EXPECT_EQ(storedVersion(folder.path()), 20508);
    EXPECT_EQ(clientRows(0, "SELECT ArtID FROM Belege WHERE ID = 1")[0][0].toInt(), 7);
}

}  // namespace
}  // namespace vx::updater::test
