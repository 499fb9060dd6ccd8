/*
 * Tests the work-process module at the level of its tables and its sheet-class file, without
 * forms. Helpers store a work process with up to five unit steps and add performance rows, which
 * take their keys from the current process while the link is on. The tests cover the checks made
 * on saving, display formats, the terminal's use of the module and the deletion of a process
 * together with its rows. Both the sheet file and the deletion are also tried with a child process
 * killed at successive steps.
 */
#include "production/workshop/TDatenModulArbeitsvorgang.h"

#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "production/tests/FailEachWrite.h"
#include "production/workshop/ArbeitsvorgangTerminal.h"
#include "production/workshop/SheetClassFile.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/UnwritableFile.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QFile>

namespace vx::production {
namespace {

using ui::MessageKind;

// The same text is expected when loading fails and when saving fails.
const QString kSheetFileError =
    QStringLiteral("Fehler beim Laden der Abhängigkeit von der Druckbogengröße!");

// The work-process module as the program makes it, on a client with two cost centres.
class WorkshopModuleTest : public test::ClientFixture {
protected:
    WorkshopModuleTest()
        : ClientFixture(test::ClientStage::LoggedIn, "ArbVorgaenge=1\nZeiterfassung=1\n"),
          modules(*dm) {
        // Written before the module is made, which loads the classes on its own: the first test
        // asks for a class without loading anything.
        program.writeFile(QStringLiteral("DBG.pck"), "350\n500\n500\n707\n720\n1020\n1000\n1400\n");
        workshop = CheckDMArbeitsvorgang(modules);
    }

    // Saves a work process with these unit steps; false when the save was refused.
    bool saveProcess(int k, int a, std::array<OptI, 5> steps) {
        db::Table& t = workshop->TKostAvg;
        t.append();
        t.fieldByName("KostenstelleID").setValue(k);
        t.fieldByName("ArbeitsvorgangID").setValue(a);
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Druck"));
        for (int n = 0; n < 5; ++n) {
            db::Field& f = t.fieldByName(QStringLiteral("Einheit%1").arg(n + 1));
            // A missing step leaves its field null, whereas 0 is written as a value; the table has
            // to deal with both when it posts.
            if (steps[size_t(n)])
                f.setValue(*steps[size_t(n)]);
        }
        // Turns just a refused post into false; other database errors still fail the test. After a
        // refusal the record remains in insert state, and the caller has to cancel it.
        try {
            t.post();
        } catch (const db::Aborted&) {
            return false;
        }
        return true;
    }
    // Reads the current record, which after a successful saveProcess is the one just stored.
    std::array<OptI, 5> stepsOf(db::Table& t) {
        std::array<OptI, 5> steps;
        for (int n = 0; n < 5; ++n) {
            const db::Field& f = t.fieldByName(QStringLiteral("Einheit%1").arg(n + 1));
            if (!f.isNull())
                steps[size_t(n)] = f.asInteger();
        }
        return steps;
    }
    void addRow(int id, double wert1) {
        // The keys of the work process are not set here. Callers switch the link on and stand on
        // the right process first.
        db::Table& l = workshop->TLeistungen;
        l.append();
        l.fieldByName("ID").setValue(id);
        l.fieldByName("Bezeichnung").setValue(QStringLiteral("Zeile"));
        l.fieldByName("Wert1").setValue(wert1);
        l.post();
    }

    core::OptionalModules modules;
    TDatenModulArbeitsvorgang* workshop = nullptr;
};

TEST_F(WorkshopModuleTest, SheetClassesComeFromTheProgramFolderFile) {
    ASSERT_TRUE(workshop);
    // The class is the first one whose two limits hold both sides, limits included, so 350 x 500
    // is still class 1. A first side of 1001 exceeds even the last limit of 1000 and gives 5, one
    // beyond the four classes.
    EXPECT_EQ(workshop->SheetClass(700, 1000), 3);
    EXPECT_EQ(workshop->SheetClass(350, 500), 1);
    EXPECT_EQ(workshop->SheetClass(300, 1000), 3);  // the second side fits only class 3
    EXPECT_EQ(workshop->SheetClass(1001, 1400), 5);

    // A missing line end after the eighth number does no harm, but seven lines or a letter make
    // the file incomplete.
    struct Case {
        QByteArray text;
        bool complete;
        int lastSide;
    } cases[] = {
        {"1\n2\n3\n4\n5\n6\n7\n8\n", true, 8},
        {"1\n2\n3\n4\n5\n6\n7\n8", true, 8},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n\r\n9\r\n", true, 0},  // an empty 8th line is 0
        {"1\n2\n3\n4\n5\n6\n7\n", false, 0},
        {"1\n2\nx\n4\n5\n6\n7\n8\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.constData());
        program.writeFile(QStringLiteral("DBG.pck"), c.text);
        if (!c.complete)
            dialogs.expect(MessageKind::Error, kSheetFileError);
        workshop->LoadDruckbogenAbhaengigkeit();
        dialogs.verifyAllUsed();
        // An incomplete file leaves zeros even where its first lines were readable: nothing of a
        // partial read is kept.
        EXPECT_EQ(workshop->DruckbogenAbhaengigkeit[0].side1, c.complete ? 1 : 0);
        EXPECT_EQ(workshop->DruckbogenAbhaengigkeit[3].side2, c.lastSide);
    }
}

TEST_F(WorkshopModuleTest, SavingTheSheetClassesReplacesTheFileOrKeepsTheOldOne) {
    ASSERT_TRUE(workshop);
    workshop->DruckbogenAbhaengigkeit = {{{10, 20}, {30, 40}, {50, 60}, {70, 80}}};
    workshop->SaveDruckbogenAbhaengigkeit();
    // Reads the file back on its own instead of trusting the module's memory; 60 is the second
    // side of the third class.
    const SheetClassRead read = ReadSheetClassFile(SheetClassFilePath(), {});
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.classes[2].side2, 60);

    QFile file(SheetClassFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        // The block limits how long the file is unwritable, so that it can be read again below.
        // Where this cannot be arranged, the test is skipped, as the save would simply succeed.
        test::UnwritableFile locked(SheetClassFilePath());
        if (!locked.active())
            GTEST_SKIP() << "the file cannot be made unwritable here";
        // Would show up as the first line if the refused save had touched the file.
        workshop->DruckbogenAbhaengigkeit[0].side1 = 99;
        dialogs.expect(MessageKind::Error, kSheetFileError);
        workshop->SaveDruckbogenAbhaengigkeit();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// A writer killed after any step of its write leaves the old file whole or the new one, never a
// part of either.
TEST_F(WorkshopModuleTest, AWriterKilledAtAnyStepLeavesTheOldOrTheNewSheetFile) {
    const QByteArray before = "350\n500\n500\n707\n720\n1020\n1000\n1400\n";
    const QByteArray after = "10\r\n20\r\n30\r\n40\r\n50\r\n60\r\n70\r\n80\r\n";
    // A file that is gone or cannot be opened gives a text that matches neither content, so it
    // fails the comparison visibly.
    const auto now = [] {
        QFile file(SheetClassFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };
    test::ProbeRuns child{QStringLiteral(VX_PRODUCTION_PROBE)};
    int killed = 0;
    // The number is the step after which the child dies: 1 is the opening, 2 to 9 are the eight
    // lines, 10 is the rename. The eleventh run gets through and ends the loop.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LE(n, 20) << "the write never got through";
        // Puts the old file back before each run, since the kill after the rename leaves the new
        // one.
        program.writeFile(QStringLiteral("DBG.pck"), before);
        const bool through =
            child.run({QStringLiteral("sheetfile"), SheetClassFilePath(), QString::number(n)});
        const QByteArray file = now();
        // Until the rename the old file stays as it was.
        EXPECT_EQ(file, through || n >= 10 ? after : before) << file.constData();
        if (through)
            break;
        ++killed;
    }
    EXPECT_EQ(killed, 10);  // opened, eight lines, renamed
}

TEST_F(WorkshopModuleTest, UnitStepsAreStoredRisingAndUnbroken) {
    ASSERT_TRUE(workshop);
    // The first 0 or null ends the steps: 10, 0, 30 is stored as 10 alone, and 10, 20, null, 40 as
    // 10, 20. What follows the gap is cleared, not moved up.
    ASSERT_TRUE(saveProcess(1, 1, {10, 0, 30}));
    EXPECT_EQ(stepsOf(workshop->TKostAvg), (std::array<OptI, 5>{10}));
    ASSERT_TRUE(saveProcess(1, 2, {10, 20, std::nullopt, 40}));
    EXPECT_EQ(stepsOf(workshop->TKostAvg), (std::array<OptI, 5>{10, 20}));

    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Einheits-Werte für die Leistung müssen aufsteigend sein!"));
    // Equal neighbours do not count as rising. The refused record stays open for correction, so it
    // is cancelled before the stored ones are counted.
    EXPECT_FALSE(saveProcess(1, 3, {10, 10}));
    EXPECT_EQ(workshop->TKostAvg.state(), db::State::Insert);
    workshop->TKostAvg.cancel();
    EXPECT_EQ(rowsOf(workshop->TKostAvg, "KostenstelleID", 1), 2);
}

TEST_F(WorkshopModuleTest, PerformanceRowsBelongToTheCurrentWorkProcess) {
    ASSERT_TRUE(workshop);
    workshop->linkLeistungen(true);
    // Without a work process no row can be added.
    EXPECT_THROW(workshop->TLeistungen.append(), db::Aborted);
    EXPECT_EQ(workshop->TLeistungen.state(), db::State::Browse);

    ASSERT_TRUE(saveProcess(2, 5, {1, 2}));
    // A row needs its name.
    workshop->TLeistungen.append();
    workshop->TLeistungen.fieldByName("ID").setValue(9);
    EXPECT_THROW(workshop->TLeistungen.post(), db::DbError);
    workshop->TLeistungen.cancel();
    addRow(1, 1.23456);
    db::Table& l = workshop->TLeistungen;
    // The row was given neither key; both come from the current process 2 / 5. The value 1.23456
    // is stored with two decimals.
    EXPECT_EQ(l.fieldByName("KostenstelleID").asInteger(), 2);
    EXPECT_EQ(l.fieldByName("ArbeitsvorgangID").asInteger(), 5);
    EXPECT_DOUBLE_EQ(l.fieldByName("Wert1").asFloat(), 1.23);

    // The display format follows the kind of the work process.
    db::Table& k = workshop->TKostAvg;
    const struct {
        int kind;
        QString format;
    } kinds[] = {{1, "#,###,##0.00 Min"}, {2, "#,###,##0.00 Min"}, {9, "#,###,##0.00 qm"}, {0, ""}};
    // Opened again on a kind already stored, the rows take its format at once.
    k.edit();
    k.fieldByName("Zuordnung").setValue(9);
    k.post();
    workshop->CloseTables();
    workshop->OpenTables();
    EXPECT_EQ(l.fieldByName("Wert1").displayFormat(), QStringLiteral("#,###,##0.00 qm"));
    for (const auto& c : kinds) {
        k.edit();
        k.fieldByName("Zuordnung").setValue(c.kind);
        // Compared before the post, so the format has to change as soon as the kind is set. Kinds
        // 1 and 2 share minutes, 9 shows square metres and 0 has no format.
        EXPECT_EQ(l.fieldByName("Wert5").displayFormat(), c.format) << c.kind;
        k.post();
    }
}

TEST_F(WorkshopModuleTest, ACatalogueEntryWithArchivedFilesStays) {
    ASSERT_TRUE(workshop);
    db::Table& c = workshop->TArbeitsvorgaenge;
    // Two entries with the same ID under different Kennung values; the module's table shows just
    // the one with 30.
    test::addPlain(c, {{"Kennung", 30}, {"ID", 4}, {"Bezeichnung", QStringLiteral("Siebdruck")}});
    test::addPlain(c, {{"Kennung", 31}, {"ID", 4}, {"Bezeichnung", QStringLiteral("Fremd")}});
    c.refresh();
    EXPECT_EQ(c.recordCount(), 1);  // only the work-process names
    std::vector<std::pair<int, int>> asked;
    bool linked = true;
    // Stands in for the check for archived files and records what it is asked. True blocks the
    // deletion, so the same entry can be tried in both states.
    dm->hooks().checkLinks = [&](int kind, int id) {
        asked.emplace_back(kind, id);
        return linked;
    };
    c.first();
    EXPECT_THROW(c.deleteRecord(), db::Aborted);
    EXPECT_EQ(c.recordCount(), 1);
    linked = false;
    c.deleteRecord();
    EXPECT_EQ(c.recordCount(), 0);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{7, 4}, {7, 4}}));
    // The hook refers to local variables of this test and must be removed before they go out of
    // scope.
    dm->hooks().checkLinks = nullptr;
}

TEST_F(WorkshopModuleTest, TheTerminalOpensTheWorkProcessesWithItsTables) {
    TDatenModul* made = nullptr;
    // The data module is fetched through a function, so the terminal can be built while there is
    // none. The request is remembered and carried out when dataModuleMade reports that it exists.
    ArbeitsvorgangTerminal terminal([&made] { return made; });
    // Asked for before the data module exists, made once it does.
    terminal.request();
    EXPECT_FALSE(terminal.module());
    made = dm.get();
    terminal.dataModuleMade();
    ASSERT_TRUE(terminal.module());
    // The terminal's module opens and closes its tables along with those of the data module; the
    // test does not call it directly.
    dm->OpenTablesZeit();
    EXPECT_TRUE(terminal.module()->tablesOpen());
    EXPECT_TRUE(terminal.module()->TArbeitsvorgaenge.isOpen());
    dm->CloseZusatzTabellen();
    EXPECT_FALSE(terminal.module()->TKostAvg.isOpen());
    EXPECT_FALSE(terminal.module()->TArbeitsvorgaenge.isOpen());
    terminal.release();
    EXPECT_FALSE(terminal.module());
}

TEST_F(WorkshopModuleTest, AWorkProcessGoesWithItsRowsOrNotAtAll) {
    ASSERT_TRUE(workshop);
    // Rows 1 and 2 go to process 7, and another row with ID 1 goes to process 8, to show that a
    // deletion goes by process and not by row ID. With the link off again, the counts cover both
    // processes.
    workshop->linkLeistungen(true);
    ASSERT_TRUE(saveProcess(3, 7, {1}));
    addRow(1, 1);
    addRow(2, 2);
    ASSERT_TRUE(saveProcess(3, 8, {1}));
    addRow(1, 3);
    workshop->linkLeistungen(false);
    ASSERT_TRUE(workshop->TKostAvg.findKey({3, 7}));

    // Each write of the deletion fails once: all stays as it was.
    test::SchreibFehler fehler(*dm, {&workshop->TKostAvg, &workshop->TLeistungen});
    const int n = failEachWriteInTurn(
        fehler, [&] { workshop->TKostAvg.deleteRecord(); },
        [&] {
            EXPECT_EQ(rowsOf(workshop->TLeistungen, "ArbeitsvorgangID", 7), 2);
            EXPECT_EQ(rowsOf(workshop->TKostAvg, "ArbeitsvorgangID", 7), 1);
            // A failed attempt may move the cursor, so it is put back on the process that the next
            // attempt deletes.
            ASSERT_TRUE(workshop->TKostAvg.findKey({3, 7}));
        });
    // Three writes are needed; the fourth attempt is the one without a failure.
    EXPECT_EQ(n, 4);  // two rows and the work process
    EXPECT_EQ(rowsOf(workshop->TLeistungen, "ArbeitsvorgangID", 7), 0);
    EXPECT_EQ(rowsOf(workshop->TKostAvg, "ArbeitsvorgangID", 7), 0);
    EXPECT_EQ(rowsOf(workshop->TLeistungen, "ArbeitsvorgangID", 8), 1);
}

// A child killed at any write or inside the commit of a work process's delete leaves the
// process with all its rows, or neither.
TEST_F(WorkshopModuleTest, AKilledWorkProcessDeleteLeavesItWithAllItsRowsOrNone) {
    ASSERT_TRUE(workshop);
    // Also used to restore the records after a deletion, so it switches the link on for adding and
    // off again for counting.
    const auto build = [&] {
        workshop->linkLeistungen(true);
        ASSERT_TRUE(saveProcess(3, 7, {1}));
        addRow(1, 1);
        addRow(2, 2);
        workshop->linkLeistungen(false);
    };
    build();
    const auto state = [&] {
        return std::array{rowsOf(workshop->TKostAvg, "ArbeitsvorgangID", 7),
                          rowsOf(workshop->TLeistungen, "ArbeitsvorgangID", 7)};
    };
    const std::array before{1, 2}, after{0, 0};
    // A failed ASSERT inside build leaves just that function, so the starting state is checked
    // here before any child runs.
    ASSERT_EQ(state(), before);
    test::ProbeRuns child{QStringLiteral(VX_PRODUCTION_PROBE)};
    const int kills = test::eachWriteKilled(10, [&](int n, bool& through) {
        SCOPED_TRACE(n);
        through = child.run({program.path(), QString::number(n), QStringLiteral("workprocess")});
        const std::array now = state();
        EXPECT_TRUE(now == before || now == after) << now[0] << " " << now[1];
        if (through) {
            EXPECT_EQ(now, after);
        }
        if (now != before) {
            // The child changed the tables from outside; without a refresh the rebuild would work
            // on outdated records.
            workshop->TKostAvg.refresh();
            workshop->TLeistungen.refresh();
            build();
        }
    });
    EXPECT_GE(kills, 3);  // two rows and the process, and the commit
}

}  // namespace
}  // namespace vx::production
