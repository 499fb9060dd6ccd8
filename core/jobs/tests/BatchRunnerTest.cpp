/*
 * Drives whole jobs through the runner, from the choice of a code to the idle state after the
 * close, and checks log, progress, dialogs and results. A test registers handlers, queues the
 * dialogs it expects and starts a code; the handler works through its JobContext while the test
 * reads the same state from the runner. Where the time between the job's end and the close
 * matters, a modal host plays the window: it activates the runner, looks at it, acknowledges or
 * fires the timer, and returns the last result. Dialogs must be queued before the call that shows
 * them.
 */
#include "core/jobs/RunnerDisplay.h"
#include "core/jobs/tests/RunnerFixture.h"

#include <stdexcept>

using namespace vx::batch;
using vx::batch::test::RunnerFixture;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The rule between a job's own lines and the closing line. A finished log is therefore two lines
// longer than what the job wrote.
const QString kDashes(40, QLatin1Char('-'));
const QString kAbortQuestion = QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?");

QString invalidAction(int code) {
    return QStringLiteral("Ungültige Aktion %1!\nWenden Sie sich an Ihren Software-Lieferanten.")
        .arg(code);
}

// Stands in for the user: calls `onPump` at every refresh of the display.
class PumpingDisplay final : public RunnerDisplay {
public:
    std::function<void()> onPump;
    // Runs inside the job's own call into the runner, so whatever onPump does has taken effect
    // when that call returns to the job.
    void pump() override {
        if (onPump)
            onPump();
    }
};

}  // namespace

TEST(StepCaption, NumberOfStepsAndText) {
    EXPECT_EQ(StepCaption(2, 4, QStringLiteral("Zusatzadressen")),
              QStringLiteral("Schritt 2/4: Zusatzadressen"));
    EXPECT_EQ(StepCaption(18, 23, QStringLiteral("Datei-Ablage")),
              QStringLiteral("Schritt 18/23: Datei-Ablage"));
}

TEST_F(RunnerFixture, ARegisteredJobRunsWithProgressAndLogLines) {
    QStringList headlines;
    addJob(2, [&](JobContext& job) {
        job.SetMaximum(4);
        for (int i = 1; i <= 4 && job.jobOk(); ++i) {
            job.SetStepHeadline(i, 4, QStringLiteral("Artikel"));
            // Collected while the job runs, because the headline is empty again once the runner is
            // idle.
            headlines << runner.headline();
            job.Step();
            job.state().Counter1 = i;
        }
        EXPECT_EQ(runner.GetAktion(), 2);
        EXPECT_EQ(runner.labelProzent(), QStringLiteral("100 %"));
        job.AddLine(QStringLiteral("4 Artikel geändert"));
    });
    // A value set beforehand shows at the end that the runner puts the caller's help code back.
    vx::ui::exchangeHelpCode(123);
    EXPECT_EQ(run(2), DialogResult::Ok);
    EXPECT_EQ(headlines.last(), QStringLiteral("Schritt 4/4: Artikel"));
    EXPECT_TRUE(runner.state().JobOk);
    EXPECT_EQ(runner.state().Counter1, 4);
    // The job wrote one line; the dashes and "Fertig" come from the runner, as the job added no
    // summary of its own.
    EXPECT_EQ(runner.logLines(), (QStringList{QStringLiteral("4 Artikel geändert"), kDashes,
                                              QStringLiteral("Fertig")}));
    // Back to idle: code 0, headline empty, the help code of before.
    EXPECT_EQ(runner.GetAktion(), 0);
    EXPECT_TRUE(runner.headline().isEmpty());
    EXPECT_EQ(vx::ui::currentHelpCode(), 123);
    EXPECT_FALSE(runner.isBusy());
}

TEST_F(RunnerFixture, TheFinishedLogFillsTheBarAndSetsTheHelpCode) {
    int helpWhileShown = 0;
    addJob(3, [](JobContext& job) {
        // With a maximum of 0 the finished bar cannot be shown as 0 of 0; the checks below expect
        // 1 of 1 and 100 %.
        job.SetMaximum(0);
        job.AddLine(QStringLiteral("eine Zeile"));
    });
    runner.setModalHost([&](BatchRunner& r) {
        // The job runs to its end within this call. What follows sees the finished window, until
        // Acknowledge closes it.
        r.Activate();
        helpWhileShown = vx::ui::currentHelpCode();
        EXPECT_TRUE(r.okShown());
        EXPECT_EQ(r.Maximum(), 1);
        EXPECT_EQ(r.Position(), 1);
        EXPECT_EQ(r.labelProzent(), QStringLiteral("100 %"));
        EXPECT_FALSE(r.CloseQuery()) << "a shown log closes with OK only";
        r.Acknowledge();
        return r.lastResult();
    });
    EXPECT_EQ(run(3), DialogResult::Ok);
    EXPECT_EQ(helpWhileShown, 4003);
}

TEST_F(RunnerFixture, AbortBetweenRecordsAsksAndStopsTheJob) {
    PumpingDisplay display;
    runner.setDisplay(&display);
    int processed = 0;
    addJob(3, [&](JobContext& job) {
        // Makes Abort ask first. Without it the abort takes effect at once and no dialog appears.
        job.state().ConfirmAbort = true;
        job.SetMaximum(100);
        while (job.jobOk() && processed < 100) {
            job.Step();
            // The abort arrives inside Step, so the loop condition was checked too early to see
            // it. Without this second check the record would still be counted, giving 5 instead of
            // 4.
            if (!job.jobOk())
                break;
            ++processed;
        }
        job.AddLine(QStringLiteral("%1 gebucht").arg(processed));
        job.AddSummaryLine(QStringLiteral("Fertig"), false);
    });
    int pumps = 0;
    display.onPump = [&] {
        ++pumps;
        // The pump runs once per Step here: the third record's question is answered No and the
        // work goes on, the fifth's is answered Yes and ends it.
        if (pumps == 3 || pumps == 5)
            runner.Abort();
    };
    dialogs.expect(MessageKind::Confirmation, kAbortQuestion, DialogResult::No)
        .expect(MessageKind::Confirmation, kAbortQuestion, DialogResult::Yes);
    run(3);
    EXPECT_EQ(processed, 4) << "the first answer No goes on, the second stops before record 5";
    EXPECT_FALSE(runner.state().JobOk);
    // The words kept here are the ones AbortText puts into its sentence.
    EXPECT_EQ(runner.state().AbortWho, QStringLiteral("vom Benutzer"));
    EXPECT_EQ(runner.logLines().last(), QStringLiteral("Fertig, Funktion abgebrochen"));
    EXPECT_EQ(runner.AbortText(), QStringLiteral("\nFunktion vom Benutzer abgebrochen!"));
    EXPECT_EQ(runner.Position(), 0) << "idle again";
}

TEST_F(RunnerFixture, AbortWithoutConfirmationAndTheBarStaysWhereItWas) {
    bool printStopped = false;
    // Stands in for the print engine's part: an abort has to reach a running print as well, even
    // if this job prints nothing.
    hooks.stopPrinting = [&] { printStopped = true; };
    int barAtEnd = -1;
    addJob(3, [&](JobContext& job) {
        job.SetMaximum(10);
        for (int i = 1; i <= 10 && job.jobOk(); ++i) {
            job.Step();
            // The sixth Step is done when the abort comes, and the loop condition then ends the
            // job. The bar must stay at 6 of 10 and not be filled as after a complete run.
            if (i == 6)
                runner.Abort();
        }
        job.AddLine(QStringLiteral("x"));
    });
    runner.setModalHost([&](BatchRunner& r) {
        r.Activate();
        // Read before Acknowledge, since the idle runner is back at position 0.
        barAtEnd = r.Position();
        r.Acknowledge();
        return r.lastResult();
    });
    run(3);
    EXPECT_TRUE(printStopped);
    EXPECT_EQ(barAtEnd, 6);
    EXPECT_EQ(runner.logLines().last(), QStringLiteral("Fertig, Funktion abgebrochen"));
}

TEST_F(RunnerFixture, AThrowingJobEndsWithTheReportAndJobOkFalse) {
    // The exception must not leave the runner. It becomes an error dialog and an entry in the
    // error log, the line written before it stays, and the closing line names the abort. The
    // result is still Ok because the log keeps the window open until it is acknowledged.
    addJob(3, [](JobContext& job) {
        job.AddLine(QStringLiteral("Artikel 1"));
        throw std::runtime_error("Datenbank nicht erreichbar");
    });
    dialogs.expect(MessageKind::Error, QStringLiteral("Datenbank nicht erreichbar"));
    EXPECT_EQ(run(3), DialogResult::Ok);
    EXPECT_FALSE(runner.state().JobOk);
    EXPECT_EQ(runner.logLines(), (QStringList{QStringLiteral("Artikel 1"), kDashes,
                                              QStringLiteral("Fertig, Funktion abgebrochen")}));
    EXPECT_TRUE(errorLog().contains(
        QStringLiteral("DlgProgress (Aktion 3):(7) Datenbank nicht erreichbar")))
        << qPrintable(errorLog());
}

TEST_F(RunnerFixture, ReportJobErrorNamesTheCodeAndClearsJobOk) {
    addJob(21, [](JobContext& job) {
        // Returns to the job instead of throwing, so the job itself has to look at jobOk
        // afterwards and stop.
        job.ReportJobError(QStringLiteral("Bankdatei"), QStringLiteral("Kein Zugriff"));
        EXPECT_FALSE(job.jobOk());
    });
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff"));
    run(21);
    EXPECT_FALSE(runner.state().JobOk);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Progress-21 (Bankdatei):")));
    // Nobody pressed abort, so the text says "unvollendet" where a user's abort says "vom
    // Benutzer".
    EXPECT_EQ(runner.AbortText(), QStringLiteral("\nFunktion unvollendet abgebrochen!"));
}

TEST_F(RunnerFixture, CodesWithoutAJobShowTheMessageAndNeverReportSuccess) {
    // 12 and 44 are job codes nobody registered here.
    for (int code : {0, 13, 109, 166, -1, 12, 44}) {
        SCOPED_TRACE(code);
        // Codes without a job, codes outside the range and job codes lacking a handler all end in
        // the same message.
        dialogs.expect(MessageKind::Error, invalidAction(code));
        EXPECT_EQ(run(code), DialogResult::Cancel) << "closes by itself";
        EXPECT_FALSE(runner.state().JobOk);
        // Checked per code, so that a dialog that did not appear is reported under the code it
        // belongs to.
        dialogs.verifyAllUsed();
    }
}

TEST_F(RunnerFixture, CodesThatEndAtOnceStaySuccessful) {
    for (int code : {45, 57, 58, 116}) {
        SCOPED_TRACE(code);
        // The result is Cancel here as well as for an invalid code, because no log holds the
        // window open. A caller has to read JobOk to tell the two apart.
        EXPECT_EQ(run(code), DialogResult::Cancel);
        EXPECT_TRUE(runner.state().JobOk);
    }
}

TEST_F(RunnerFixture, AJobWithoutLogLinesClosesByTheTimer) {
    addJob(3, [](JobContext& job) { job.Step(); });
    bool timerStarted = false;
    bool abortAfterEnd = true;
    runner.setModalHost([&](BatchRunner& r) {
        r.Activate();
        timerStarted = r.closeTimerActive();
        EXPECT_TRUE(r.CloseAllowed());
        // The last moments before the close: the abort button does nothing any more.
        r.Abort();
        // The job has succeeded by now. A late abort must not turn that into a failure, so JobOk
        // has to be still true.
        abortAfterEnd = r.state().JobOk;
        // Plays the timer the window would run. The close it causes gives Cancel, not Ok, although
        // the job succeeded.
        r.TimerFired();
        return r.lastResult();
    });
    EXPECT_EQ(run(3), DialogResult::Cancel);
    EXPECT_TRUE(timerStarted);
    EXPECT_TRUE(abortAfterEnd);
    EXPECT_TRUE(runner.state().JobOk);
    EXPECT_FALSE(runner.closeTimerActive());
}

TEST_F(RunnerFixture, TheEmployeeCheckRefusesADeletedEmployeeButNotTheConversions) {
    int ran = 0;
    addJob(3, [&](JobContext&) { ++ran; });
    // The different amounts tell the jobs apart: 1 would come from action 3, 10 from action 134.
    addJob(134, [&](JobContext&) { ran += 10; });
    // With an empty table employee 7 no longer exists. Action 3 must be refused before its handler
    // is called, while 134 skips the check.
    existingEmployees.clear();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Benutzer Nr. 7 für Aktion 3 nicht gefunden"));
    EXPECT_EQ(run(3), DialogResult::Cancel);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(runner.state().JobOk);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("DlgProgress (Aktion 3):")));

    run(134);
    EXPECT_EQ(ran, 10);
    EXPECT_TRUE(runner.state().JobOk);

    // Without the employee lookup no employee can be confirmed.
    hooks.employeeExists = nullptr;
    // The employee is back in the table, so this refusal can come from the missing lookup alone.
    existingEmployees.insert(7);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Benutzer Nr. 7 für Aktion 3 nicht gefunden"));
    run(3);
    // Still 10: action 3 was refused both times and never added its 1.
    EXPECT_EQ(ran, 10);
}

TEST_F(RunnerFixture, CountedSummaryLine) {
    struct Case {
        int lines;
        bool withCount;
        bool ok;
        const char* expected;
    };
    const Case cases[] = {
        {3, true, true, "Fertig, 3 Fehler"},
        {1234, true, true, "Fertig, 1.234 Fehler"},
        {2, false, false, "Fertig, Funktion abgebrochen"},
        {2, true, false, "Fertig, 2 Fehler, Funktion abgebrochen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The registry refuses a second handler for a code, so the one of the previous case has to
        // go first.
        registry.remove(3);
        addJob(3, [&](JobContext& job) {
            for (int i = 0; i < c.lines; ++i)
                job.AddLine(QStringLiteral("Fehler %1").arg(i));
            // Must be set before the summary line, which takes its "Funktion abgebrochen" from it.
            job.state().JobOk = c.ok;
            job.AddSummaryLine(QStringLiteral("Fertig"), c.withCount);
        });
        run(3);
        // The job's lines, the dashes and one closing line. A job that writes its own summary gets
        // no second one from the runner. An ASSERT, because the next check reads by index.
        ASSERT_EQ(runner.logLines().size(), c.lines + 2);
        EXPECT_EQ(runner.logLines().at(c.lines), kDashes);
        EXPECT_EQ(runner.logLines().last(), QString::fromUtf8(c.expected));
    }
}

TEST_F(RunnerFixture, TheSecondJobStartsFromIdleValues) {
    // Changes values a following job could inherit by mistake. The second job compares them with
    // the idle values before it does anything else.
    addJob(3, [](JobContext& job) {
        job.SetMaximum(7);
        job.state().PresetMax = 500;
        job.state().JobVariante = 2;
        job.state().PrinterSlot = 3;
        job.state().MeldeFehlende = false;
        job.state().Counter2 = 9;
        job.AddLine(QStringLiteral("erster Job"));
    });
    addJob(5, [](JobContext& job) {
        EXPECT_EQ(job.Maximum(), 100) << "no maximum inherited";
        EXPECT_EQ(job.Position(), 0);
        EXPECT_EQ(job.state().PresetMax, -1);
        EXPECT_EQ(job.state().JobVariante, -1);
        EXPECT_EQ(job.state().PrinterSlot, -1);
        EXPECT_TRUE(job.state().MeldeFehlende);
        EXPECT_EQ(job.state().Counter2, 0);
        EXPECT_EQ(job.state().ParamID, 42) << "the caller's parameter";
        job.AddLine(QStringLiteral("zweiter Job"));
    });
    run(3);
    EXPECT_EQ(runner.state().Counter2, 9) << "results survive the close";
    EXPECT_TRUE(runner.SetAktion(5));
    // Parameters go in between SetAktion and Execute. This one must reach the job, although
    // Counter2 falls from 9 to 0 on the way.
    runner.state().ParamID = 42;
    runner.Execute();
    EXPECT_EQ(runner.logLines(),
              (QStringList{QStringLiteral("zweiter Job"), kDashes, QStringLiteral("Fertig")}));
}

// Two jobs one after the other, both with their log showing: the window, kept between them,
// shows the second job's lines only.
TEST_F(RunnerFixture, TheSecondJobsLogShowsItsOwnLinesOnly) {
    // The log list as the window shows it.
    struct LogList final : RunnerDisplay {
        // Empties the list for either layout. The second job's list is clean only if the runner
        // reports the layout again before it appends that job's lines.
        void logLayoutChanged(bool) override { shown.clear(); }
        void lineAppended(const QString& line) override { shown << line; }
        QStringList shown;
    } window;
    runner.setDisplay(&window);
    addJob(3, [](JobContext& job) { job.AddLine(QStringLiteral("erster Job")); });
    addJob(5, [](JobContext& job) { job.AddLine(QStringLiteral("zweiter Job")); });
    for (int code : {3, 5}) {
        ASSERT_TRUE(runner.SetAktion(qint16(code)));
        // Shows the log from the start instead of waiting for the job's first line.
        runner.state().LogVisible = true;
        runner.Execute();
    }
    // The window is a local of this test and the runner lives longer, so it has to be detached
    // first.
    runner.setDisplay(nullptr);
    EXPECT_EQ(window.shown,
              (QStringList{QStringLiteral("zweiter Job"), kDashes, QStringLiteral("Fertig")}));
}

TEST_F(RunnerFixture, AnActivationAfterTheEndRunsNothing) {
    int ran = 0;
    addJob(3, [&](JobContext&) { ++ran; });
    runner.setModalHost([&](BatchRunner& r) {
        r.Activate();
        // A window may be activated more than once. By now the job has ended, and a further
        // activation must not start it again.
        r.Activate();  // a box shown over the window closed
        r.TimerFired();
        return r.lastResult();
    });
    run(3);
    EXPECT_EQ(ran, 1);
    // The first call leaves action 3 pending, so the second one, for action 4, is refused.
    EXPECT_FALSE(runner.SetAktion(3) && runner.SetAktion(4)) << "one pending job at a time";
}

TEST_F(RunnerFixture, ACloseAskedForDuringTheUnwindingHappensAtTheEnd) {
    bool closedEarly = false;
    addJob(3, [&](JobContext& job) {
        // Clears jobOk but does not unwind the job; the handler goes on to its last line.
        runner.Abort();
        // The window's close box after the abort: the job is still running.
        closedEarly = runner.CloseQuery();
        job.AddLine(QStringLiteral("aufräumen"));
    });
    run(3);
    EXPECT_FALSE(closedEarly);
    // The log line alone would have kept the window open for an Ok. Cancel shows that the refused
    // close was remembered and carried out when the job ended.
    EXPECT_EQ(runner.lastResult(), DialogResult::Cancel);
    EXPECT_EQ(runner.GetAktion(), 0);
}

TEST_F(RunnerFixture, TheRemainingTimeFollowsTheInjectedClock) {
    QStringList rests;
    addJob(3, [&](JobContext& job) {
        job.state().ShowRest = true;
        job.SetMaximum(100);
        // Moves the injected clock without waiting. The amounts add up: 5 s, 20 s, 20.4 s and
        // 3620.4 s since the start.
        advance(5'000);
        job.Step();  // 5 s: too early for an estimate
        rests << runner.labelRest();
        advance(15'000);
        // 20 s for 10 records is 2 s each; the 90 still to come take 180 s, shown as 3:00.
        job.SetPosition(10);  // 20 s for 10 of 100
        rests << runner.labelRest() << runner.labelDauer() << runner.labelProzent();
        advance(400);
        job.Step();  // the same second: unchanged
        rests << runner.labelRest();
        advance(3'600'000);
        // Half is done, so the remaining time equals the elapsed one: both read 1:00:20.
        job.SetPosition(50);  // 3620 s for 50 of 100
        rests << runner.labelRest() << runner.labelDauer();
    });
    run(3);
    EXPECT_EQ(rests,
              (QStringList{QStringLiteral("..."), QStringLiteral("3:00"), QStringLiteral("0:20"),
                           QStringLiteral("10 %"), QStringLiteral("3:00"),
                           QStringLiteral("1:00:20"), QStringLiteral("1:00:20")}));

    // The next job's estimate starts again: its first seconds show "...".
    QString firstRest;
    registry.remove(3);
    addJob(3, [&](JobContext& job) {
        job.state().ShowRest = true;
        // Half the records at no elapsed time. An estimate still counting from the first job's
        // start would show a time here.
        job.SetPosition(50);
        firstRest = runner.labelRest();
    });
    run(3);
    EXPECT_EQ(firstRest, QStringLiteral("..."));
}

// A name the user confirmed in the save dialog replaces the file there.
TEST_F(RunnerFixture, TheLogReplacesTheFileTheUserConfirmed) {
    addJob(3, [](JobContext& job) { job.AddLine(QStringLiteral("neu")); });
    const QString target = folder.filePath(QStringLiteral("Report.txt"));
    {
        // The inner block closes the file before the runner writes to it.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Longer than the new log on purpose: if the file were not cut off first, the rest of this
        // text would remain behind "Fertig".
        old.write("alter Report, der viel länger war als der neue\r\n");
    }
    runner.setModalHost([&](BatchRunner& r) {
        r.Activate();
        dialogs.expectFiles({target}).expect(MessageKind::Information,
                                             QStringLiteral("Report exportiert!"));
        r.SaveLog();
        r.Acknowledge();
        return r.lastResult();
    });
    run(3);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              "neu\r\n" + QString(40, QLatin1Char('-')).toUtf8() + "\r\nFertig\r\n");
    // The numbered name is for a file the user did not confirm. Here he chose the full name, so no
    // second file may appear.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Report-2.txt"))));
}

TEST_F(RunnerFixture, CyclingWrapsAtTheMaximum) {
    QList<int> positions;
    addJob(3, [&](JobContext& job) {
        job.state().Cycling = true;
        job.SetMaximum(3);
        // One step past the maximum of 3 starts again at 0, not at 1, so a round has four
        // positions.
        for (int i = 0; i < 5; ++i) {
            job.Step();
            positions << job.Position();
        }
        EXPECT_TRUE(runner.labelProzent().isEmpty());
    });
    run(3);
    EXPECT_EQ(positions, (QList<int>{1, 2, 3, 0, 1}));
}

TEST_F(RunnerFixture, TheLogIsSavedToAFileThatNeverReplacesAnother) {
    addJob(3, [](JobContext& job) {
        job.AddLine(QStringLiteral("Zeile mit Umlaut ä"));
        job.AddLine(QStringLiteral("zweite Zeile"));
    });
    const QString target = folder.filePath(QStringLiteral("Report.txt"));
    const QString second = folder.filePath(QStringLiteral("Report-2.txt"));
    runner.setModalHost([&](BatchRunner& r) {
        r.Activate();
        EXPECT_TRUE(r.saveShown());
        // The file does not exist yet, so the log goes there and the message needs no name.
        dialogs.expectFiles({target}).expect(MessageKind::Information,
                                             QStringLiteral("Report exportiert!"));
        r.SaveLog();
        // Chosen without an extension. Completed to Report.txt it would hit the file just written,
        // which the user was not asked about, so the log goes to Report-2.txt and the message
        // names that path.
        dialogs.expectFiles({folder.filePath(QStringLiteral("Report"))})
            .expect(MessageKind::Information, QStringLiteral("Report exportiert!\n") + second);
        r.SaveLog();
        dialogs.expectFiles({});  // cancelled: nothing written, nothing shown
        r.SaveLog();
        // The folder "fehlt" was never created, so opening the file fails. The user gets an error
        // and the window stays usable.
        dialogs.expectFiles({folder.filePath(QStringLiteral("fehlt/Report.txt"))})
            .expect(MessageKind::Error, QStringLiteral("Fehler beim Exportieren des Reportes!"));
        r.SaveLog();
        r.Acknowledge();
        return r.lastResult();
    });
    run(3);
    // Written as bytes to fix the encoding: the umlaut takes two bytes in UTF-8, nothing precedes
    // the first line, and every line, the last one too, ends with CR LF.
    const QByteArray expected = "Zeile mit Umlaut \xc3\xa4\r\nzweite Zeile\r\n" +
                                QString(40, QLatin1Char('-')).toUtf8() + "\r\nFertig\r\n";
    QFile first(target), again(second);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), expected);
    // The first file still has its content, so the second save went past it.
    EXPECT_EQ(again.readAll(), expected);
}

TEST_F(RunnerFixture, AReportJobKeepsTheWindowOpenWithItsList) {
    addJob(3, [](JobContext& job) {
        // No log line is written in this job. The list view by itself must keep the window open
        // and bring up the OK button.
        job.ShowListView();
        job.SetListColumns({{QStringLiteral("Konto"), 80, ListColumn::Align::Left},
                            {QStringLiteral("Betrag"), 100, ListColumn::Align::Right}});
        job.AddListRow({QStringLiteral("1200"), QStringLiteral("1.000,00")});
    });
    bool okShown = false;
    int rows = 0;
    runner.setModalHost([&](BatchRunner& r) {
        r.Activate();
        okShown = r.okShown();
        // Counted before Acknowledge, as the close empties the list and hides it.
        rows = int(r.listRows().size());
        r.Acknowledge();
        return r.lastResult();
    });
    EXPECT_EQ(run(3), DialogResult::Ok);
    EXPECT_TRUE(okShown);
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(runner.logLines().isEmpty()) << "no closing line without a log";
    EXPECT_FALSE(runner.listViewShown());
    EXPECT_TRUE(runner.listRows().isEmpty());
}
