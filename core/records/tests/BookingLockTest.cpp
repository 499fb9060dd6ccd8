/*
 * Checks the booking lock from three sides: what one process writes, what a second process is told
 * while another holds it, and whether three processes can book at the same time. Expectations on
 * the lock record go through stored(), which opens its own cursor and so sees saved values, not
 * the edit buffer of TMLock. Competing holders are child processes that report line by line.
 * Expected boxes are announced to dialogs before the call that raises them.
 */
#include "core/datamodule/BookingLock.h"

#include "RecordsFixture.h"
#include "core/datamodule/ClientRules.h"
#include "core/tools/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogService.h"
#include "testsupport/ChildProcess.h"

#include <QThread>
#include <optional>

using namespace vx::core;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Answers every box and keeps its text.
class RefusalsKept final : public vx::ui::DialogService {
public:
    DialogResult message(const vx::ui::MessageRequest& r) override {
        texts << r.text;
        return DialogResult::Ok;
    }
    std::optional<QString> input(const vx::ui::InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const vx::ui::FileRequest&) override { return {}; }
    QStringList texts;
};

class BookingLockTest : public vx::test::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        dm->Mandant.ID = 1;
        vx::core::toolsGlobals().CurrentUserID = 5;
    }
    // The lock record as stored: InventurStatus, ErfasstBenutzerID, InventurDatum.
    struct Stored {
        int status = 0, user = 0;
        QDate date;
        bool exists = false;
    };
    // The lock record of a client lies in Mandanten under the negated client number, so client 1
    // has ID -1. Without such a record the defaults come back with exists false.
    Stored stored(int client = 1) {
        vx::db::Table t(*dm->database());
        t.setTableName("Mandanten");
        t.open();
        Stored s;
        if (!t.findKey({-client}))
            return s;
        s.exists = true;
        s.status = t.fieldByName("InventurStatus").asInteger();
        s.user = t.fieldByName("ErfasstBenutzerID").asInteger();
        s.date = t.fieldByName("InventurDatum").asDate();
        EXPECT_EQ(t.fieldByName("Bezeichnung").asString(), "Buchungs-Lock");
        return s;
    }
    vx::test::ChildProcesses probes;
};

TEST(BookingStatusText, NamesWhatTheHolderIsDoing) {
    // Codes 7 and -1 have no text of their own and fall back to the unknown operation.
    const std::pair<int, const char*> cases[] = {
        {1, "bucht/storniert gerade eine Rechnung"},
        {2, "bucht/storniert gerade eine Gutschrift"},
        {4, "bucht gerade den Artikelbestand neu"},
        {7, "führt eine unbekannte Operation aus"},
        {12, "führt gerade einen DTAus-Export durch"},
        {11, "führt gerade eine Kreditkarten-Abbuchung durch"},
        {31, "führt gerade einen Fibu-Export durch"},
        {20, "druckt und bucht gerade das Rechnungs-Ausgangsbuch"},
        {30, "druckt und bucht gerade das Rechnungs-Eingangsbuch"},
        {50, "trägt gerade alle Verweise einer Adresse um"},
        {55, "bucht gerade die Adress-Umsätze neu"},
        {144, "erledigt gerade alle offenen Verbindlichkeiten"},
        {-1, "führt eine unbekannte Operation aus"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(bookingStatusText(code), QString::fromUtf8(text)) << code;
}

TEST_F(BookingLockTest, FirstLockMakesTheHiddenRecordAndUnlockModesDecideWhatIsWritten) {
    vx::core::FixedClock clock(QDate(2024, 5, 6));
    BookingLock lock(*dm);
    ASSERT_TRUE(lock.MandantLock(4));
    // The record staying in Edit is what keeps other processes out. The status and user read next
    // through another cursor must therefore have been posted before this edit began.
    EXPECT_EQ(dm->TMLock->state(), vx::db::State::Edit);
    Stored s = stored();
    EXPECT_TRUE(s.exists);
    EXPECT_EQ(s.status, 4);
    EXPECT_EQ(s.user, 5);
    lock.MandantUnlock(0);
    EXPECT_FALSE(dm->TMLock->isOpen());
    // Mode 0 releases the lock without writing a date; mode 1 below stores the clock's date.
    EXPECT_FALSE(stored().date.isValid());

    // A different user and code show that a later lock overwrites the values of the first.
    vx::core::toolsGlobals().CurrentUserID = 1;
    ASSERT_TRUE(lock.MandantLock(9));
    EXPECT_EQ(stored().status, 9);  // written before the operation starts
    lock.MandantUnlock(1);
    s = stored();
    EXPECT_EQ(s.status, 9);
    EXPECT_EQ(s.user, 1);
    EXPECT_EQ(s.date, QDate(2024, 5, 6));

    // The lock record is no client.
    ClientRules rules(*dm);
    rules.install();
    dm->TMandanten->refresh();
    // Only the real client is left in the list, although the record with ID -1 is still stored.
    EXPECT_EQ(dm->TMandanten->recordCount(), 1);
    EXPECT_FALSE(dm->TMandanten->locate("ID", {-1}));
}

// A booking inside a run that holds the lock enters again; only the outermost release lets go,
// and it writes what the strongest release asked for.
TEST_F(BookingLockTest, AHolderEntersAgainAndTheOutermostReleaseLetsGo) {
    vx::core::FixedClock clock(QDate(2024, 5, 6));
    BookingLock lock(*dm);
    ASSERT_TRUE(lock.MandantLock(5));
    {
        BookingLockGuard innen(lock, 1);
        ASSERT_TRUE(bool(innen));
        // The inner release asks for the date with mode 1, but nothing may be written yet because
        // the outer lock is still held.
        innen.release(1);
    }
    // Still held after the block, so the guard's destructor did not release a second time after
    // release(1).
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(dm->TMLock->state(), vx::db::State::Edit);
    EXPECT_FALSE(stored().date.isValid());
    lock.MandantUnlock(0);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(dm->TMLock->isOpen());
    // The outer release used mode 0, yet the date is there: the inner mode 1 was remembered and
    // won.
    EXPECT_EQ(stored().date, QDate(2024, 5, 6));
    // Free again: the next take is a first one.
    ASSERT_TRUE(lock.MandantLock(4));
    EXPECT_EQ(stored().status, 4);
    lock.MandantUnlock(0);
    EXPECT_FALSE(lock.held());
}

TEST_F(BookingLockTest, AMissingClientGivesNoLock) {
    dm->Mandant.ID = 8;
    BookingLock lock(*dm);
    EXPECT_FALSE(lock.MandantLock(1));
    // The refused lock must not leave a record with ID -8 behind.
    EXPECT_FALSE(stored(8).exists);
    BookingLockGuard guard(lock, 1);
    EXPECT_FALSE(bool(guard));
    // Before the first client the negated number would be client 1's own record.
    dm->Mandant.ID = -1;
    EXPECT_FALSE(lock.MandantLock(1));
    EXPECT_FALSE(dm->TMLock->isOpen());
}

TEST_F(BookingLockTest, ASecondProcessIsToldWhoHoldsItAndAKilledHolderLosesIt) {
    vx::test::ChildProcess& holder =
        probes.start(QStringLiteral(VX_RECORDS_PROBE), {"lock", program.path(), "1", "5", "4"});
    // Waiting for this line makes sure the child holds the lock before this process tries it.
    ASSERT_EQ(holder.nextLine(), "held");

    vx::core::toolsGlobals().CurrentUserID = 1;
    BookingLock lock(*dm);
    dialogs.expect(MessageKind::Error,
                   "Der Benutzer Muster Hans bucht gerade den Artikelbestand "
                   "neu!\nVersuchen Sie die Funktion später erneut.");
    EXPECT_FALSE(lock.MandantLock(1));
    EXPECT_FALSE(dm->TMLock->isOpen());
    EXPECT_EQ(stored().status, 4);  // nothing changed by the refused one

    EXPECT_TRUE(holder.kill());
    {
        // A server lets go of a killed holder's session a moment after the process is gone:
        // until then each try is refused in the holder's name, and then it is taken.
        RefusalsKept refusals;
        // The number of refusals is not known beforehand, so the strict expectations of the
        // fixture give way to a service that collects every text.
        vx::ui::DialogService* before = vx::ui::installDialogService(&refusals);
        std::optional<BookingLockGuard> guard;
        // At most 500 tries with 20 ms between them, about ten seconds in total. The pause is
        // skipped before the first try, and emplace destroys the refused guard before it makes the
        // next one.
        for (int i = 0; i < 500 && !(guard && *guard); ++i) {
            if (guard)
                QThread::msleep(20);
            guard.emplace(lock, 1);
        }
        // Restored before the assertions, since a failing ASSERT leaves the function and would
        // leave a pointer to the destroyed local service installed.
        vx::ui::installDialogService(before);
        for (const QString& text : refusals.texts)
            EXPECT_EQ(text,
                      "Der Benutzer Muster Hans bucht gerade den Artikelbestand "
                      "neu!\nVersuchen Sie die Funktion später erneut.");
        ASSERT_TRUE(guard && *guard);
        EXPECT_EQ(stored().user, 1);
    }
    // The guard went out of scope with the block and released the lock.
    EXPECT_FALSE(lock.held());

    // Released in order, the lock is free again at once; an unknown holder is named so.
    vx::test::ChildProcess& unknown =
        probes.start(QStringLiteral(VX_RECORDS_PROBE), {"lock", program.path(), "1", "77", "7"});
    ASSERT_EQ(unknown.nextLine(), "held");
    dialogs.expect(MessageKind::Error,
                   "Ein unbekannter Benutzer führt eine unbekannte Operation "
                   "aus!\nVersuchen Sie die Funktion später erneut.");
    EXPECT_FALSE(lock.MandantLock(2));
    // This holder ends by closing its input, not by a kill, so a single try must succeed without
    // the loop used above.
    unknown.process().closeWriteChannel();
    unknown.finishLines();
    ASSERT_TRUE(lock.MandantLock(2));
    lock.MandantUnlock(2);
}

// Three processes book invoices of one new client at once, round after round: each waits for
// the store and the booking lock of the others and books every invoice once, and no box but the
// retry question reaches its user.
TEST_F(BookingLockTest, ThreeProcessesBookingANewClientWaitForEachOther) {
    ASSERT_TRUE(SetLastMandant(*dm, false));
    dm->CheckTables(false);
    ASSERT_TRUE(dm->OpenTables());
    std::vector<vx::test::ChildProcess*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(&probes.start(QStringLiteral(VX_RECORDS_PROBE),
                                         {"book", program.path(), "5"},
                                         vx::test::ChildProcess::Errors::Forwarded));
        // Every child is ready before the first round, so that all three really compete for the
        // new client.
        ASSERT_EQ(children.back()->nextLine(), "ready");
    }
    constexpr int kRounds = 100;
    QStringList boxes;
    for (int round = 1; round <= kRounds; ++round) {
        // A fresh client each round, 101 to 200, so the lock record has to be created anew while
        // three processes want it.
        const int client = 100 + round;
        addClient(client);
        vx::db::Table numbers(*dm->database());
        numbers.setTableName("MandantNummern");
        numbers.open();
        numbers.append();
        numbers.fieldByName("MandantID").setValue(client);
        numbers.fieldByName("Code").setValue(2);
        numbers.fieldByName("AbDatum").setValue(QDate(2000, 1, 1));
        // The counter holds the next number to hand out: client 101 starts at 101000, and the
        // three bookings must draw 101000, 101001 and 101002.
        numbers.fieldByName("Nummer4").setValue(client * 1000);
        numbers.post();
        for (vx::test::ChildProcess* c : children)
            c->process().write(QStringLiteral("%1 1\n").arg(client).toUtf8());
        QStringList drawn;
        for (vx::test::ChildProcess* c : children) {
            // Box lines may come before the result and are kept for the check at the end; any
            // other line fails the round.
            for (QString line = c->nextLine();; line = c->nextLine()) {
                if (line.startsWith("booked ")) {
                    drawn << line.mid(7);
                    break;
                }
                ASSERT_TRUE(line.startsWith("box ")) << qPrintable(line);
                boxes << line;
            }
        }
        // Which child draws which number is open, so the numbers are sorted. Sorting as text is
        // enough because all of them have six digits.
        drawn.sort();
        const QStringList expected = {QString::number(client * 1000),
                                      QString::number(client * 1000 + 1),
                                      QString::number(client * 1000 + 2)};
        ASSERT_EQ(drawn, expected) << "round " << round;
        // Distinct numbers alone would not show a document stored twice, so the rows are counted
        // as well.
        for (int n = client * 1000; n < client * 1000 + 3; ++n)
            ASSERT_EQ(rowsOf(*dm->TBelege, "ID", n), 1) << n;
        ASSERT_TRUE(stored(client).exists);
    }
    for (const QString& box : boxes)
        EXPECT_TRUE(box.endsWith("Erneut versuchen?")) << qPrintable(box);
    // All inputs are closed before waiting for any child, so that none is left waiting for another
    // round.
    for (vx::test::ChildProcess* c : children)
        c->process().closeWriteChannel();
    for (vx::test::ChildProcess* c : children)
        c->finishLines();
}

TEST_F(BookingLockTest, ExclusiveArticleUseAsksFirst) {
    ASSERT_TRUE(SetLastMandant(*dm, false));
    dm->CheckTables(false);
    // The client name is passed with a single ampersand and shown with two.
    const QString question =
        "Diese Funktion benötigt exklusiven Zugriff auf den Artikelstamm.\nAlle Mitarbeiter, die "
        "mit den Artikeln des Mandanten \"1 - Müller && Söhne\" arbeiten,\nmüssen das Programm "
        "verlassen oder den Mandanten wechseln.\nFunktion ausführen?";
    ASSERT_TRUE(dm->OpenTables());
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    EXPECT_FALSE(ArtikelExklusivOeffnen(*dm, "Müller & Söhne"));
    // Declining leaves the article table in shared use.
    EXPECT_FALSE(dm->TArtikel->exclusive());
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes);
    ASSERT_TRUE(ArtikelExklusivOeffnen(*dm, "Müller & Söhne"));
    EXPECT_TRUE(dm->TArtikel->exclusive());
    EXPECT_TRUE(dm->TArtikelLink->isOpen());
    // Closing gives up the exclusive use but must leave both article tables open for normal work.
    ArtikelExklusivSchliessen(*dm);
    EXPECT_FALSE(dm->TArtikel->exclusive());
    EXPECT_TRUE(dm->TArtikel->isOpen());
    EXPECT_TRUE(dm->TArtikelLink->isOpen());
}

}  // namespace
