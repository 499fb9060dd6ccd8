/*
 * Runs VertraegeAusfuehren on fixture records, with a counting job and callbacks that record what
 * the run hands them. A test posts its contracts, registers the job and queues the expected
 * closing message, and only then calls run(), because the job and the message are used during that
 * call. The job samples the module's switches while they are set; expectCleanedUp() checks
 * afterwards that they, the table view and the editor mode are restored.
 */
#include "documents/Vertragslauf.h"

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "documents/tests/BelegFixture.h"

#include <QFile>

namespace {

using vx::batch::ActionRegistry;
using vx::batch::BatchRunner;
using vx::batch::JobContext;
using vx::batch::RunnerHooks;
using vx::documents::VertraegeAusfuehren;
using vx::documents::VertragslaufUmgebung;
using vx::documents::VertragslaufWahl;
using vx::ui::MessageKind;

class VertragslaufTest : public vx::test::BelegFixture {
protected:
    VertragslaufTest() : runner(registry, hooks) {
        hooks.employeeExists = [](int) { return true; };
        u.runner = &runner;
        u.einstellungsDatei = program.path() + QStringLiteral("/User1.ini");
        // Only RE2 counts as an existing print definition, so a stored XX is treated as vanished.
        u.druckVorhanden = [](const QString& idA) { return idA == QStringLiteral("RE2"); };
        // Records what the dialog would have shown and returns the prepared answer; an empty
        // answer acts as a cancel.
        u.dialog = [this](const QString& headline, const VertragslaufWahl& start) {
            shownHeadline = headline;
            shownStart = start;
            return answer;
        };
        u.editorBelegModus = [this](int modus) { editorModus = modus; };
        u.listeGruppeAnwenden = [this] { ++listeAngewandt; };
        // By default the dialog is accepted with 30 June 2026 as the last due date.
        answer.emplace().Bis = QDate(2026, 6, 30);
    }

    // A monthly contract never run, due on `next` (none: it has no interval, so never due).
    void vertrag(int adresse, std::optional<QDate> next) {
        beleg({{"Typ", 2}, {"GruppeID", -4}, {"AdresseID", adresse}});
        // Without a date the interval stays unset, which leaves VertragNext null after posting.
        if (next) {
            f("VertragTurnus").setValue(1);
            f("VertragErsterMonat").setValue(next->month());
            f("VertragErsterJahr").setValue(next->year());
            // The day is stored counted from zero: 15 May 2026 is written as 14.
            f("VertragErstellung").setValue(next->day() - 1);
        }
        belege().post();
        // VertragNext is not set here but filled by the post, so this confirms that the record is
        // due or not due as the test assumes. A failing ASSERT leaves only this helper, not the
        // calling test.
        ASSERT_EQ(f("VertragNext").isNull(), !next);
    }
    // The contracts job: counts the contracts in the run's range, stops after `stopNach`.
    void registerJob(int stopNach = -1) {
        ASSERT_EQ(registry.add(115, 5,
                               [this, stopNach](JobContext& job) {
                                   ++jobRuns;
                                   // The switches are read inside the job because the run has
                                   // reset them by the time it returns.
                                   seenAktiv = module.zustand().VertragslaufAktiv;
                                   seenNachfuehren = module.zustand().BelegListeNachfuehren;
                                   seenBis = module.zustand().Vertragslauf.Bis;
                                   vx::db::Table& t = *dm->TAdresseBelege;
                                   // Walks the table as the run left it, so Counter1 ends up as
                                   // the number of records its range lets through.
                                   for (t.first(); !t.eof(); t.next()) {
                                       // Tested before counting: with stopNach 1 the first record
                                       // raises the counter to 1 and the second one stops the job.
                                       // The default of -1 never matches, as the counter only
                                       // rises from 0.
                                       if (job.state().Counter1 == stopNach) {
                                           job.state().JobOk = false;
                                           return;
                                       }
                                       ++job.state().Counter1;
                                   }
                               }),
                  ActionRegistry::Refusal::None);
    }
    void run(bool fuerAdresse = false) {
        VertraegeAusfuehren(*dm, module.zustand(), fuerAdresse, u);
    }
    // Switches, view and windows are back as they were before the run.
    void expectCleanedUp() {
        EXPECT_FALSE(module.zustand().VertragslaufAktiv);
        EXPECT_TRUE(module.zustand().BelegListeNachfuehren);
        EXPECT_FALSE(dm->TAdresseBelege->hasRange());
        EXPECT_EQ(dm->TAdresseBelege->indexName(), QStringLiteral("AdresseBelegeIdx"));
        // The mode starts at 0 in the fixture, so 1 shows that the run really called the callback.
        EXPECT_EQ(editorModus, 1);
        EXPECT_EQ(listeAngewandt, 1);
    }

    // The registry and the hooks must stay declared before the runner, since members are built in
    // declaration order and the runner's constructor takes both.
    ActionRegistry registry;
    RunnerHooks hooks;
    BatchRunner runner;
    VertragslaufUmgebung u;
    std::optional<VertragslaufWahl> answer;
    QString shownHeadline;
    VertragslaufWahl shownStart;
    int editorModus = 0, listeAngewandt = 0, jobRuns = 0;
    // Both start as the opposite of what a running job should see, so a job that never ran cannot
    // satisfy the checks.
    bool seenAktiv = false, seenNachfuehren = true;
    QDate seenBis;
};

// The date itself is included: 15 May and 30 June are counted, 1 July is one day too late, and the
// contract without an interval and the invoice have no due date. That leaves 2.
TEST_F(VertragslaufTest, OnlyContractsDueUpToTheDateAreHandedToTheJob) {
    vertrag(1000, QDate(2026, 5, 15));
    vertrag(1001, QDate(2026, 6, 30));
    vertrag(1002, QDate(2026, 7, 1));
    vertrag(1003, std::nullopt);
    beleg();  // an invoice due nowhere
    belege().post();
    registerJob();
    dialogs.expect(MessageKind::Information, "2 Belege erzeugt.");
    run();
    EXPECT_EQ(shownHeadline, QStringLiteral("Verträge ausführen"));
    EXPECT_EQ(jobRuns, 1);
    EXPECT_TRUE(seenAktiv);
    EXPECT_FALSE(seenNachfuehren);
    EXPECT_EQ(seenBis, QDate(2026, 6, 30));
    expectCleanedUp();
    dialogs.verifyAllUsed();
}

// The only contract is due one day after the chosen date. The cleanup is expected here too,
// although no job started.
TEST_F(VertragslaufTest, NothingDueStartsNoJob) {
    vertrag(1000, QDate(2026, 7, 1));
    registerJob();
    dialogs.expect(MessageKind::Information,
                   "Bis zum 30.06.2026 ist für keinen Vertrag ein neuer Beleg fällig!");
    run();
    EXPECT_EQ(jobRuns, 0);
    expectCleanedUp();
    dialogs.verifyAllUsed();
}

TEST_F(VertragslaufTest, ARunForOneAddressAlwaysRunsTheJob) {
    dm->TAdresseBelege->setIndexName(QStringLiteral("AdresseBelegeIdx"));
    // Address 4711 has no records, so the job runs over an empty range and reports 0.
    dm->TAdresseBelege->setRange({4711}, {4711});
    registerJob();
    dialogs.expect(MessageKind::Information, "0 Belege erzeugt.");
    run(true);
    EXPECT_EQ(shownHeadline, QStringLiteral("Verträge für Adresse ausführen"));
    EXPECT_EQ(jobRuns, 1);
    // The address's own view keeps its range.
    EXPECT_TRUE(dm->TAdresseBelege->hasRange());
    EXPECT_EQ(editorModus, 1);
    EXPECT_FALSE(module.zustand().VertragslaufAktiv);
    dialogs.verifyAllUsed();
}

TEST_F(VertragslaufTest, AStoppedRunReportsTheCountReachedAndStillCleansUp) {
    vertrag(1000, QDate(2026, 5, 1));
    vertrag(1001, QDate(2026, 5, 2));
    vertrag(1002, QDate(2026, 5, 3));
    registerJob(1);
    // The error message still carries the one record counted before the stop, out of three that
    // were due.
    dialogs.expect(MessageKind::Error, "1 Belege erzeugt.\rFunktion abgebrochen!");
    run();
    expectCleanedUp();
    dialogs.verifyAllUsed();
}

TEST_F(VertragslaufTest, NoDialogNoFreeRunnerOrACancelDoNothing) {
    registerJob();
    // An empty answer is a cancel: the dialog was shown, but neither the job nor the editor mode
    // is touched.
    answer.reset();
    run();
    EXPECT_FALSE(shownHeadline.isEmpty());
    EXPECT_EQ(jobRuns, 0);
    EXPECT_EQ(editorModus, 0);

    shownHeadline.clear();
    // A refusal here ends the run before the dialog, so the headline stays empty.
    u.darfOeffnen = [] { return false; };
    run();
    EXPECT_TRUE(shownHeadline.isEmpty());
    EXPECT_FALSE(QFile::exists(u.einstellungsDatei));
}

TEST_F(VertragslaufTest, TheChoicesAreKeptOnlyWhenAskedAndAVanishedPrintDefinitionIsDropped) {
    registerJob();
    struct Case {
        const char* name;
        QByteArray file;
        bool speichern;
        QString startDruck;
        bool startAltDruck;
        int startVerarbeitung;
        QByteArray after;  // empty: unchanged
    };
    // The file counts Verarbeitung from one and the dialog from zero: 3 in the file is shown as 2,
    // and an answer of 3 is written as 4. Without a file the dialog starts at -1.
    const QByteArray stored = "[Vertrage]\r\nDruck=RE2\r\nAltDruck=1\r\nVerarbeitung=3\r\n";
    const Case cases[] = {
        {"stored definition exists", stored, false, "RE2", true, 2, {}},
        {"definition vanished",
         "[Vertrage]\r\nDruck=XX\r\nAltDruck=1\r\nVerarbeitung=2\r\n",
         false,
         "",
         false,
         1,
         {}},
        {"no file", {}, false, "", false, -1, {}},
        {"kept", stored, true, "RE2", true, 2,
         "[Vertrage]\r\nDruck=LI1\r\nAltDruck=0\r\nVerarbeitung=4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file the previous one left behind.
        QFile::remove(u.einstellungsDatei);
        if (!c.file.isEmpty()) {
            QFile out(u.einstellungsDatei);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.file);
        }
        // A fresh answer each time, so AltDruck is back at its default, which the kept case
        // expects as 0.
        answer.emplace().Bis = QDate(2026, 6, 30);
        answer->Verarbeitung = 3;
        answer->Druck = QStringLiteral("LI1");
        answer->Speichern = c.speichern;
        // No contract exists, so every case ends with this message; the choices are stored even
        // though no job runs.
        dialogs.expect(MessageKind::Information,
                       "Bis zum 30.06.2026 ist für keinen Vertrag ein neuer Beleg fällig!");
        run();
        EXPECT_EQ(shownStart.Druck, c.startDruck);
        EXPECT_EQ(shownStart.AltDruck, c.startAltDruck);
        EXPECT_EQ(shownStart.Verarbeitung, c.startVerarbeitung);
        QFile in(u.einstellungsDatei);
        // A missing file reads as empty, which is also what the case without a file expects
        // afterwards.
        const QByteArray now = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        EXPECT_EQ(now, c.after.isEmpty() ? c.file : c.after);
    }
    dialogs.verifyAllUsed();
}

}  // namespace
