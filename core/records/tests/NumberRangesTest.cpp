/*
 * Exercises number drawing in NumberRanges against a MandantNummern table in a temporary program
 * folder, so that counters are checked as stored values and not only as return values. The
 * fixtures fill the table with ranges, and the tests then read, draw, set and give back numbers
 * through one NumberRanges object that works on the same Table object the tests edit. Error boxes
 * are scripted: a test queues the expected text before the call that raises it. Later tests
 * contend for a counter with probe processes, which lock the record, and with a second SQLite
 * connection, which locks the store file.
 */
#include "core/records/AuditStamp.h"
#include "core/records/NumberRanges.h"

#include "core/schema/Catalogue.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <limits>
#include <set>

using namespace vx::core;
using vx::db::FieldType;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Base fixture with an empty MandantNummern table. Tests that need document ranges derive from
// DocumentRangesTest, those that need a second process from CounterBetweenProcessesTest.
class NumberRangesTest : public ::testing::Test {
protected:
    // The user ID is set to 4 because the audit assertions later look for exactly this value in
    // the stamp fields. The newRecord and beforePost rules are attached before the table opens, so
    // records made by the helpers run through them too.
    void SetUp() override {
        toolsGlobals().ReportDir = program.path();
        toolsGlobals().CurrentUserID = 4;
        db = vx::test::openTestDatabase(program.path());
        db->createTable(program.path(),
                        schema::Catalogue::instance().byTable(u"MandantNummern")->definition(0));
        nummern = std::make_unique<Table>(*db, QStringLiteral("TMandantNummern"));
        nummern->setTableName("MandantNummern");
        nummern->onNewRecord = &NumberRanges::newRecord;
        nummern->beforePost = &NumberRanges::beforePost;
        nummern->open();
        ranges = std::make_unique<NumberRanges>(*nummern, context());
        // The pause between lock attempts is replaced by a counter. Tests therefore don't sleep,
        // and they can assert how many attempts were made.
        ranges->setRetryPause([this] { ++pauses; });
    }
    // The tools globals outlive a single test, so they are put back here; otherwise the folder and
    // user 4 would carry over into the next test in the process.
    void TearDown() override {
        toolsGlobals().ReportDir.clear();
        toolsGlobals().CurrentUserID = 0;
    }
    // Both the active client and the address owner are client 1; tests that need them to differ
    // change a copy. Only document group 4 has a name, which is the word that appears in the
    // message about a missing number.
    static NummernKontext context() {
        NummernKontext c;
        c.mandantId = 1;
        c.adressMandantId = 1;
        c.belegArtName = [](int g) { return g == 4 ? QStringLiteral("Rechnungen") : QString(); };
        return c;
    }
    // A counter record; `counters` gives Nummer1, Nummer2, ... (0 = empty).
    void range(int mandant, int code, const QDate& from, std::vector<int> counters,
               int creditAsInvoice = 0) {
        // A zero counter is skipped, which leaves its field unset instead of storing 0. Likewise
        // an invalid date leaves AbDatum unset, as for the master data and employee records. The
        // list position picks the column: {0, 0, 0, 1000} fills Nummer4 alone.
        nummern->append();
        nummern->fieldByName("MandantID").setValue(mandant);
        nummern->fieldByName("Code").setValue(code);
        if (from.isValid())
            nummern->fieldByName("AbDatum").setValue(from);
        for (size_t i = 0; i < counters.size(); ++i)
            if (counters[i] != 0)
                nummern->fieldByName(QString("Nummer%1").arg(i + 1)).setValue(counters[i]);
        nummern->fieldByName("GutschriftWieRechnung").setValue(creditAsInvoice);
        nummern->post();
    }
    // Reads the next number without using it up, so two peeks in a row agree; -1 means there is no
    // usable counter.
    int peek(int code, int index, const QDate& date = {}) {
        return ranges->NummerVergeben(NummerLesen, code, index, date);
    }
    // Returns the current counter value and stores the following one: with 1000 stored, it returns
    // 1000 and a later peek gives 1001. A failed draw returns -1.
    int draw(int code, int index, const QDate& date = {}) {
        return ranges->NummerVergeben(NummerZiehen, code, index, date);
    }

    // The declaration order matters for destruction, which runs backwards: ranges goes before the
    // table it refers to, the table before its database, and the database before the folder that
    // holds its files.
    vx::test::TempProgramFolder program;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<vx::db::Database> db;
    std::unique_ptr<Table> nummern;
    std::unique_ptr<NumberRanges> ranges;
    int pauses = 0;
};

// Client 1 gets master data counters under code 1, three dated document ranges under code 2 and a
// liabilities range under code 3. Client 2 has a single document range, so that a mix-up of
// clients shows as 9000. In the document ranges the column follows the group: group 4 uses
// Nummer4, group 5 Nummer5.
class DocumentRangesTest : public NumberRangesTest {
protected:
    void SetUp() override {
        NumberRangesTest::SetUp();
        range(1, 1, {}, {500, 10000, 70000});
        range(1, 2, QDate(2024, 1, 1), {0, 0, 0, 1000, 5000});
        range(1, 2, QDate(2025, 1, 1), {0, 0, 0, 2000});
        range(1, 2, QDate(2025, 7, 1), {0, 0, 0, 3000});
        range(1, 3, QDate(2024, 1, 1), {2024, 1});
        range(2, 2, QDate(2020, 1, 1), {0, 0, 0, 9000});
    }
};

TEST_F(DocumentRangesTest, TheRangeWithTheLatestStartNotAfterTheDateApplies) {
    struct Case {
        int mandant;
        QDate date;
        int expected;
    };
    // The dates sit on both sides of each start. 31.12.2024 still gives 1000 because the next
    // range begins a day later, while 01.01.2025 gives 2000. A date before the client's first
    // range, or a client without ranges, gives -1 and no other client's range steps in.
    const Case cases[] = {
        {1, QDate(2023, 12, 31), -1}, {1, QDate(2024, 1, 1), 1000},  {1, QDate(2024, 12, 31), 1000},
        {1, QDate(2025, 1, 1), 2000}, {1, QDate(2025, 6, 30), 2000}, {1, QDate(2025, 7, 1), 3000},
        {1, QDate(2031, 5, 5), 3000}, {2, QDate(2019, 12, 31), -1},  {2, QDate(2024, 5, 5), 9000},
        {3, QDate(2024, 5, 5), -1},
    };
    for (const Case& c : cases) {
        NummernKontext ctx = context();
        ctx.mandantId = c.mandant;
        ranges->setContext(ctx);
        EXPECT_EQ(peek(NummernBelege, 4, c.date), c.expected)
            << c.mandant << " " << c.date.toString().toStdString();
    }
}

TEST_F(DocumentRangesTest, DrawingAdvancesOnlyTheCoveringRangeWithoutAStamp) {
    // Two draws dated 2024 take 1000 and 1001 although their dates run backwards: the date selects
    // the range, not the order within it. The draw for 2025 comes from its own counter, so 2024
    // stands at 1002 and the July range is still at 3000.
    EXPECT_EQ(draw(NummernBelege, 4, QDate(2024, 12, 31)), 1000);
    EXPECT_EQ(draw(NummernBelege, 4, QDate(2024, 6, 1)), 1001);
    EXPECT_EQ(draw(NummernBelege, 4, QDate(2025, 1, 1)), 2000);
    EXPECT_EQ(peek(NummernBelege, 4, QDate(2024, 2, 2)), 1002);
    EXPECT_EQ(peek(NummernBelege, 4, QDate(2025, 7, 2)), 3000);
    ASSERT_TRUE(nummern->findKey({1, 2, QDate(2024, 1, 1)}));
    // Drawing writes to the record, yet must not look like a user's edit, so the change stamp
    // stays empty. The switch that governs stamping has to be on again afterwards, since it also
    // applies to edits outside the draw.
    EXPECT_TRUE(nummern->fieldByName("GeaendertBenutzerID").isNull());
    EXPECT_TRUE(auditSwitch().StampEdits);

    dialogs.expect(MessageKind::Error,
                   "Für das Beleg-Datum 31.12.2023 ist kein Nummernkreis definiert!");
    EXPECT_EQ(draw(NummernBelege, 4, QDate(2023, 12, 31)), -1);
    // Queued for the draw after the counter is set to 0, not for the two successful ones in
    // between. These are compared as a sum because C++ does not fix which operand is evaluated
    // first; 3000 + 3001 holds either way.
    dialogs.expect(MessageKind::Error,
                   "Im Mandantenstamm ist keine Nummer für Rechnungen hinterlegt!");
    EXPECT_EQ(draw(NummernBelege, 4, QDate(2025, 7, 1)) + draw(NummernBelege, 4, QDate(2025, 7, 1)),
              3000 + 3001);
    EXPECT_EQ(ranges->NummerVergeben(NummerSetzen, NummernBelege, 4, QDate(2025, 8, 1), 0), 1);
    EXPECT_EQ(draw(NummernBelege, 4, QDate(2025, 7, 1)), -1);
    // A failed draw leaves the next user edit stamped.
    ASSERT_TRUE(nummern->findKey({1, 1}));
    nummern->edit();
    nummern->fieldByName("Nummer4").setValue(1);
    nummern->post();
    EXPECT_EQ(nummern->fieldByName("GeaendertBenutzerID").asInteger(), 4);
}

// The counter holds the next number, so a number can go back only if it is one below it. After
// 1000 is drawn the counter is 1001: 999 is refused and changes nothing, 1000 is accepted and
// drawn again next time. Accepting 999 would hand out 1000 twice.
TEST_F(DocumentRangesTest, OnlyTheLastNumberDrawnCanBeGivenBack) {
    const QDate day(2024, 3, 1);
    EXPECT_EQ(draw(NummernBelege, 4, day), 1000);
    EXPECT_EQ(ranges->NummerVergeben(NummerZurueck, NummernBelege, 4, day, 999), -1);
    EXPECT_EQ(peek(NummernBelege, 4, day), 1001);
    EXPECT_EQ(ranges->NummerVergeben(NummerZurueck, NummernBelege, 4, day, 1000), 1);
    EXPECT_EQ(peek(NummernBelege, 4, day), 1000);
}

TEST_F(DocumentRangesTest, CreditNotesShareTheInvoiceCounterWhenTheRangeSaysSo) {
    const QDate day(2024, 3, 1);
    EXPECT_EQ(draw(NummernBelege, 5, day), 5000);
    // The flag belongs to the range record, so it is switched on in the 2024 range itself. From
    // then on group 5 draws from Nummer4: the credit note gets 1000, the invoice 1001, and a peek
    // for group 5 shows 1002. Its own counter, at 5001 by now, is left alone.
    ASSERT_TRUE(nummern->findKey({1, 2, QDate(2024, 1, 1)}));
    nummern->edit();
    nummern->fieldByName("GutschriftWieRechnung").setValue(1);
    nummern->post();
    EXPECT_EQ(draw(NummernBelege, 5, day), 1000);
    EXPECT_EQ(draw(NummernBelege, 4, day), 1001);
    EXPECT_EQ(peek(NummernBelege, 5, day), 1002);
}

TEST_F(DocumentRangesTest, SameRangeForTwoDates) {
    struct Case {
        QDate a, b;
        bool same;
    };
    // Two dates that no range covers don't count as sharing one, even if they are the same day, as
    // 31.12.2023 shows.
    for (const Case& c : {Case{QDate(2024, 12, 31), QDate(2025, 1, 1), false},
                          Case{QDate(2025, 1, 1), QDate(2025, 6, 30), true},
                          Case{QDate(2023, 12, 31), QDate(2023, 12, 31), false},
                          Case{QDate(2024, 2, 1), QDate(2024, 2, 1), true}})
        EXPECT_EQ(ranges->GleicherNummernkreis(c.a, c.b), c.same) << c.a.toString().toStdString();
}

// Sets up a trap: 1000 is drawn from the 2024 range while the 2025 counter is placed at 1001.
// Looking only at the counter for the new date, 1000 would seem to be the last number drawn there,
// and the wrong range would be stepped back.
TEST_F(DocumentRangesTest, GivingBackAfterADateChangeNeverStepsBackAnotherRange) {
    vx::db::TableDef def;
    def.name = "Belege";
    def.fields = {{"ID", FieldType::Integer},
                  {"GruppeID", FieldType::Smallint},
                  {"Belegdatum", FieldType::Date}};
    def.primaryKey = {"GruppeID", "ID"};
    db->createTable(program.path(), def);
    Table belege(*db);
    belege.setTableName("Belege");
    belege.open();
    // The next range's counter stands right behind the number about to be drawn.
    ASSERT_TRUE(nummern->findKey({1, 2, QDate(2025, 1, 1)}));
    nummern->edit();
    nummern->fieldByName("Nummer4").setValue(1001);
    nummern->post();

    belege.append();
    belege.fieldByName("GruppeID").setValue(4);
    belege.fieldByName("Belegdatum").setValue(QDate(2024, 12, 31));
    belege.fieldByName("ID").setValue(ranges->NaechsteBelegNummer(belege));
    belege.post();
    EXPECT_EQ(belege.fieldByName("ID").asInteger(), 1000);

    // The date is changed but not posted, so the stored record still has 31.12.2024, the date its
    // number was drawn for. With 02.01.2025 pending, the ranges differ and the return is refused
    // with both counters at 1001. With 30.11.2024 the range is the same again and its counter goes
    // back to 1000.
    belege.edit();
    belege.fieldByName("Belegdatum").setValue(QDate(2025, 1, 2));
    EXPECT_FALSE(ranges->BelegNummerZurueckgeben(belege));
    EXPECT_EQ(peek(NummernBelege, 4, QDate(2025, 1, 2)), 1001);
    EXPECT_EQ(peek(NummernBelege, 4, QDate(2024, 12, 31)), 1001);

    belege.fieldByName("Belegdatum").setValue(QDate(2024, 11, 30));
    EXPECT_TRUE(ranges->BelegNummerZurueckgeben(belege));
    EXPECT_EQ(peek(NummernBelege, 4, QDate(2024, 12, 31)), 1000);
    belege.cancel();
}

// The liabilities range was filled with {2024, 1}: the first column holds the year, the second the
// running number, which is why LfdNr becomes 1 and a peek with index 0 then gives 2.
TEST_F(DocumentRangesTest, LiabilitiesTakeTheRunningNumberAndTheRangeYear) {
    vx::db::TableDef def;
    def.name = "Verbindlichkeiten";
    def.fields = {{"ID", FieldType::Integer},
                  {"BelegDatum", FieldType::Date},
                  {"Jahr", FieldType::Smallint},
                  {"LfdNr", FieldType::Integer}};
    def.primaryKey = {"ID"};
    db->createTable(program.path(), def);
    Table v(*db);
    v.setTableName("Verbindlichkeiten");
    v.open();
    v.append();
    v.fieldByName("ID").setValue(1);
    v.fieldByName("BelegDatum").setValue(QDate(2024, 4, 4));
    ASSERT_TRUE(ranges->VerbindlichkeitNummer(v));
    EXPECT_EQ(v.fieldByName("LfdNr").asInteger(), 1);
    EXPECT_EQ(v.fieldByName("Jahr").asInteger(), 2024);
    EXPECT_TRUE(ranges->VerbindlichkeitNummer(v));  // numbered already: nothing drawn
    EXPECT_EQ(peek(NummernVerbindlichkeiten, 0, QDate(2024, 4, 4)), 2);

    // A record that already has a number is accepted without a draw, so LfdNr must be emptied
    // before the failing case can reach the range lookup. Two boxes follow in this order: the
    // missing range, then the refusal to save.
    v.fieldByName("LfdNr").clear();
    v.fieldByName("BelegDatum").setValue(QDate(2023, 4, 4));
    dialogs
        .expect(MessageKind::Error,
                "Für das Beleg-Datum 04.04.2023 ist kein Nummernkreis definiert!")
        .expect(MessageKind::Error, "Die Verbindlichkeit kann nicht gespeichert werden.");
    EXPECT_FALSE(ranges->VerbindlichkeitNummer(v));
    v.cancel();
}

TEST_F(DocumentRangesTest, MasterDataCountersOfTheAddressOwner) {
    struct Case {
        bool checkDigit;
        int index;
        int drawn, next;
    };
    // The cases build on each other, since the counters persist between them. With check digits,
    // indexes 2 and 3 advance by 10, leaving the last digit unchanged: 10001 is followed by 10011.
    // Index 1 goes on counting by 1, from 501 to 502.
    for (const Case c :
         {Case{false, 1, 500, 501}, Case{false, 2, 10000, 10001}, Case{true, 2, 10001, 10011},
          Case{true, 3, 70000, 70010}, Case{true, 1, 501, 502}}) {
        NummernKontext ctx = context();
        ctx.kontenMitPruefziffer = c.checkDigit;
        ctx.mandantId = 5;  // the address owner counts, not the active client
        ranges->setContext(ctx);
        EXPECT_EQ(draw(NummernStamm, c.index), c.drawn) << c.index;
        EXPECT_EQ(peek(NummernStamm, c.index), c.next) << c.index;
    }
    dialogs.expect(MessageKind::Error, "Im Mandantenstamm ist kein Debitorenkonto hinterlegt!");
    // Setting 0 succeeds but leaves the counter unusable: the peek answers -1, as does the draw. A
    // single message is queued for all the calls from here to the end of the test.
    EXPECT_EQ(ranges->NummerVergeben(NummerSetzen, NummernStamm, 2, {}, 0), 1);
    EXPECT_EQ(peek(NummernStamm, 2), -1);
    EXPECT_EQ(draw(NummernStamm, 2), -1);
    // Counters outside the fixed columns are refused, never built from the index.
    EXPECT_EQ(draw(NummernStamm, 13), -1);
    EXPECT_EQ(peek(NummernStamm, 0), -1);
}

// Without a record the draw fails and creates nothing; setting 20 adds the record under client 0
// and code 0. The new record carries user 4 as its creator, unlike a draw, which leaves no change
// stamp.
TEST_F(NumberRangesTest, TheEmployeeCounterIsMadeWhenFirstSet) {
    EXPECT_EQ(draw(NummernMitarbeiter, 1), -1);
    EXPECT_EQ(ranges->NummerVergeben(NummerSetzen, NummernMitarbeiter, 1, {}, 20), 1);
    EXPECT_EQ(draw(NummernMitarbeiter, 1), 20);
    EXPECT_EQ(peek(NummernMitarbeiter, 1), 21);
    ASSERT_TRUE(nummern->findKey({0, 0}));
    EXPECT_EQ(nummern->fieldByName("ErfasstBenutzerID").asInteger(), 4);
    EXPECT_EQ(nummern->fieldByName("GutschriftWieRechnung").asInteger(), 0);
}

TEST_F(DocumentRangesTest, ACounterAtItsLimitRefusesTheDrawInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        bool checkDigit;
        int index;
        int counter;
        int drawn;  // -1: refused
        const char* what = "";
    };
    // A draw needs room for the next value, not just for the number handed out. With step 1, kMax
    // - 1 can be drawn because kMax still fits, but kMax itself is refused. With step 10 the last
    // drawable value is kMax - 10; from kMax - 9 the next would be kMax + 1.
    for (const Case c :
         {Case{false, 1, kMax - 1, kMax - 1}, Case{false, 1, kMax, -1, "Adressnummern"},
          Case{true, 2, kMax - 10, kMax - 10}, Case{true, 2, kMax - 9, -1, "Debitorenkonten"},
          Case{true, 3, kMax, -1, "Kreditorenkonten"}}) {
        SCOPED_TRACE(c.counter);
        NummernKontext ctx = context();
        ctx.kontenMitPruefziffer = c.checkDigit;
        ranges->setContext(ctx);
        ASSERT_EQ(ranges->NummerVergeben(NummerSetzen, NummernStamm, c.index, {}, c.counter), 1);
        if (c.drawn < 0)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Der Nummernkreis für %1 ist erschöpft: es kann keine "
                                          "weitere Nummer vergeben werden!")
                               .arg(QString::fromUtf8(c.what)));
        EXPECT_EQ(draw(NummernStamm, c.index), c.drawn);
        // Checked within the loop, so that a box that failed to appear is reported with the
        // counter value of its own case.
        dialogs.verifyAllUsed();
        // A refused draw leaves the counter where it was, no longer in edit.
        EXPECT_EQ(peek(NummernStamm, c.index),
                  c.drawn < 0 ? c.counter : c.counter + (c.checkDigit ? 10 : 1));
        EXPECT_EQ(nummern->state(), vx::db::State::Browse);
    }
    // Giving back the highest number compares without overflow.
    ASSERT_EQ(ranges->NummerVergeben(NummerSetzen, NummernStamm, 1, {}, kMax), 1);
    EXPECT_EQ(ranges->NummerVergeben(NummerZurueck, NummernStamm, 1, {}, kMax), -1);
    EXPECT_EQ(peek(NummernStamm, 1), kMax);
}

// Adds the lock service through which this process and the probes see each other's record locks;
// both open their registry on the same program folder. The employee counter starts at 1.
class CounterBetweenProcessesTest : public NumberRangesTest {
protected:
    void SetUp() override {
        NumberRangesTest::SetUp();
        registry = vx::test::openTestLockRegistry(program.path(), "test");
        locks = std::make_unique<vx::db::RegistryLockService>(*registry);
        db->setLockService(locks.get());
        range(0, 0, {}, {1});
    }
    void TearDown() override {
        // The database keeps a plain pointer to the lock service, and members of this class are
        // destroyed before those of the base class. Detaching it here keeps the database from
        // pointing to a destroyed service while it and its table are closed.
        db->setLockService(nullptr);
        NumberRangesTest::TearDown();
    }
    std::unique_ptr<vx::db::AbstractLockRegistry> registry;
    std::unique_ptr<vx::db::RegistryLockService> locks;
    vx::test::ChildProcesses probes;
};

TEST_F(CounterBetweenProcessesTest, ThreeProcessesDrawDistinctGaplessNumbers) {
    constexpr int kEach = 40;
    const QStringList args = {"draw", program.path(), QString::number(kEach)};
    // All three processes are started before the first one is waited for; starting and finishing
    // them one by one would let them draw without ever competing.
    std::vector<vx::test::ChildProcess*> drawing;
    for (int i = 0; i < 3; ++i)
        drawing.push_back(&probes.start(QStringLiteral(VX_RECORDS_PROBE), args));
    // A multiset keeps duplicates and sorts, so one pass finds both kinds of error. With 1, 2, 2
    // the third value is compared with 3 and fails, and so does a gap. A plain set would drop the
    // second 2.
    std::multiset<int> all;
    for (vx::test::ChildProcess* p : drawing) {
        for (const QString& line : p->finishLines()) {
            if (line.startsWith("box "))
                continue;  // a retry question the probe answered
            all.insert(line.toInt());
        }
    }
    ASSERT_EQ(int(all.size()), 3 * kEach);
    int expected = 1;
    for (int n : all)
        EXPECT_EQ(n, expected++);
    EXPECT_EQ(peek(NummernMitarbeiter, 1), 3 * kEach + 1);
}

TEST_F(CounterBetweenProcessesTest, ALockedCounterIsRetriedThenTheUserDecides) {
    vx::test::ChildProcess& holder =
        probes.start(QStringLiteral(VX_RECORDS_PROBE), {"edit", program.path()});
    // The probe prints this once its edit has succeeded, so the counter is certainly locked before
    // the draw below begins.
    ASSERT_EQ(holder.nextLine(), "held");
    const QString question = "Fehler beim Laden der Nummer!\nErneut versuchen?";
    dialogs.expect(MessageKind::Error, question, DialogResult::Yes)
        .expect(MessageKind::Error, question, DialogResult::No);
    EXPECT_EQ(draw(NummernMitarbeiter, 1), -1);
    // Five pauses make up one round of attempts. The first question is answered with yes, which
    // starts a second round, and the no after it ends the draw with -1: 2 x 5 = 10.
    EXPECT_EQ(pauses, 10);
    EXPECT_EQ(dialogs.transcript().back().buttons,
              QList<DialogResult>({DialogResult::Yes, DialogResult::No}));
    // The probe waits on its standard input, so closing the channel makes it cancel its edit and
    // exit. Waiting for its end guarantees the lock is gone, and the draw of 1 shows that the
    // failed attempt used up no number.
    holder.process().closeWriteChannel();
    holder.finishLines();
    EXPECT_EQ(draw(NummernMitarbeiter, 1), 1);
}

// Inside a transaction no box may show: the caller rolls back and asks itself.
TEST_F(CounterBetweenProcessesTest, ALockedCounterCanLeaveTheQuestionToTheCaller) {
    vx::test::ChildProcess& holder =
        probes.start(QStringLiteral(VX_RECORDS_PROBE), {"edit", program.path()});
    ASSERT_EQ(holder.nextLine(), "held");
    ranges->setAskWhenLocked(false);
    // Drawing and setting must behave alike here: one round of five pauses, no question, and
    // counterLocked() as the sign that -1 means a lock and not a missing counter. The flag is
    // cleared by the next draw that succeeds.
    for (int mode : {NummerZiehen, NummerSetzen}) {
        SCOPED_TRACE(mode);
        pauses = 0;
        EXPECT_EQ(ranges->NummerVergeben(mode, NummernMitarbeiter, 1, {}, 40), -1);
        EXPECT_TRUE(ranges->counterLocked());
        EXPECT_EQ(pauses, 5);
        EXPECT_EQ(nummern->state(), vx::db::State::Browse);
    }
    EXPECT_TRUE(dialogs.transcript().empty());
    holder.process().closeWriteChannel();
    holder.finishLines();
    EXPECT_EQ(draw(NummernMitarbeiter, 1), 1);
    EXPECT_FALSE(ranges->counterLocked());
}

}  // namespace

namespace {

// A counter's store held by another program while a transaction is open: no box and no report,
// the draw fails as for a locked counter, for the transaction's owner to roll back and ask.
TEST_F(DocumentRangesTest, ABusyStoreInsideATransactionShowsNoBox) {
    if (vx::test::onPostgres())
        GTEST_SKIP() << "a second connection to the SQLite store file";
    const QString daten = QDir(program.path()).filePath(QStringLiteral("Daten"));
    ASSERT_TRUE(QDir().mkpath(daten));
    vx::db::TableDef andere;
    andere.name = QStringLiteral("Andere");
    andere.fields = {{QStringLiteral("ID"), FieldType::Integer}};
    andere.primaryKey = {QStringLiteral("ID")};
    // A second folder gets a store of its own, so that a transaction can have work that doesn't
    // touch the store with the counters.
    db->createTable(daten, andere);
    Table t(*db);
    t.setFolder(daten);
    t.setTableName(QStringLiteral("Andere"));
    t.open();
    {
        // From now on the transactions are expected to write the other store only.
        vx::db::Transaction tx(*db);
        t.append();
        t.fieldByName(QStringLiteral("ID")).setValue(1);
        t.post();
        tx.commit();
    }
    sqlite3* other = nullptr;
    // Opened for reading and writing but without the create flag, so a wrong path fails here
    // instead of producing an empty new file whose lock would block nobody.
    ASSERT_EQ(
        sqlite3_open_v2(
            QDir(program.path()).filePath(vx::db::Database::storeFileName()).toUtf8().constData(),
            &other, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    // SQLite gives up waiting for the lock after about 50 ms and reports the store as busy, which
    // keeps the test short. BEGIN IMMEDIATE takes the write lock at once, without needing a write
    // first.
    sqlite3_busy_timeout(db->handle(), 50);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // The block ends without a commit, as the owner of a transaction would leave it after a
        // failed draw. The table must be back in browse state by then, with no edit pending on the
        // counter.
        vx::db::Transaction tx(*db);
        EXPECT_EQ(draw(NummernBelege, 4, QDate(2025, 3, 1)), -1);
        EXPECT_TRUE(ranges->counterLocked());
        EXPECT_EQ(nummern->state(), vx::db::State::Browse);
    }
    EXPECT_TRUE(dialogs.transcript().empty());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the other connection's lock released the same draw succeeds, and 2000 shows that the
    // failed one did not advance the counter.
    EXPECT_EQ(draw(NummernBelege, 4, QDate(2025, 3, 1)), 2000);
}

}  // namespace
