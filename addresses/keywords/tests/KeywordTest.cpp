/*
 * Tests the keyword rules and jobs without a window. Expected prompts are queued in dialogs with
 * their answers before the action runs, and the results are then read back through addressesOf(),
 * which uses a cursor of its own and leaves the program's tables where they stand. The common
 * start, three assignments of K and one of R, gives nearly every operation both a new and an
 * already existing case to count.
 */
#include "addresses/keywords/tests/KeywordFixture.h"
#include "core/jobs/RunnerDisplay.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

namespace {

using vx::addresses::KeywordTransfer;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// K on A1-A3, R on A2; R remembered, K current.
class KeywordTest : public vx::test::KeywordFixture {
protected:
    KeywordTest() {
        r = keyword(QStringLiteral("Messe"));
        k = keyword(QStringLiteral("Katalog"));
        // The rows must exist before remember() and standOn(). Their order matters too:
        // remember(r) moves the table to R, so K is made current last.
        start();
        remember(r);
        standOn(k);
    }
    // K on all three addresses, R on A2 only, nothing else.
    void start() {
        vx::db::Table& t = vx::core::ownCursor(own, *dm->TAdresseStichworteLink);
        // addressesOf() uses the same cursor and leaves its range on one keyword; without
        // cancelling it only that keyword's rows would be deleted here.
        t.cancelRange();
        t.first();
        // Deleting moves on to another row by itself, so the loop needs no next() and ends when
        // the table is empty.
        while (!t.isEmpty())
            t.deleteRecord();
        for (int a : adresse)
            assign(a, k);
        assign(a(2), r);
    }
    // Counts from 1 as in the names A1 to A3: a(2) is adresse[1].
    int a(int n) const { return adresse[n - 1]; }
    std::vector<int> all() const { return {a(1), a(2), a(3)}; }
    int k = 0, r = 0;
};

// One operation with the last message it shows and the state it leaves; k and r list the addresses
// that carry each keyword afterwards.
struct TransferCase {
    KeywordTransfer op;
    const char* message;
    bool question;       // the message is the question whether K goes
    std::vector<int> k;  // of A1-A3 by number
    std::vector<int> r;
};

TEST_F(KeywordTest, TransferAgainstRememberedKeyword) {
    // All four start from K on 1, 2, 3 and R on 2. Adding gives R to 1 and 3 and finds it on 2: 2
    // new, 1 present. Subtracting takes R from 2 and finds none on 1 and 3: 1 removed, 2 missing.
    // Replacing turns K into R on 1 and 3 and deletes K on 2, where R already stands: 2 moved, 1
    // deleted. Counting finds R on 2 only: 1 contained, 2 not.
    const TransferCase cases[] = {
        {KeywordTransfer::Hinzufuegen, "2 Stichworte zugewiesen, 1 bereits vorhanden.", false,
         {1, 2, 3}, {1, 2, 3}},
        {KeywordTransfer::Abziehen, "1 Stichworte entfernt, 2 nicht vorhanden.", false,
         {1, 2, 3}, {}},
        {KeywordTransfer::Ersetzen,
         "2 Stichworte übertragen, 1 gelöscht, da bereits vorhanden.\rStichwort \"Katalog\" "
         "löschen?",
         true, {}, {1, 2, 3}},
        {KeywordTransfer::Zaehlen, "1 Stichworte enthalten, 2 nicht.", false, {1, 2, 3}, {2}},
    };
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Each round begins afresh, because the one before changed the assignments.
        start();
        // Counting changes nothing and so asks no "Sicher?".
        if (c.op != KeywordTransfer::Zaehlen)
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::Yes);
        // The offer to delete the emptied keyword is declined, so that K is still there, and
        // current, for the rounds after it.
        dialogs.expect(c.question ? MessageKind::Confirmation : MessageKind::Information,
                       QString::fromUtf8(c.message),
                       c.question ? DialogResult::No : DialogResult::Ok);
        vx::addresses::TransferKeyword(*keywords, runner, c.op);
        dialogs.verifyAllUsed();
        std::vector<int> wantK, wantR;
        // Turns the numbers into IDs. addressesOf() returns sorted IDs, so the comparison relies
        // on A1 to A3 having been saved with rising IDs.
        for (int n : c.k)
            wantK.push_back(a(n));
        for (int n : c.r)
            wantR.push_back(a(n));
        EXPECT_EQ(addressesOf(k), wantK);
        EXPECT_EQ(addressesOf(r), wantR);
        // The detail stands on the address again.
        EXPECT_EQ(dm->TAdresseStichworte->indexName(), QString());
        EXPECT_EQ(dm->TAdresseStichworte->masterSource(), dm->dataSource(dm->TAdressen));
    }
}

// With R both remembered and current, the error comes instead of the "Sicher?" question, and R's
// one assignment stays.
TEST_F(KeywordTest, KeywordNotWithItself) {
    standOn(r);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Ein Stichwort kann nicht mit sich selbst verknüpft werden!"));
    vx::addresses::TransferKeyword(*keywords, runner, KeywordTransfer::Hinzufuegen);
    EXPECT_EQ(addressesOf(r), std::vector<int>{a(2)});
}

// The second question is matched by its ending only, since its counts are covered above. No
// warning about remaining assignments is queued: K has none left when it is deleted.
TEST_F(KeywordTest, ReplaceDeletesTheEmptiedKeywordOnYes) {
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::Yes)
        .expectMatch(MessageKind::Confirmation, QRegularExpression(QStringLiteral("löschen\\?$")),
                     DialogResult::Yes);
    vx::addresses::TransferKeyword(*keywords, runner, KeywordTransfer::Ersetzen);
    EXPECT_EQ(rowsOf(stichworte(), "ID", k), 0);
    EXPECT_EQ(addressesOf(r), all());
}

// Aborts the running job at its first step.
class AbortAtFirstStep : public vx::batch::RunnerDisplay {
public:
    explicit AbortAtFirstStep(vx::batch::BatchRunner& r) : runner_(r) {}
    // The runner calls this while it works. The position is checked so that the first record is
    // finished before the abort; aborting at 0 would leave nothing to verify.
    void pump() override {
        if (runner_.isRunning() && runner_.Position() >= 1)
            runner_.Abort();
    }

private:
    vx::batch::BatchRunner& runner_;
};

TEST_F(KeywordTest, AbortAfterOneRecord) {
    AbortAtFirstStep display(runner);
    runner.setDisplay(&display);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("Abbruch durch Benutzer, 1 Stichworte verarbeitet."));
    vx::addresses::TransferKeyword(*keywords, runner, KeywordTransfer::Hinzufuegen);
    // The display is a local object and the runner outlives it, so the pointer is taken back
    // before the test ends.
    runner.setDisplay(nullptr);
    // A1 was the one record handled and got R; A2 had it from the start, and A3 was not reached.
    EXPECT_EQ(addressesOf(r), (std::vector<int>{a(1), a(2)}));
    EXPECT_FALSE(dm->TAdresseStichworte->database().inTransaction());  // what was done is kept
}

TEST_F(KeywordTest, AssignToAllAddressesOfTheList) {
    // The option lets ".*" run across line breaks, so only the beginning and the end of the
    // question are fixed.
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Sind Sie sicher.*\"Messe\" zuweisen "
                                                          "wollen\\?$"),
                                           QRegularExpression::DotMatchesEverythingOption),
                        DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("2 Stichworte zugewiesen, 1 bereits vorhanden."));
    // A recognisable setting put in place beforehand, so that the last check can tell whether the
    // job restored it.
    dm->TAdressen->setNeededFields(QStringLiteral("Name1"));
    vx::addresses::AllAdrStichwortSetClick(*keywords, runner);
    EXPECT_EQ(addressesOf(r), all());
    EXPECT_FALSE(dm->TAdressen->database().inTransaction());
    // The list reads as it did before the job.
    EXPECT_EQ(dm->TAdressen->neededFields(), QStringLiteral("Name1"));
}

TEST_F(KeywordTest, FilterByKeywordShowsItsAddressesOnly) {
    adressen().setFiltered(true);
    // The list is already filtered, so setting the keyword has to take effect at once, without a
    // further call; setting 0 likewise brings back all three addresses.
    keywords->setStichwortFilterID(r);
    EXPECT_EQ(adressen().recordCount(), 1);
    EXPECT_EQ(adressen().fieldByName(QStringLiteral("ID")).asInteger(), a(2));
    keywords->setStichwortFilterID(0);
    EXPECT_EQ(adressen().recordCount(), 3);
    adressen().setFiltered(false);
}

TEST_F(KeywordTest, FindStichwortFindsAnInactiveKeyword) {
    const int alt = keyword(QStringLiteral("Alt"), false);
    // The case means something only while the filter hides the inactive keyword; unfiltered, any
    // search would find it.
    ASSERT_TRUE(stichworte().filtered());
    EXPECT_EQ(keywords->FindStichwort(a(1), QStringLiteral("Alt")), 9);
    EXPECT_EQ(addressesOf(alt), std::vector<int>{a(1)});
    // Still one row: the hidden keyword was reused and no second one of the same name created.
    EXPECT_EQ(rowsOf(stichworte(), "Stichwort", QStringLiteral("Alt")), 1);
    EXPECT_TRUE(stichworte().filtered());
    // Assigned already: the key refuses, the caller hears 2.
    EXPECT_EQ(keywords->FindStichwort(a(1), QStringLiteral("Alt")), 2);
    // A new text becomes an active keyword.
    EXPECT_EQ(keywords->FindStichwort(a(3), QStringLiteral("Neu")), 9);
    ASSERT_TRUE(stichworte().locate(QStringLiteral("Stichwort"), {QStringLiteral("Neu")}));
    EXPECT_TRUE(stichworte().fieldByName(QStringLiteral("Aktiv")).asBoolean());
}

TEST_F(KeywordTest, DeletingTheRememberedKeywordForgetsIt) {
    ASSERT_TRUE(keywords->transferCaptions().enabled);
    EXPECT_EQ(keywords->transferCaptions().hinzufuegen,
              QStringLiteral("Zu Stichwort \"Messe\" hinzufügen"));
    standOn(r);
    // R is assigned to A2 only, hence "1 mal". With Yes the deletion goes through, and only then
    // is the remembered keyword dropped and the captions fall back to the general texts.
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Stichwort 1 mal zugewiesen!\rDennoch löschen?"),
                   DialogResult::Yes);
    stichworte().deleteRecord();
    EXPECT_EQ(keywords->GemerktesStichwortID(), 0);
    const vx::addresses::TransferCaptions c = keywords->transferCaptions();
    EXPECT_FALSE(c.enabled);
    EXPECT_EQ(c.hinzufuegen, QStringLiteral("Zum  gemerkten Stichwort hinzufügen"));
    EXPECT_EQ(c.abziehen, QStringLiteral("Von gemerktem Stichwort abziehen"));
    EXPECT_EQ(c.ersetzen, QStringLiteral("Durch gemerktes Stichwort ersetzen"));
    EXPECT_EQ(c.enthalten, QStringLiteral("Wie oft in gemerktem Stichwort enthalten ?"));
}

// A deletion that fails after the question keeps the keyword remembered.
TEST_F(KeywordTest, FailedDeletionKeepsTheRememberedKeyword) {
    // The After phase places this refusal behind the rules' own handler, so the user has already
    // agreed when the deletion fails.
    stichworte().beforeDelete.add(QStringLiteral("test.refuse"), vx::db::RulePhase::After,
                                  [](vx::db::Table&) { throw vx::db::Aborted(); });
    standOn(r);
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Stichwort 1 mal zugewiesen!\rDennoch löschen?"),
                   DialogResult::Yes);
    EXPECT_THROW(stichworte().deleteRecord(), vx::db::Aborted);
    // Removed by its name, so that later deletions in this fixture are not refused as well.
    stichworte().beforeDelete.remove(QStringLiteral("test.refuse"));
    // Agreement alone must not forget the keyword: it still exists, so ID and captions stay.
    EXPECT_EQ(keywords->GemerktesStichwortID(), r);
    EXPECT_TRUE(keywords->transferCaptions().enabled);
}

TEST_F(KeywordTest, ReadOnlyEmployeeChangesNoKeyword) {
    login(1, true, true);
    stichworte().append();
    stichworte().fieldByName(QStringLiteral("Stichwort")).setValue(QStringLiteral("Neu"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    // Appending and filling the row are allowed; the right is enforced at post(). The refused row
    // stays open until cancel().
    EXPECT_THROW(stichworte().post(), vx::db::Aborted);
    stichworte().cancel();
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    // The same refusal does not reach the caller as an exception here: FindStichwort() shows the
    // error and answers 2.
    EXPECT_EQ(keywords->FindStichwort(a(1), QStringLiteral("Messe")), 2);
    EXPECT_EQ(addressesOf(r), std::vector<int>{a(2)});
}

TEST_F(KeywordTest, DeleteAllAddressesOfAKeyword) {
    // An assignment to an address that no longer exists is counted and stays.
    assign(99999, r);
    standOn(r);
    // The 2 counts assignments: A2 and the address 99999 that does not exist. Three questions must
    // each be answered with Yes before anything goes; the summary then splits the 2 into 1 deleted
    // and 1 not found.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Alle 2 Adressen mit dem Stichwort \"Messe\" löschen?"),
                   DialogResult::Yes)
        .expect(MessageKind::Confirmation,
                QStringLiteral("Sind Sie sicher, daß Sie die 2 Adressen unwiderruflich löschen "
                               "wollen?"),
                DialogResult::Yes)
        .expect(MessageKind::Confirmation, QStringLiteral("Ganz sicher?"), DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("1 Adressen gelöscht, 1 nicht gefunden."));
    keywords->StichwortAdressenLoeschenClick();
    EXPECT_EQ(rowsOf(adressen(), "ID", a(2)), 0);
    EXPECT_EQ(addressesOf(r), std::vector<int>{99999});
    // A2's other assignment went with it; the deletion keyword is reset.
    EXPECT_EQ(addressesOf(k), (std::vector<int>{a(1), a(3)}));
    EXPECT_EQ(rules->state().stichwortInLoeschung, 0);
}

}  // namespace
