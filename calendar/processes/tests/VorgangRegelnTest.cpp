/*
 * Drives the process rules through real table operations: the tests append, book, delete and post
 * rows, then read the stored result back with process() and type(). The property most of them
 * share is that a type's "Aktive" equals the number of its open processes, counted independently
 * by openOf(). Expected messages are queued in dialogs before the step that raises them, and
 * verifyAllUsed() then shows that each one really came. Where a second program is needed, the
 * probe is started on the same folder, to hold a lock, to be killed in mid-insert or to insert at
 * the same time as others.
 */
#include "calendar/processes/tests/VorgangFixture.h"

#include "platform/db/DbError.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/client/WriteFailure.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace vx::calendar::processes::test {

namespace {

// Told whenever the count of a type could not be written. After a lock the user gave up on, the
// process is saved all the same; after a failed write the whole change is gone.
const QString kZaehlerFehler = QStringLiteral(
    "Die Anzahl der aktiven Vorgänge konnte nicht aktualisiert werden!\nFühren Sie bei "
    "Gelegenheit eine Neuermittlung durch.");

class VorgangRegelnTest : public VorgangFixture {};

// The next number of the type decides the case. Null means the type does not number at all, so
// nothing is drawn and nothing is told. Zero is refused with a message, yet the process is still
// saved without a number and "NaechsteNummer" stays 0. With 5 the process gets 5 and the type
// moves on to 6. All three are counted as open.
TEST_F(VorgangRegelnTest, InsertingDrawsTheNumberAndCountsTheOpenProcesses) {
    struct Case {
        const char* typ;
        QVariant naechste;
        bool nonPositive;
        QVariant nummer, danach;
    };
    const Case cases[] = {
        {"OHNE", QVariant(), false, QVariant(), QVariant()},
        {"NULL", 0, true, QVariant(), 0},
        {"FUENF", 5, false, 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typ);
        const QString typ = QString::fromLatin1(c.typ);
        addType(typ, c.naechste);
        if (c.nonPositive)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Die fortlaufende Nummer für Vorgänge muß positiv (>0) "
                                          "sein!"));
        const int id = addProcess(typ);
        dialogs.verifyAllUsed();
        EXPECT_EQ(process(id, "Nummer"), c.nummer);
        // A new process takes its own ID as its position, so this can only be checked against the
        // ID the insert returned.
        EXPECT_EQ(process(id, "Position").toInt(), id);
        EXPECT_EQ(process(id, "Status").toInt(), 1);
        EXPECT_EQ(type(typ, "NaechsteNummer"), c.danach);
        EXPECT_EQ(type(typ, "Aktive").toInt(), 1);
    }
    // The next process of a numbering type takes the next number.
    const int second = addProcess(QStringLiteral("FUENF"));
    EXPECT_EQ(process(second, "Nummer").toInt(), 6);
    EXPECT_EQ(type(QStringLiteral("FUENF"), "Aktive").toInt(), 2);
}

// Booking is a toggle: the first call finishes the process, the next opens it again. With three
// open processes the count goes 3, 2, 3, 2 over the bookings of the first one, stays 2 when that
// finished process is deleted, and falls to 1 with the deletion of an open one.
TEST_F(VorgangRegelnTest, DeletingBookingAndReactivatingChangeTheCountOfOpenProcesses) {
    addType(QStringLiteral("ANG"), 1);
    const int a = addProcess(QStringLiteral("ANG"), {{"Datum", QDate(2025, 5, 20)}, {"Aktion", 1}});
    const int b = addProcess(QStringLiteral("ANG"));
    addProcess(QStringLiteral("ANG"));
    const auto aktive = [this] { return type(QStringLiteral("ANG"), "Aktive").toInt(); };
    ASSERT_EQ(aktive(), 3);

    // VorgangBuchen takes no ID and works on the current row, so the cursor is placed again before
    // each call.
    ASSERT_TRUE(goTo(a));
    m->VorgangBuchen();
    EXPECT_EQ(aktive(), 2);
    EXPECT_EQ(process(a, "Status").toInt(), 0);
    EXPECT_TRUE(process(a, "Datum").isNull());
    EXPECT_TRUE(process(a, "Aktion").isNull());
    EXPECT_EQ(process(a, "ErledigtBenutzerID").toInt(), 1);
    // Compared for equality, which holds only while the clock stands still between the booking and
    // this line.
    EXPECT_EQ(process(a, "ErledigtDatum").toDateTime(), vx::core::Clock::now());

    ASSERT_TRUE(goTo(a));
    m->VorgangBuchen();
    EXPECT_EQ(aktive(), 3);
    EXPECT_EQ(process(a, "Status").toInt(), 1);
    EXPECT_TRUE(process(a, "ErledigtDatum").isNull());

    // A done process leaves the count as it is when deleted, an open one lowers it.
    ASSERT_TRUE(goTo(a));
    m->VorgangBuchen();
    ASSERT_EQ(aktive(), 2);
    ASSERT_TRUE(goTo(a));
    vorgaenge().deleteRecord();
    EXPECT_EQ(aktive(), 2);
    ASSERT_TRUE(goTo(b));
    vorgaenge().deleteRecord();
    EXPECT_EQ(aktive(), 1);
    EXPECT_EQ(aktive(), openOf(QStringLiteral("ANG")));
}

// The lock must be held by another program, so a probe keeps the type's row in edit. The user may
// ask for another try as often as he likes; giving up costs the count, and for a numbering type
// the number as well, which is why that case asks a second time.
TEST_F(VorgangRegelnTest, ATypeRowLockedElsewhereIsAskedAboutBeforeTheSave) {
    addType(QStringLiteral("FREI"));
    addType(QStringLiteral("NUM"), 7);
    vx::test::ChildProcesses probes;
    // The middle line carries the reason of the failure and may itself span several lines, so the
    // dot has to match line breaks too.
    const QRegularExpression retry(
        QStringLiteral("^Fehler beim Zugriff auf die Vorgangstypen!\n.*\nErneut versuchen\\?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString abbrechen =
        QStringLiteral("Es konnte auch keine Vorgangs-Nummer geladen werden.\nWirklich abbrechen?");
    struct Case {
        const char* typ;
        bool numbering;
    };
    for (const Case& c : {Case{"FREI", false}, Case{"NUM", true}}) {
        SCOPED_TRACE(c.typ);
        const QString typ = QString::fromLatin1(c.typ);
        vx::test::ChildProcess& holder =
            probes.start(QStringLiteral(VX_PROCESS_PROBE), {program.path(), "hold", "0", typ});
        // Waiting for this line makes sure the row is locked before the insert starts; otherwise
        // the insert could get through without any of the queued questions.
        ASSERT_EQ(holder.nextLine(), "held");
        // Yes tries again and meets the same lock, No gives up. Without numbering that ends it.
        dialogs.expectMatch(MessageKind::Error, retry, DialogResult::Yes)
            .expectMatch(MessageKind::Error, retry, DialogResult::No);
        // With numbering, a No to the second question returns to the first one, and only a Yes
        // there ends the attempt. NUM therefore shows six messages in all and FREI three, the one
        // about the count included.
        if (c.numbering)
            dialogs.expect(MessageKind::Error, abbrechen, DialogResult::No)
                .expectMatch(MessageKind::Error, retry, DialogResult::No)
                .expect(MessageKind::Error, abbrechen, DialogResult::Yes);
        dialogs.expect(MessageKind::Error, kZaehlerFehler);
        // Given up: the process is saved without number and count.
        const int id = addProcess(typ);
        dialogs.verifyAllUsed();
        EXPECT_TRUE(process(id, "Nummer").isNull());
        EXPECT_EQ(type(typ, "Aktive").toInt(), 0);
        EXPECT_EQ(type(typ, "NaechsteNummer"), c.numbering ? QVariant(7) : QVariant());
        // The probe reads its input until it ends; closing the channel lets it cancel its edit and
        // release the row.
        holder.process().closeWriteChannel();
        holder.finishLines();
        // Once free, the next one counts and draws again.
        const int next = addProcess(typ);
        // Still 7, since the attempt that was given up used no number. The count below is 1 and
        // not 2 for the same reason: the first process was never counted.
        EXPECT_EQ(process(next, "Nummer"), c.numbering ? QVariant(7) : QVariant());
        EXPECT_EQ(type(typ, "Aktive").toInt(), 1);
    }
}

// An earlier date of a pending task replaces the deadline and clears the expected reaction: 20 May
// with a task on 10 May becomes 10 May with "Aktion" null. A task on 30 May changes neither. A
// finished task is ignored even when its date is earlier, so 12 May stays. A finished process
// takes no deadline from its tasks.
TEST_F(VorgangRegelnTest, TheDeadlineFollowsTheTasksOfTheProcess) {
    addType(QStringLiteral("T"));
    const QDate may10(2025, 5, 10), may12(2025, 5, 12), may20(2025, 5, 20), may30(2025, 5, 30);
    struct Case {
        const char* what;
        QVariant datum, aktion;
        int status;
        vx::test::FieldValues task;
        QVariant frist, aktionDanach;
    };
    const Case cases[] = {
        {"no deadline, an active task",
         {},
         0,
         1,
         {{"Status", 10}, {"Datum", may10}},
         may10,
         QVariant()},
        {"outside reaction, an earlier pending task",
         may20,
         1,
         1,
         {{"Status", 10}, {"Datum", may10}},
         may10,
         QVariant()},
        {"outside reaction, a later pending task",
         may20,
         1,
         1,
         {{"Status", 10}, {"Datum", may30}},
         may20,
         1},
        {"every task done", may12, 0, 1, {{"Status", 100}, {"Datum", may10}}, may12, 0},
        {"a done process", {}, 0, 0, {{"Status", 10}, {"Datum", may10}}, QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = addProcess(QStringLiteral("T"), {{"Datum", c.datum}, {"Aktion", c.aktion}});
        // Finished through a real booking and not by setting the field, so deadline and reaction
        // are already cleared when the task arrives.
        if (c.status == 0) {
            ASSERT_TRUE(goTo(id));
            m->VorgangBuchen();
        }
        Table& t = *dm->TAufgaben;
        t.append();
        t.fieldByName("MandantID").setValue(dm->Mandant.ID);
        t.fieldByName("LinkTable").setValue(100);
        t.fieldByName("LinkID").setValue(id);
        for (const vx::test::FieldValue& f : c.task)
            t.fieldByName(f.field).setValue(f.value);
        // Posting the task is what recomputes the deadline; the process itself is not touched by
        // the test after its creation.
        t.post();
        EXPECT_EQ(process(id, "Datum"), c.frist) << qPrintable(process(id, "Datum").toString());
        EXPECT_EQ(process(id, "Aktion"), c.aktionDanach)
            << qPrintable(process(id, "Aktion").toString());
    }
}

// A task belongs to a process by client, link table and number together. The test gives two
// clients the same process number to show that the number alone is not enough.
TEST_F(VorgangRegelnTest, ATaskMovedToAnotherProcessRecomputesBothAndNoOtherClients) {
    addType(QStringLiteral("T"));
    const int first = addProcess(QStringLiteral("T"));
    const int second = addProcess(QStringLiteral("T"));
    Table& t = *dm->TAufgaben;
    // Fills in the row that is already in insert or edit and posts it, so the caller has to call
    // append() or edit() first.
    const auto link = [&](int mandant, int id, const QDate& datum) {
        t.fieldByName("MandantID").setValue(mandant);
        t.fieldByName("LinkTable").setValue(100);
        t.fieldByName("LinkID").setValue(id);
        t.fieldByName("Status").setValue(10);
        t.fieldByName("Datum").setValue(datum);
        t.post();
    };
    t.append();
    link(dm->Mandant.ID, first, QDate(2025, 5, 10));
    ASSERT_EQ(process(first, "Datum").toDate(), QDate(2025, 5, 10));
    // Another client's task with the same process number leaves this client's process alone.
    t.append();
    link(dm->Mandant.ID + 1, second, QDate(2025, 5, 3));
    EXPECT_TRUE(process(second, "Datum").isNull());
    // Relinked: the old process keeps no date of a task it lost, the new one takes it.
    ASSERT_TRUE(t.locate(QStringLiteral("LinkID;MandantID"), {first, dm->Mandant.ID}));
    t.edit();
    link(dm->Mandant.ID, second, QDate(2025, 5, 11));
    // The 11th and not the 3rd: the other client's task is earlier and has the same number, but it
    // is left out of this recomputation as well.
    EXPECT_EQ(process(second, "Datum").toDate(), QDate(2025, 5, 11));
    // With no pending task left, the last deadline stands, as it does when every task is done.
    EXPECT_EQ(process(first, "Datum").toDate(), QDate(2025, 5, 10));
}

// Both refusals show a message and then throw Aborted, which stops the table operation. The
// refused deletion leaves the row in place, and the unused type can still be deleted.
TEST_F(VorgangRegelnTest, TypesAreKeptUniqueAndNotDeletedWhileProcessesUseThem) {
    addType(QStringLiteral("ANG"));
    addType(QStringLiteral("LEER"));
    addProcess(QStringLiteral("ANG"));
    // Processes of a deleted type could no longer be reached.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Der Vorgangs-Typ wird noch von Vorgängen verwendet und kann "
                                  "nicht gelöscht werden!"));
    ASSERT_TRUE(typen().findKey({QStringLiteral("ANG")}));
    EXPECT_THROW(typen().deleteRecord(), vx::db::Aborted);
    EXPECT_EQ(type(QStringLiteral("ANG"), "IDa").toString(), QStringLiteral("ANG"));
    ASSERT_TRUE(typen().findKey({QStringLiteral("LEER")}));
    typen().deleteRecord();
    // An invalid value means that there is no such row; a row whose field is null is a different
    // result.
    EXPECT_FALSE(type(QStringLiteral("LEER"), "IDa").isValid());
    // A second type of the same code is refused with the types' own message.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Vorgangs-Typ mit dieser Kennung!"));
    typen().append();
    typen().fieldByName("IDa").setValue(QStringLiteral("ANG"));
    typen().fieldByName("Bezeichnung").setValue(QStringLiteral("noch einmal"));
    EXPECT_THROW(typen().post(), vx::db::Aborted);
    // The refused row is still being inserted after the failed post, so it is dropped before the
    // table is used again.
    typen().cancel();
    dialogs.verifyAllUsed();
    // A new type is grey on white and counts nothing yet.
    EXPECT_EQ(type(QStringLiteral("ANG"), "FarbeHintergrund").toInt(), 0x808080);
    EXPECT_EQ(type(QStringLiteral("ANG"), "FarbeText").toInt(), 0xFFFFFF);
}

// Without an active window nobody can fill in the missing date, so the message is shown, the
// reaction is reset to 0 and the save goes through. With one, the save is aborted, the deadline
// gets the focus and the row stays in insert, ready to be corrected.
TEST_F(VorgangRegelnTest, ASaveWithoutTheDeadlineOfAnOutsideReactionDependsOnTheWindow) {
    addType(QStringLiteral("T"));
    const QString fehlt = QStringLiteral("Für eine erwartete Fremdreaktion fehlt ein Frist-Datum!");
    dialogs.expect(MessageKind::Error, fehlt);
    const int id = addProcess(QStringLiteral("T"), {{"Aktion", 2}});
    EXPECT_EQ(process(id, "Aktion").toInt(), 0);
    bool focused = false;
    m->hooks().windowActive = [] { return true; };
    m->hooks().focusDeadline = [&focused] { focused = true; };
    dialogs.expect(MessageKind::Error, fehlt);
    EXPECT_THROW(addProcess(QStringLiteral("T"), {{"Aktion", 1}}), vx::db::Aborted);
    EXPECT_TRUE(focused);
    EXPECT_EQ(vorgaenge().state(), vx::db::State::Insert);
    vorgaenge().cancel();
    dialogs.verifyAllUsed();
    // Only the first process counts; the aborted one must not have raised the count.
    EXPECT_EQ(type(QStringLiteral("T"), "Aktive").toInt(), 1);
    // Typed deadlines: blank clears, an invalid date is told and clears too.
    ASSERT_TRUE(goTo(id));
    vorgaenge().edit();
    vx::db::Field& datum = vorgaenge().fieldByName("Datum");
    datum.setText(QStringLiteral("20.05.2025"));
    EXPECT_EQ(datum.asDate(), QDate(2025, 5, 20));
    dialogs.expect(MessageKind::Error, QStringLiteral("\"31.02.\" ist kein gültiges Datum!"));
    datum.setText(QStringLiteral("31.02."));
    EXPECT_TRUE(datum.isNull());
    vorgaenge().cancel();
}

// Each write of an insert, a deletion, a booking and a reactivation failing in turn: nothing of
// the change stays, and the count still matches the open processes.
TEST_F(VorgangRegelnTest, AFailedWriteLeavesTheProcessAndItsCountAsBefore) {
    addType(QStringLiteral("ANG"), 1);
    const int offen = addProcess(QStringLiteral("ANG"));
    const int erledigt = addProcess(QStringLiteral("ANG"));
    ASSERT_TRUE(goTo(erledigt));
    m->VorgangBuchen();
    // A snapshot of both tables. It holds each field the four operations change, so a partly
    // undone operation shows as a difference.
    const auto state = [this] {
        return vx::test::tableRows(
            *dm, {{&vorgaenge(), {"ID", "Status", "Nummer", "Position", "ErledigtDatum"}},
                  {&typen(), {"IDa", "Aktive", "NaechsteNummer"}}});
    };
    const QStringList before = state();
    // A failed ASSERT only leaves the lambda. Nothing is thrown then, and the EXPECT_THROW around
    // it reports the case.
    const auto buchen = [this](int id) {
        ASSERT_TRUE(goTo(id));
        m->VorgangBuchen();
    };
    struct Write {
        const Table* table;
        const char* op;
    };
    struct Operation {
        const char* name;
        std::function<void()> run;
        std::vector<Write> writes;
    };
    // The three writes of an insert are the new row, the count and number of its type, and a
    // further update of the row. The other operations write the process once and then the count.
    const Write insert{&vorgaenge(), "INSERT"}, update{&vorgaenge(), "UPDATE"},
        remove{&vorgaenge(), "DELETE"}, count{&typen(), "UPDATE"};
    const Operation operations[] = {
        {"insert", [this] { addProcess(QStringLiteral("ANG")); }, {insert, count, update}},
        {"delete",
         [&] {
             ASSERT_TRUE(goTo(offen));
             vorgaenge().deleteRecord();
         },
         {remove, count}},
        {"book", [&] { buchen(offen); }, {update, count}},
        {"reactivate", [&] { buchen(erledigt); }, {update, count}},
    };
    for (const Operation& o : operations) {
        for (const Write& w : o.writes) {
            SCOPED_TRACE(std::string(o.name) + " " + w.op + " " +
                         w.table->tableName().toStdString());
            // A failed count write is reported once its transaction is gone.
            if (w.table == count.table)
                dialogs.expect(MessageKind::Error, kZaehlerFehler);
            // Only this table and this kind of write fail, and only during the run: the snapshot
            // and the next case need a working table.
            vx::test::failWrites(*dm, *w.table, w.op, true);
            EXPECT_THROW(o.run(), std::exception);
            vx::test::failWrites(*dm, *w.table, w.op, false);
            // A failed post can leave the row in insert or edit. It is cancelled so that the
            // snapshot and the next case start from stored rows.
            if (vorgaenge().state() != vx::db::State::Browse)
                vorgaenge().cancel();
            dialogs.verifyAllUsed();
            EXPECT_EQ(state(), before);
            EXPECT_EQ(type(QStringLiteral("ANG"), "Aktive").toInt(), openOf(QStringLiteral("ANG")));
        }
    }
    // And then each goes through.
    addProcess(QStringLiteral("ANG"));
    buchen(erledigt);
    buchen(offen);
    ASSERT_TRUE(goTo(offen));
    vorgaenge().deleteRecord();
    EXPECT_EQ(type(QStringLiteral("ANG"), "Aktive").toInt(), openOf(QStringLiteral("ANG")));
    // Three inserts succeeded and drew 1, 2 and 3. The three that failed gave their number back,
    // otherwise this would be 7.
    EXPECT_EQ(type(QStringLiteral("ANG"), "NaechsteNummer").toInt(), 4);
}

// Another program killed at each write of an insert or inside its commit: the process, its
// number and the count are there together or not at all.
TEST_F(VorgangRegelnTest, AKilledInsertLeavesTheProcessAndItsCountBeforeOrAfter) {
    addType(QStringLiteral("ANG"), 1);
    // The ID is left out, so a repeated insert may get another one and still compare equal.
    const auto state = [this] {
        return vx::test::tableRows(*dm, {{&vorgaenge(), {"Nummer", "Beschreibung"}},
                                         {&typen(), {"IDa", "Aktive", "NaechsteNummer"}}});
    };
    vx::test::ProbeRuns probe{QStringLiteral(VX_PROCESS_PROBE)};
    const auto run = [&](int n) {
        return probe.run(
            {program.path(), QStringLiteral("insert"), QString::number(n), QStringLiteral("ANG")});
    };
    const auto reset = [this] {
        vx::test::deleteAllRows(*dm, {&vorgaenge()});
        ASSERT_TRUE(vx::test::changePlain(typen(), "IDa", QStringLiteral("ANG"),
                                          {{"Aktive", 0}, {"NaechsteNummer", 1}}));
    };
    const QStringList before = state();
    ASSERT_TRUE(run(0)) << qPrintable(probe.output());
    const QStringList after = state();
    // One process and one type: the uninterrupted run inserted exactly one row.
    ASSERT_EQ(after.size(), 2);
    reset();
    // Checked once before the kills, since a reset that left something behind would make each
    // later comparison worthless.
    ASSERT_EQ(state(), before);
    const vx::test::KilledRuns runs{run, state, reset, before, after};
    // The insert, the count and the number, then the commit.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(20, runs, probe), 3);
}

// Three programs inserting processes of one type at once get distinct, consecutive numbers and
// the count rises by all of them.
// On every store, also the one several workstations share.
class VorgangNebenlaeufigTest : public VorgangFixture {};

// Three times ten inserts starting from 5 must give exactly 5 to 34, with 35 as the next number
// and 30 open processes. A gap, a number drawn twice or a lost count would each break one of the
// checks.
TEST_F(VorgangNebenlaeufigTest, ProgramsInsertingAtOnceGetConsecutiveNumbers) {
    addType(QStringLiteral("ANG"), 5);
    constexpr int kEach = 10;
    vx::test::ChildProcesses probes;
    std::vector<vx::test::ChildProcess*> running;
    // All three are started before any output is read, so that their inserts overlap.
    for (int i = 0; i < 3; ++i)
        running.push_back(
            &probes.start(QStringLiteral(VX_PROCESS_PROBE),
                          {program.path(), "many", QString::number(kEach), QStringLiteral("ANG")}));
    // A multiset keeps a number drawn twice, which then shows in the sequence below.
    std::multiset<int> numbers;
    // Lines that are not numbers, such as the closing "done", are skipped.
    for (vx::test::ChildProcess* p : running)
        for (const QString& line : p->finishLines())
            if (bool number = false; line.toInt(&number), number)
                numbers.insert(line.toInt());
    ASSERT_EQ(int(numbers.size()), 3 * kEach);
    int expected = 5;
    for (int n : numbers)
        EXPECT_EQ(n, expected++);
    EXPECT_EQ(type(QStringLiteral("ANG"), "Aktive").toInt(), 3 * kEach);
    EXPECT_EQ(type(QStringLiteral("ANG"), "NaechsteNummer").toInt(), 5 + 3 * kEach);
}

}  // namespace

}  // namespace vx::calendar::processes::test
