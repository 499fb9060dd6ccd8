// The start refuses to go on with what would lose or mix up data: a damaged global store, a
// table of an older layout, a lock registry that cannot be used.
#include "core/datamodule/TDatenModul.h"

#include "core/schema/Catalogue.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/LockSessionFile.h"
#include "platform/db/Table.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/UnwritableFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>

using namespace vx::core;
using vx::test::ChildProcess;
using vx::test::ChildProcesses;
using vx::test::fileBytes;
using vx::ui::MessageKind;

namespace {

// Starts a data module once on `folder`, which then holds a store as a first start leaves it.
void startOnce(const QString& folder) {
    // Declared before the module and so destroyed after it: the scripted dialog service is still
    // in place while the module shuts down.
    vx::test::ScriptedDialogs quiet;
    TDatenModul dm(folder);
    // ASSERT_TRUE leaves only this helper, not its caller. Called from SetUp, a failure still
    // keeps the test body from running, as GoogleTest skips the body after a fatal failure there.
    ASSERT_TRUE(dm.DatenModulCreate());
}

QString storeOf(const QString& folder) {
    return QDir(folder).filePath(vx::db::Database::storeFileName());
}

// A statement run past the engine, as another tool would.
void sql(const QString& folder, const char* statement) {
    // The statement goes straight to the SQLite handle, so the engine's own bookkeeping does not
    // follow it: a DROP TABLE run this way leaves the table's row in _vx_catalogue behind.
    vx::db::Database db(folder);
    ASSERT_EQ(sqlite3_exec(db.handle(), statement, nullptr, nullptr, nullptr), SQLITE_OK)
        << statement;
}

// Gives each test a program folder in which one start has already succeeded and ended. The start
// under test is therefore the second one, on an existing store, and what a test changes in between
// is what that start has to notice.
class DatenModulStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ReportDir is global state, so it is set before the first module starts and cleared in
        // TearDown; otherwise the next test would begin with this test's folder.
        toolsGlobals().ReportDir = program.path();
        startOnce(program.path());
    }
    void TearDown() override { toolsGlobals().ReportDir.clear(); }

    vx::test::TempProgramFolder program;
};

// One way to damage a store. `damage` runs on a folder after a complete first start, and `cause`
// is the UTF-8 text expected right after "ist beschädigt: " in the message.
struct DamageCase {
    const char* name;
    std::function<void(const QString& folder)> damage;
    const char* cause;
};

TEST(DamagedGlobalStore, StopsTheStartWithAMessageAndStaysAsItWas) {
    // The cases differ in what is left behind: a file of 0 bytes, a table gone although the
    // engine's bookkeeping still lists it, and tables dropped by the engine itself. The last shows
    // that two missing tables are named in one message, separated by a comma.
    const DamageCase cases[] = {
        {"emptied store", [](const QString& f) { QFile::resize(storeOf(f), 0); },
         "die Datei ist leer"},
        {"employees dropped outside", [](const QString& f) { sql(f, "DROP TABLE Benutzer"); },
         "es fehlen die Tabellen Benutzer.DB"},
        {"employees and clients dropped through the engine",
         [](const QString& f) {
             vx::db::Database db(f);
             db.dropTable(f, QStringLiteral("Benutzer"));
             db.dropTable(f, QStringLiteral("Mandanten"));
         },
         "es fehlen die Tabellen Benutzer.DB, Mandanten.DB"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so no damage carries over to the next. No fixture is
        // used here, so ReportDir is set and cleared by hand.
        vx::test::TempProgramFolder program;
        toolsGlobals().ReportDir = program.path();
        startOnce(program.path());
        c.damage(program.path());
        // Taken after the damage and before the start. Comparing with it later shows that the
        // refused start neither repaired nor recreated anything in the file.
        const QByteArray before = fileBytes(storeOf(program.path()));

        vx::test::ScriptedDialogs dialogs;
        // The cause is escaped because the dots in names such as "Benutzer.DB" would otherwise
        // match any character. The pattern has no anchors, so the message may have other text
        // around it.
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression(QRegularExpression::escape(
                                QStringLiteral("ist beschädigt: ") + QString::fromUtf8(c.cause))));
        {
            // The inner block ends the module before the bytes are compared, so a write during its
            // shutdown would show up too.
            TDatenModul dm(program.path());
            EXPECT_FALSE(dm.DatenModulCreate());
            // After a refused start the table object may be missing or merely closed; both are
            // accepted, hence the null check first.
            EXPECT_FALSE(dm.TBenutzer && dm.TBenutzer->isOpen());
        }
        dialogs.verifyAllUsed();
        EXPECT_EQ(fileBytes(storeOf(program.path())), before);
        toolsGlobals().ReportDir.clear();
    }
}

TEST(DatabaseServer, AServerThatCannotBeReachedEndsTheStartWithAMessageAndCreatesNothing) {
    vx::test::TempProgramFolder program;
    toolsGlobals().ReportDir = program.path();
    const QTemporaryDir noServer;  // a socket folder nobody listens in
    program.writeFile(QStringLiteral("Velmarix.ini"),
                      "[Datenbank]\nHost=" + noServer.path().toUtf8() +
                          "\nPort=5999\nDatenbank=velmarix\nBenutzer=kasse\n");
    // The server as the message names it, host, port and database in one text. The message holds
    // %1 twice, and a single arg() fills both places.
    const QString server = noServer.path() + QStringLiteral(":5999/velmarix");
    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die von Velmarix benötigte Datenbank auf dem Server \"%1\" "
                                  "konnte nicht geöffnet werden!\nDer Datenbankserver %1 ist nicht "
                                  "erreichbar.\nWenden Sie sich an Ihren Systemadministrator.")
                       .arg(server));
    {
        TDatenModul dm(program.path());
        EXPECT_FALSE(dm.DatenModulCreate());
        EXPECT_EQ(dm.database(), nullptr);
    }
    dialogs.verifyAllUsed();
    EXPECT_FALSE(QFile::exists(storeOf(program.path()))) << "no SQLite store instead";
    // The lock registry is missing as well, so the failed start leaves neither of the two files a
    // working start puts into the program folder.
    EXPECT_FALSE(QDir(program.path()).exists(QStringLiteral("Sperren.sqlite")));
    toolsGlobals().ReportDir.clear();
}

TEST_F(DatenModulStartTest, OnlyAProgramFolderWithoutAStoreGetsANewDatabase) {
    // A second folder beside the fixture's, which already has its store. A missing store is no
    // damage: it is created, and no box is scripted for it.
    vx::test::TempProgramFolder fresh;
    vx::test::ScriptedDialogs dialogs;
    TDatenModul dm(fresh.path());
    ASSERT_TRUE(dm.DatenModulCreate());
    EXPECT_TRUE(dm.TBenutzer->isOpen());
}

TEST_F(DatenModulStartTest, ATableOfAnOlderLayoutIsReportedAndNotUsed) {
    // Employees as an older version left them: without the password hash.
    {
        // The block closes this connection before the module under test opens the same store.
        vx::db::Database db(program.path());
        vx::db::TableDef old = schema::Catalogue::instance().byTable(u"Benutzer")->definition(0);
        // The index is added to begin() unchecked, so the catalogue's definition has to contain
        // PasswortHash.
        old.fields.erase(old.fields.begin() + old.fieldIndex(QStringLiteral("PasswortHash")));
        // Creating a table that already exists puts the shortened layout in its place; the test
        // relies on this to get an old table into a current store.
        db.createTable(program.path(), old);
    }
    vx::test::ScriptedDialogs dialogs;
    dialogs.expectMatch(
        MessageKind::Error,
        QRegularExpression(QStringLiteral("^Die Tabelle 'Benutzer.DB' hat einen älteren Aufbau, es "
                                          "fehlen die Felder PasswortHash\\. Bitte aktualisieren "
                                          "Sie die Datenbank mit VXConvert\\.")));
    TDatenModul dm(program.path());
    EXPECT_FALSE(dm.DatenModulCreate());
    dialogs.verifyAllUsed();
    // Unlike after a damaged store, the table object is expected to exist here; it just must not
    // be open.
    EXPECT_FALSE(dm.TBenutzer->isOpen());
}

TEST_F(DatenModulStartTest, AClientTableOfAnOlderLayoutEndsTheOpening) {
    vx::test::ScriptedDialogs dialogs;
    auto dm = std::make_unique<TDatenModul>(program.path());
    ASSERT_TRUE(dm->DatenModulCreate());
    ASSERT_TRUE(dm->TMandanten->findKey({1}));
    // With NeuerMandant set, CheckTables creates the client's missing tables without asking, so no
    // box has to be scripted for it.
    dm->NeuerMandant = true;
    dm->CheckTables(false);
    // CheckTables has already given the table object its folder although the table is still
    // closed. The old layout has to go into exactly that folder, or OpenTables would find the
    // current one.
    const QString folder = dm->TWaehrungen->folder();
    vx::db::TableDef old = schema::Catalogue::instance().byTable(u"Waehrungen")->definition(0);
    // The name is read before pop_back removes the field, since the message must name it.
    const QString dropped = old.fields.back().name;
    old.fields.pop_back();
    dm->database()->createTable(folder, old);

    // Two parts in one box: the reason, then the general failure on a second line. The line break
    // is written out because `.*` does not match one by default, and ^ and $ leave no room for
    // further text.
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Die Tabelle 'Waehrungen.DB' hat einen "
                                                          "älteren Aufbau, es fehlen die Felder ") +
                                           dropped +
                                           QStringLiteral("\\. .*VXConvert\\.\\nFehler beim "
                                                          "Öffnen der Tabellen!$")));
    dm->Mandant.ID = 1;
    EXPECT_FALSE(dm->OpenTables());
    dialogs.verifyAllUsed();
    EXPECT_FALSE(dm->TabellenOffen);
    EXPECT_FALSE(dm->TWaehrungen->isOpen());
}

// Two started programs on one program folder whose lock registry holds random bytes.
class BrokenLockRegistryTest : public DatenModulStartTest {
protected:
    void breakRegistry() {
        // The fixture's first start has already created the registry, so this overwrites a file
        // the program made itself. Truncate drops its old content first.
        QFile f(program.filePath(QStringLiteral("Sperren.sqlite")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray noise(8192, '\0');
        // The noise is the same in every run: the first bytes are 13, 151 and 38 (13, then 7932 %
        // 251, then 15851 % 251). The file thus lacks the header text every SQLite database starts
        // with.
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + 13) % 251);
        // The file object closes when the function returns, so the bytes are on disk before a test
        // reads them back or starts a program.
        f.write(noise);
    }
    // The probe's verdict on editing client 1: "held", "locked" or "refused".
    static QString verdict(ChildProcess& p) {
        // Boxes are skipped, not checked, so a test that cares about one must read its line before
        // asking for the verdict. An empty line is no box either: it ends the loop and then fails
        // the comparison.
        for (;;) {
            const QString line = p.nextLine();
            if (!line.startsWith(QLatin1String("box ")))
                return line;
        }
    }
    // The process belongs to `probes`; callers get a reference only. They go on using the first
    // one after starting a second, so earlier references have to outlive later starts.
    ChildProcess& probe(const QString& folder) {
        return probes.start(QStringLiteral(VX_RECORDS_PROBE),
                            {QStringLiteral("editclient"), folder});
    }
    // Being a member of the derived class, it is destroyed before the program folder in the base
    // class, so the processes are dealt with while their folder still exists.
    ChildProcesses probes;
};

TEST_F(BrokenLockRegistryTest, NoOtherProgramRunning_AnEmptyRegistryReplacesItAndLocksHold) {
    breakRegistry();
    // Read before any program starts, as the first one already moves the file away.
    const QByteArray broken = fileBytes(program.filePath(QStringLiteral("Sperren.sqlite")));
    ChildProcess& first = probe(program.path());
    // Told once, with the file kept aside.
    EXPECT_TRUE(first.nextLine().startsWith(
        "box Die beschädigte Sperrverwaltung im Netzwerk-Kontrollverzeichnis"));
    // Has to hold before the second program starts: "locked" from that one proves something only
    // while this one has client 1.
    ASSERT_EQ(verdict(first), "held");
    // Started while the first still holds the client. Its "locked" shows that both use the same
    // new registry and that locks work across processes.
    ChildProcess& second = probe(program.path());
    EXPECT_EQ(verdict(second), "locked");
    second.finishLines();
    // Comes after the second program's verdict, because the first has to keep its lock until then.
    first.process().closeWriteChannel();
    first.finishLines();
    // The broken file is kept aside, never deleted.
    const QStringList aside =
        QDir(program.path()).entryList({QStringLiteral("Sperren-defekt-*.sqlite")}, QDir::Files);
    // Exactly one file: the second start found the new registry in order and set nothing aside.
    // The name is searched by pattern because its middle part is not fixed.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(fileBytes(program.filePath(aside.front())), broken);
}

TEST_F(BrokenLockRegistryTest, AnotherProgramRunning_TheStartIsRefusedAndTheFileKept) {
    breakRegistry();
    const QByteArray broken = fileBytes(program.filePath(QStringLiteral("Sperren.sqlite")));
    // A live session of another program that may hold locks in the broken registry.
    const QString sessions = program.filePath(QStringLiteral("Sitzungen"));
    QDir().mkpath(sessions);
    // Lives until the end of the test, so it counts as a running program both for the child
    // process and for the start in this process further down. The random name keeps it apart from
    // other sessions.
    vx::db::LockSessionFile other(
        sessions, QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".lck"));

    ChildProcess& child = probe(program.path());
    QStringList lines;
    QString line;
    // Collects the boxes and stops at the first other line, which is the verdict. Here the boxes
    // are kept, since their number and text are checked.
    while ((line = child.nextLine()).startsWith("box "))
        lines << line;
    EXPECT_EQ(line, "refused");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines.front().contains(QStringLiteral("Die Sperrverwaltung im "
                                              "Netzwerk-Kontrollverzeichnis")))
        << lines.front().toStdString();
    EXPECT_TRUE(lines.front().contains(QStringLiteral("Andere Programme sind noch angemeldet")))
        << lines.front().toStdString();
    // The child has ended before the registry is compared, so its shutdown is covered as well.
    child.finishLines();
    EXPECT_EQ(fileBytes(program.filePath(QStringLiteral("Sperren.sqlite"))), broken);

    // In this process too: no data module runs without locks.
    vx::test::ScriptedDialogs dialogs;
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Sperrverwaltung")));
    TDatenModul dm(program.path());
    EXPECT_FALSE(dm.DatenModulCreate());
    dialogs.verifyAllUsed();
}

// Passes each box on to the service before it, after running `first`: what another program
// does while the user reads the box.
struct BeforeAnswer final : vx::ui::DialogService {
    vx::ui::DialogService* before;
    std::function<void()> first;
    // Installing returns the service that was active until now; it is kept both to answer the
    // boxes and to be put back by the destructor. Such objects therefore have to end in the
    // reverse order of their creation.
    explicit BeforeAnswer(std::function<void()> f)
        : before(vx::ui::installDialogService(this)), first(std::move(f)) {}
    ~BeforeAnswer() override { vx::ui::installDialogService(before); }
    vx::ui::DialogResult message(const vx::ui::MessageRequest& r) override {
        // Runs on each message, before the scripted answer is given. Input and file boxes are
        // passed on without it.
        first();
        return before->message(r);
    }
    std::optional<QString> input(const vx::ui::InputRequest& r) override {
        return before->input(r);
    }
    QStringList chooseFiles(const vx::ui::FileRequest& r) override {
        return before->chooseFiles(r);
    }
};

// A save that waited in vain for another program's write asks whether to wait once more, and
// saves when the other has finished.
TEST_F(DatenModulStartTest, ASaveThatWaitedInVainAsksWhetherToWaitAgain) {
    vx::test::ScriptedDialogs dialogs;
    TDatenModul dm(program.path());
    ASSERT_TRUE(dm.DatenModulCreate());
    // A connection of its own, which to SQLite is the same as another program. BEGIN IMMEDIATE
    // takes the write lock at once, and only after the start, so it is the save below that meets
    // it.
    vx::db::Database other(program.path());
    ASSERT_EQ(sqlite3_exec(other.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    dialogs.expect(MessageKind::Error,
                   "Tabelle 'MandantNummern': Die Datenbank ist von einem anderen Programm "
                   "gesperrt.\nErneut versuchen?",
                   vx::ui::DialogResult::Yes);
    {
        // Created after `dialogs`, so it wraps that service. The lock is released the moment the
        // question appears; the answer Yes then leads to an attempt that finds the store free.
        BeforeAnswer release(
            [&] { sqlite3_exec(other.handle(), "ROLLBACK", nullptr, nullptr, nullptr); });
        vx::db::Table& t = *dm.TMandantNummern;
        t.append();
        t.fieldByName(QStringLiteral("MandantID")).setValue(9);
        t.fieldByName(QStringLiteral("Code")).setValue(0);
        // Tries in vain, shows the question, and on Yes tries again within the same call. It
        // returns normally, so the caller notices nothing but the delay.
        t.post();
    }
    dialogs.verifyAllUsed();
    EXPECT_TRUE(dm.TMandantNummern->findKey({9, 0}));
}

// A stored field of a kind the program does not know ends the start with the table and the field
// named, instead of saving nothing into it.
TEST_F(DatenModulStartTest, AFieldOfAnUnknownKindIsRefusedAtTheStart) {
    // Finds the position of the field called 'Name' in the stored layout and changes its type
    // alone. Were it at position 1, the path would read $.fields[1].type. The table's real column
    // stays as it is; only its description becomes unknown.
    sql(program.path(),
        "UPDATE _vx_catalogue SET layout = (SELECT json_set(layout, '$.fields[' || key || "
        "'].type', 99) FROM json_each(layout, '$.fields') WHERE json_extract(value, '$.name') = "
        "'Name') WHERE name = 'Benutzer'");
    vx::test::ScriptedDialogs dialogs;
    dialogs.expectMatch(
        MessageKind::Error,
        QRegularExpression(QRegularExpression::escape(QStringLiteral(
            "Tabelle 'Benutzer': Das Feld 'Name' hat den unbekannten Feldtyp 99."))));
    TDatenModul dm(program.path());
    EXPECT_FALSE(dm.DatenModulCreate());
    dialogs.verifyAllUsed();
}

// A program folder this user may not write: the start ends with one message that says so and
// names the folder; the intact lock registry is left as it is.
TEST_F(DatenModulStartTest, AProgramFolderThatCannotBeWrittenIsToldOnceAndNothingIsSetAside) {
    const QString registry = program.filePath(QStringLiteral("Sperren.sqlite"));
    // Without a registry from the first start, "unchanged" at the end would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(registry));
    const QByteArray before = fileBytes(registry);
    {
        const vx::test::UnwritableFile folder(program.path());
        // Some processes may write in spite of the protection, as root does on Unix. The start
        // would then succeed, so the test is skipped instead of failing.
        if (!folder.active())
            GTEST_SKIP() << "this system lets the process write the folder anyway";
        vx::test::ScriptedDialogs dialogs;
        // The path is escaped because it may contain dots or, with native separators, backslashes.
        dialogs.expectMatch(
            MessageKind::Error,
            QRegularExpression(QRegularExpression::escape(
                QStringLiteral("Das Verzeichnis %1 kann nicht geschrieben werden.")
                    .arg(QDir::toNativeSeparators(QDir(program.path()).absolutePath())))));
        TDatenModul dm(program.path());
        EXPECT_FALSE(dm.DatenModulCreate());
        dialogs.verifyAllUsed();
    }
    EXPECT_EQ(fileBytes(registry), before);
    // A registry that cannot be used because of the folder's rights must not be taken for a broken
    // one, so no copy set aside may appear.
    EXPECT_TRUE(QDir(program.path())
                    .entryList({QStringLiteral("Sperren-defekt-*")}, QDir::Files)
                    .isEmpty());
}

}  // namespace

namespace {

// Builds the folder with the engine's own cleanFolder, so that the expected text does not depend
// on how a test spells the path.
QString readOnlyText(const QString& folder) {
    return QStringLiteral("Die Datenbank in \"") + vx::db::Database::cleanFolder(folder) +
           QStringLiteral(
               "\" kann nur gelesen werden!\nÄnderungen können nicht gespeichert "
               "werden. Wenden Sie sich an Ihren Systemadministrator.");
}

}  // namespace

// Two processes save all the time; a start beside them waits for their saves and never fails.
TEST_F(DatenModulStartTest, AStartBesideTwoWritingProcessesSucceeds) {
    {
        // The client's tables are created before the writers start, so the rounds below test
        // opening under load and not creating.
        vx::test::ScriptedDialogs quiet;
        TDatenModul dm(program.path());
        ASSERT_TRUE(dm.DatenModulCreate());
        dm.Mandant.ID = 1;
        dm.CheckTables(false);
        ASSERT_TRUE(dm.OpenTables());
    }
    // Handed to both writers as their signal to finish; the file itself is not created until the
    // rounds are over.
    const QString stop = program.filePath(QStringLiteral("stop"));
    ChildProcesses probes;
    std::vector<ChildProcess*> writers;
    for (int i = 0; i < 2; ++i) {
        writers.push_back(&probes.start(QStringLiteral(VX_RECORDS_PROBE),
                                        {QStringLiteral("write"), program.path(), stop},
                                        ChildProcess::Errors::Forwarded));
        // Waits until each writer reports in, so that both are running before the first round
        // begins.
        ASSERT_EQ(writers.back()->nextLine().toStdString(), "ready");
    }
    // Whether a start meets a save depends on timing, hence many rounds. Each uses a new module
    // and scripts no box: waiting for a writer must not reach the user.
    for (int round = 1; round <= 50; ++round) {
        vx::test::ScriptedDialogs dialogs;
        TDatenModul dm(program.path());
        ASSERT_TRUE(dm.DatenModulCreate()) << "round " << round;
        dm.Mandant.ID = 1;
        ASSERT_TRUE(dm.OpenTables()) << "round " << round;
        dialogs.verifyAllUsed();
    }
    // The temporary object creates an empty file and closes it at once; its existence is the
    // signal.
    QFile(stop).open(QIODevice::WriteOnly);
    for (ChildProcess* w : writers) {
        const QStringList lines = w->finishLines();
        ASSERT_FALSE(lines.isEmpty());
        // The closing line shows that the writer came to its regular end and did not stop on an
        // error during the rounds.
        EXPECT_TRUE(lines.back().startsWith("wrote ")) << qPrintable(lines.join('\n'));
    }
}

TEST_F(DatenModulStartTest, AStoreThatCanOnlyBeReadIsToldAtTheStart) {
    const vx::test::UnwritableFile store(storeOf(program.path()));
    if (!store.active())
        GTEST_SKIP() << "this system lets the process write the file anyway";
    vx::test::ScriptedDialogs dialogs;
    // A warning and not an error: the start still succeeds and the tables open, only saving is
    // impossible.
    dialogs.expect(MessageKind::Warning, readOnlyText(program.path()));
    {
        TDatenModul dm(program.path());
        EXPECT_TRUE(dm.DatenModulCreate()) << "reading goes on";
        EXPECT_TRUE(dm.TBenutzer->isOpen());
    }
    dialogs.verifyAllUsed();
}

TEST_F(DatenModulStartTest, AClientStoreThatCanOnlyBeReadIsToldWhenTheClientOpens) {
    vx::test::ScriptedDialogs dialogs;
    MandantOrdnerDaten client;
    client.ID = 1;
    QString data;
    {
        TDatenModul dm(program.path());
        ASSERT_TRUE(dm.DatenModulCreate());
        dm.NeuerMandant = true;
        dm.CheckTables(client, false);
        ASSERT_TRUE(dm.MandantOeffnen(client));
        // Read while the client is open, as the module ends with this block. It has to end so that
        // the next one opens the client's store anew, now protected.
        data = dm.tableFolders().data;
    }
    const vx::test::UnwritableFile store(storeOf(data));
    if (!store.active())
        GTEST_SKIP() << "this system lets the process write the file anyway";
    TDatenModul dm(program.path());
    ASSERT_TRUE(dm.DatenModulCreate()) << "the program folder's store can be written";
    // Scripted only after the start, so the warning has to come from opening the client and not
    // from DatenModulCreate.
    dialogs.expect(MessageKind::Warning, readOnlyText(data));
    EXPECT_TRUE(dm.MandantOeffnen(client));
    dialogs.verifyAllUsed();
}
