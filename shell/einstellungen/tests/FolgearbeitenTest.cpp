/*
 * Tests the jobs that follow a settings change in two steps: folgen() decides from the state
 * before and after which ones to offer, and fuehreFolgenAus() goes through such a list, asks, runs
 * the job and reports its count. The decision is tested as a plain table. The run uses a
 * BatchRunner over the fixture's own registry, where small recording jobs stand under the action
 * codes, and scripted dialogs give the answers, so jobs and expectations must be registered before
 * the list is run.
 */
#include "core/jobs/BatchRunner.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ToolsGlobals.h"
#include "shell/einstellungen/Folgearbeiten.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace vx::shell;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Single bits, so that a case can combine them: kAll | BankAn is 1 + 2 + 4 + 8 = 15.
enum Changed { Keiner = 0, Doppelt = 1, Kopie = 2, Gutschrift = 4, BankAn = 8, BankAus = 16 };

struct FollowCase {
    const char* name;
    int changed;
    bool eigeneDatenbank, eigeneAdressen, adressen;
    std::vector<Folge> expected;
};

// Turns the bits into a before and after state. Most bits set only the after side, so the switch
// counts as newly turned on. BankAus sets multiBank on the before side and leaves the after side
// unset, which makes it a change from on to off.
FolgeLage lage(const FollowCase& c) {
    FolgeLage l;
    l.eigeneDatenbank = c.eigeneDatenbank;
    l.eigeneAdressen = c.eigeneAdressen;
    l.adressenVorhanden = c.adressen;
    l.nachher.doppeltIndexHausNr = c.changed & Doppelt;
    l.nachher.rechnungsKopie = c.changed & Kopie;
    l.nachher.gutschriftOhneSkonto = c.changed & Gutschrift;
    l.vorher.multiBank = c.changed & BankAus;
    l.nachher.multiBank = c.changed & BankAn;
    return l;
}

class FollowUpTable : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowUpTable, OffersFollowUpsInOrder) {
    // Compares whole lists, so a wrong order fails just like a wrong selection.
    EXPECT_EQ(folgen(lage(GetParam())), GetParam().expected) << GetParam().name;
}

constexpr int kAll = Doppelt | Kopie | Gutschrift;
using F = Folge;

// Read together, the rows say: the index and invoice copy jobs need existing addresses and either
// an own database or own addresses. The bank job needs one of the latter two but no existing
// addresses. Credit notes are offered in every row that sets their bit.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowUpTable,
    ::testing::Values(
        FollowCase{"nothing changed", Keiner, true, true, true, {}},
        FollowCase{"own database, all",
                   kAll | BankAn,
                   true,
                   false,
                   true,
                   {F::DoppeltIndex, F::Rechnungskopie, F::Gutschriften, F::BankInListe}},
        FollowCase{"own addresses, bank off",
                   kAll | BankAus,
                   false,
                   true,
                   true,
                   {F::DoppeltIndex, F::Rechnungskopie, F::Gutschriften, F::BankInAdresse}},
        FollowCase{"shared addresses: only credit notes",
                   kAll | BankAn,
                   false,
                   false,
                   true,
                   {F::Gutschriften}},
        FollowCase{"no addresses: credit notes and bank",
                   kAll | BankAus,
                   true,
                   true,
                   false,
                   {F::Gutschriften, F::BankInAdresse}},
        FollowCase{"shared and no addresses", Doppelt | Kopie, false, false, false, {}},
        FollowCase{"only invoice copy", Kopie, false, true, true, {F::Rechnungskopie}},
        FollowCase{"bank on a shared client asks nothing", BankAn, false, false, true, {}}));

// A runner with its own registry whose jobs record what they were given.
class FollowUpRun : public ::testing::Test {
protected:
    FollowUpRun() : runner(registry, hooks) {
        vx::core::toolsGlobals().CurrentUserID = 7;
        vx::core::toolsGlobals().ReportDir = folder.path();
        hooks.employeeExists = [](int) { return true; };
        umgebung.runner = &runner;
        // Shows up again in the headline "3 Adressen prüfen" of the address check.
        umgebung.adressAnzahl = 3;
    }
    // The tools globals outlive the test, so they are reset to keep user 7 and the temporary
    // folder out of later tests in the same process.
    ~FollowUpRun() override {
        vx::core::toolsGlobals().CurrentUserID = 0;
        vx::core::toolsGlobals().ReportDir.clear();
    }
    // The job records its code, the headline at that moment and its variant, then hands back count
    // and ok. It captures the fixture, whose members must still exist when it runs.
    void addJob(int code, int count, bool ok = true) {
        registry.add(code, 11, [this, code, count, ok](vx::batch::JobContext& job) {
            ran.push_back(code);
            headlines.push_back(runner.headline());
            variants.push_back(job.state().JobVariante);
            job.state().Counter1 = count;
            job.state().JobOk = ok;
        });
    }

    vx::test::TempProgramFolder folder;
    vx::test::ScriptedDialogs dialogs;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    // Declared after registry and hooks because members are initialised in declaration order and
    // the runner takes both.
    vx::batch::BatchRunner runner;
    FolgeUmgebung umgebung;
    std::vector<int> ran;
    QStringList headlines;
    std::vector<int> variants;
};

TEST_F(FollowUpRun, YesRunsTheJobAndReportsItsCount) {
    addJob(30, 2);
    // Registered although its question is answered with No, so that its absence from ran shows the
    // refusal and not a missing job.
    addJob(31, 5);
    dialogs
        .expect(MessageKind::Confirmation, folgeAuftrag(Folge::DoppeltIndex).frage,
                DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("2 Adressen geändert!"))
        .expect(MessageKind::Confirmation, folgeAuftrag(Folge::Gutschriften).frage,
                DialogResult::No);
    fuehreFolgenAus({Folge::DoppeltIndex, Folge::Gutschriften}, umgebung);
    EXPECT_EQ(ran, std::vector<int>{30});
    EXPECT_EQ(headlines, QStringList{QStringLiteral("3 Adressen prüfen")});
}

TEST_F(FollowUpRun, FailedJobReportsNothing) {
    // The job sets a count of 4 but fails; no information message is scripted, so reporting that
    // count would fail the test.
    addJob(31, 4, false);
    dialogs.expect(MessageKind::Confirmation, folgeAuftrag(Folge::Gutschriften).frage,
                   DialogResult::Yes);
    fuehreFolgenAus({Folge::Gutschriften}, umgebung);
    EXPECT_EQ(ran, std::vector<int>{31});
}

TEST_F(FollowUpRun, UnregisteredJobIsNotAvailable) {
    // The question comes first even without a registered job; the user learns that it is not
    // available only after answering Yes.
    dialogs
        .expect(MessageKind::Confirmation, folgeAuftrag(Folge::BankInListe).frage,
                DialogResult::Yes)
        .expect(MessageKind::Information,
                nichtVerfuegbarText(QStringLiteral("Bankverbindungen übertragen")));
    fuehreFolgenAus({Folge::BankInListe}, umgebung);
    EXPECT_TRUE(ran.empty());
}

TEST_F(FollowUpRun, BankCopyBackOpensAndClosesTheAccountsAroundTheJob) {
    addJob(33, 1);
    std::vector<int> events;  // 1 open, 0 close, 33 job
    umgebung.bankverbindungen = [&](bool offen) { events.push_back(offen ? 1 : 0); };
    // Replaces the recording job with one that writes into events, the same list the accounts
    // callback uses, so the order of opening, job and closing can be compared.
    registry.remove(33);
    registry.add(33, 11, [&](vx::batch::JobContext& job) {
        events.push_back(33);
        // The job ends as failed, yet the accounts must be closed again afterwards.
        job.state().JobOk = false;
    });
    dialogs.expect(MessageKind::Confirmation, folgeAuftrag(Folge::BankInAdresse).frage,
                   DialogResult::Yes);
    fuehreFolgenAus({Folge::BankInAdresse}, umgebung);
    EXPECT_EQ(events, (std::vector<int>{1, 33, 0}));
}

// An empty variants list means that job 34 did not run at all.
struct CopyCase {
    RechnungskopieWahl wahl;
    std::vector<int> variants;  // of job 34
    bool reverted;
    bool reported;
};

class InvoiceCopyChoice : public FollowUpRun, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(InvoiceCopyChoice, ChoiceDecidesJobOrRevert) {
    const CopyCase& c = GetParam();
    addJob(34, 2);
    bool reverted = false;
    // The invoice copy is decided by this choice instead of a yes or no question, which is why no
    // confirmation is scripted.
    umgebung.rechnungskopieWaehlen = [&] { return c.wahl; };
    umgebung.rechnungskopieZuruecknehmen = [&] { reverted = true; };
    if (c.reported)
        dialogs.expect(MessageKind::Information, QStringLiteral("2 Adressen geändert!"));
    fuehreFolgenAus({Folge::Rechnungskopie}, umgebung);
    EXPECT_EQ(variants, c.variants);
    EXPECT_EQ(reverted, c.reverted);
}

// The first two choices run the job as variant 1 or 2 and report the count. Zuruecknehmen calls
// the revert callback without a job, and Keine does neither.
INSTANTIATE_TEST_SUITE_P(
    Choices, InvoiceCopyChoice,
    ::testing::Values(CopyCase{RechnungskopieWahl::HakenEntfernen, {1}, false, true},
                      CopyCase{RechnungskopieWahl::AuswahlUmkehren, {2}, false, true},
                      CopyCase{RechnungskopieWahl::Zuruecknehmen, {}, true, false},
                      CopyCase{RechnungskopieWahl::Keine, {}, false, false}));

TEST(FollowUpTexts, QuestionsAreTheProgramsOwn) {
    // Compared character by character, including the line breaks inside and at the end, so a
    // change of wording has to be made here too.
    EXPECT_EQ(folgeAuftrag(Folge::BankInAdresse).frage,
              QStringLiteral("Sie haben auf \"Eine Bankverbindungen pro Adresse\" umgeschaltet!\n"
                             "Soll die jeweils erste Bankverbndung aus der Liste in die Adresse "
                             "übertragen werden?\n"));
    // These are the codes under which the registry must hold the jobs, as addJob(34, 2) does for
    // the invoice copy.
    EXPECT_EQ(folgeAuftrag(Folge::BankInListe).aktion, 32);
    EXPECT_EQ(folgeAuftrag(Folge::Rechnungskopie).aktion, 34);
}

}  // namespace
