/*
 * Runs one job at a time and looks after its progress, log, list and closing. SetAktion notes the
 * code, Execute starts the run directly or through the modal host, and Activate, RunAktion, runJob
 * and finishJob follow one another. The run then ends by the close timer or by an acknowledgement,
 * and Closed resets everything for the next job. Failure and abort travel through state_.JobOk,
 * which a job has to poll itself. The display is optional and only mirrors state kept here.
 */
#include "core/jobs/BatchRunner.h"

#include "core/jobs/ActionCodes.h"
#include "core/jobs/LogFile.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/HelpCode.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <exception>

namespace vx::batch {

namespace {

constexpr int kHelpCodeBase = 4000;
const QString kDispatcher = QStringLiteral("DlgProgress");

QString actionContext(int code) {
    return QStringLiteral("Aktion ") + QString::number(code);
}

// Every failure of the runner goes to the error log through this one call.
void reportFailure(const QString& routine, const QString& context, const QString& message) {
    core::ReportError(routine, context, message, false);
}

}  // namespace

QString StepCaption(int step, int steps, const QString& text) {
    return QStringLiteral("Schritt ") + QString::number(step) + QLatin1Char('/') +
           QString::number(steps) + QStringLiteral(": ") + text;
}

BatchRunner::BatchRunner(ActionRegistry& registry, RunnerHooks& hooks)
    : registry_(registry), hooks_(hooks), clock_(std::make_unique<SteadyJobClock>()) {
    // ResetJob calls hooks_.printIdle when it is set, so that hook can already run during
    // construction.
    ResetJob();
    state_.JobOk = true;
    state_.JobYear = qint16(core::Clock::today().year());
}

BatchRunner::~BatchRunner() = default;

// A null clock brings back the default one, so clock_ is never null and the code that reads it
// needs no test.
void BatchRunner::setClock(std::unique_ptr<JobClock> clock) {
    clock_ = clock ? std::move(clock) : std::make_unique<SteadyJobClock>();
}

void BatchRunner::setDisplay(RunnerDisplay* display) {
    display_ = display;
}

void BatchRunner::setModalHost(ModalHost host) {
    modalHost_ = std::move(host);
}

bool BatchRunner::SetAktion(qint16 code) {
    if (isBusy())
        return false;
    progressAktion_ = code;
    startPending_ = true;
    return true;
}

ui::DialogResult BatchRunner::Execute() {
    // Also turns away a call made from inside a running job, which would otherwise start a nested
    // run.
    if (!startPending_ || running_)
        return ui::DialogResult::None;
    lastResult_ = ui::DialogResult::None;
    if (modalHost_)
        return modalHost_(*this);
    // Without a window nobody reads the log on screen: the run closes as soon as it ends.
    Activate();
    // finishJob leaves either the timer or the OK button waiting, and this branch answers it in
    // place of the user. Neither is set if a pending close request has already closed the run.
    if (closeTimer_)
        TimerFired();
    else if (okShown_)
        Acknowledge();
    return lastResult_;
}

void BatchRunner::SetHeadline(const QString& text) {
    headline_ = text;
    if (display_)
        display_->headlineChanged(text);
}

void BatchRunner::showProgress() {
    if (display_)
        display_->progressChanged(position_, maximum_);
}

void BatchRunner::SetMaximum(int maximum) {
    // A negative maximum becomes 0, and the position is pulled down with it: with position 80, a
    // new maximum of 50 gives 50. This keeps 0 <= position_ <= maximum_.
    maximum_ = qMax(0, maximum);
    position_ = qMin(position_, maximum_);
    showProgress();
}

void BatchRunner::SetPosition(int position) {
    position_ = qBound(0, position, maximum_);
    showProgress();
    UpdateDisplay();
}

// At the maximum the position stays put unless the job cycles. With maximum 3 a cycling job shows
// 0, 1, 2, 3 and then 0 again.
void BatchRunner::Step() {
    if (position_ < maximum_)
        ++position_;
    else if (state_.Cycling)
        position_ = 0;
    showProgress();
    UpdateDisplay();
}

// An empty label means unchanged, so the previous text is kept.
void BatchRunner::applyLabels(const ProgressLabels& labels) {
    if (labels.dauer)
        dauer_ = *labels.dauer;
    if (labels.prozent)
        prozent_ = *labels.prozent;
    if (labels.rest)
        rest_ = *labels.rest;
    if (display_)
        display_->labelsChanged(labels);
}

void BatchRunner::UpdateDisplay() {
    applyLabels(estimate_.update(clock_->elapsedMs(), position_, maximum_, state_.Cycling,
                                 state_.ShowRest));
    if (display_)
        display_->pump();
}

// Takes over state_.LogVisible and begins an empty log. The display is told first, because lines_
// still shows at that point whether an earlier job left something in the window.
void BatchRunner::ApplyLogVisibility() {
    const bool changed = logShown_ != state_.LogVisible;
    logShown_ = state_.LogVisible;
    // The window is kept from job to job: what an earlier job logged goes from its list too.
    if (display_ && (changed || !lines_.isEmpty()))
        display_->logLayoutChanged(logShown_);
    // A hidden list keeps nothing worth showing either.
    lines_.clear();
    lineAdded_ = false;
    summaryDone_ = false;
}

void BatchRunner::AddLine(const QString& text) {
    // A first line switches a hidden log on. This has to happen before the append, since
    // ApplyLogVisibility empties lines_.
    if (!state_.LogVisible) {
        state_.LogVisible = true;
        ApplyLogVisibility();
    }
    lines_.append(text);
    lineAdded_ = true;
    ++lineCount_;
    if (!saveShown_) {
        saveShown_ = true;
        if (display_)
            display_->saveButtonChanged(true);
    }
    if (display_)
        display_->lineAppended(text);
}

void BatchRunner::AddSeparator() {
    AddLine(QString(40, QLatin1Char('-')));
    // Takes back the increment made by AddLine, so separators do not count towards the number in
    // the summary.
    --lineCount_;
}

void BatchRunner::AddSummaryLine(const QString& text, bool withCount) {
    if (!summaryDone_)
        AddSeparator();
    // Set after AddSeparator, not before: if the log was hidden, that call reaches
    // ApplyLogVisibility, which clears the flag. The flag also keeps finishJob from adding a
    // summary of its own.
    summaryDone_ = true;
    // The text is built before AddLine raises the count, so the line does not count itself. The
    // German locale groups digits: 1234 lines give ", 1.234 Fehler".
    QString line = text;
    if (withCount)
        line += QStringLiteral(", ") +
                QLocale(QLocale::German, QLocale::Germany).toString(lineCount_) +
                QStringLiteral(" Fehler");
    if (!state_.JobOk)
        line += QStringLiteral(", Funktion abgebrochen");
    AddLine(line);
}

void BatchRunner::ReportJobError(const QString& title, const QString& message) {
    // Only marks the job as failed and logs the reason; the job goes on until it looks at JobOk.
    state_.JobOk = false;
    reportFailure(QStringLiteral("Progress-") + QString::number(progressAktion_), title, message);
}

// Empty while the job is fine. After Abort it reads "Funktion vom Benutzer abgebrochen!", and the
// leading line break lets it be appended to another message.
QString BatchRunner::AbortText() const {
    if (state_.JobOk)
        return {};
    if (!state_.AbortWho.isEmpty())
        return QStringLiteral("\nFunktion ") + state_.AbortWho + QStringLiteral(" abgebrochen!");
    return QStringLiteral("\nFunktion unvollendet abgebrochen!");
}

void BatchRunner::ShowListView() {
    // Makes finishJob wait for an acknowledgement even if nothing was logged.
    listViewShown_ = true;
    if (display_)
        display_->listViewChanged();
}

void BatchRunner::SetListColumns(const QList<ListColumn>& columns) {
    listColumns_ = columns;
    // Existing rows were laid out for the previous columns, so they go.
    listRows_.clear();
    if (display_)
        display_->listViewChanged();
}

void BatchRunner::AddListRow(const QStringList& cells) {
    listRows_.append(cells);
    if (display_)
        display_->listViewChanged();
}

void BatchRunner::Activate() {
    if (!startPending_)
        return;
    // Blocks closing during the run; CloseQuery answers false until finishJob, Abort or
    // Acknowledge permits it.
    closeAllowed_ = false;
    closeWanted_ = false;
    ApplyLogVisibility();
    position_ = 0;
    state_.resetForStart();
    dauer_.clear();
    prozent_.clear();
    rest_.clear();
    // ApplyLogVisibility empties the lines but not their count, so the count is reset here.
    lineCount_ = 0;
    okShown_ = false;
    abortEnabled_ = true;
    if (display_) {
        display_->clearLabels();
        display_->buttonsChanged(false, true);
    }
    showProgress();
    RunAktion();
}

void BatchRunner::RunAktion() {
    if (!startPending_)
        return;
    // Cleared before the job starts, so a second Activate or RunAktion during the run returns at
    // once.
    startPending_ = false;
    running_ = true;
    clock_->restart();
    state_.ShowRest = false;
    estimate_.reset();
    closeTimer_ = false;
    if (display_) {
        display_->headlineChanged(headline_);
        display_->closeTimerChanged(false);
    }
    const qint16 code = progressAktion_;
    const int employee = core::toolsGlobals().CurrentUserID;
    // Without an employeeExists hook the employee counts as not found. Only the conversion codes,
    // such as 129, still run then.
    const bool employeeOk =
        skipsEmployeeCheck(code) || (hooks_.employeeExists && hooks_.employeeExists(employee));
    if (!employeeOk) {
        state_.JobOk = false;
        reportFailure(kDispatcher, actionContext(code),
                      QStringLiteral("Benutzer Nr. ") + QString::number(employee) +
                          QStringLiteral(" für Aktion ") + QString::number(code) +
                          QStringLiteral(" nicht gefunden"));
    } else {
        // An exception must not get past this point. finishJob would be skipped and running_ would
        // stay true, after which Execute would refuse every further run.
        try {
            runJob(code);
        } catch (const std::exception& e) {
            state_.JobOk = false;
            reportFailure(kDispatcher, actionContext(code), QString::fromUtf8(e.what()));
        } catch (...) {
            state_.JobOk = false;
            reportFailure(kDispatcher, actionContext(code), QStringLiteral("Unbekannter Fehler"));
        }
    }
    finishJob();
}

void BatchRunner::runJob(qint16 code) {
    if (display_)
        display_->captionChanged(QLatin1Char(' ') + QCoreApplication::applicationName());
    const ActionKind kind = actionKind(code);
    if (kind == ActionKind::EndsAtOnce) {
        // Code 116 starts no job, but it switches on the question that Abort asks before stopping.
        if (code == 116)
            state_.ConfirmAbort = true;
        return;
    }
    // A null job stands for two cases, a code without a job and a job code nobody registered; both
    // get the same message.
    const JobHandler* job = kind == ActionKind::Job ? registry_.find(code) : nullptr;
    if (!job) {
        // Nothing ran, so the caller must not take the run for a success.
        state_.JobOk = false;
        ui::showError(QStringLiteral("Ungültige Aktion ") + QString::number(code) +
                      QStringLiteral("!\nWenden Sie sich an Ihren Software-Lieferanten."));
        return;
    }
    (*job)(*this);
}

void BatchRunner::finishJob() {
    running_ = false;
    // A finished job cannot be aborted any more.
    abortEnabled_ = false;
    // With neither log lines nor a list there is nothing to read, so the run closes by timer.
    // Otherwise it waits for OK.
    if (!lineAdded_ && !listViewShown_) {
        closeAllowed_ = true;
        closeTimer_ = true;
        if (display_) {
            display_->buttonsChanged(false, false);
            display_->closeTimerChanged(true);
        }
    } else {
        if (lineAdded_ && !summaryDone_)
            AddSummaryLine(QStringLiteral("Fertig"), false);
        if (state_.JobOk) {
            // A successful job ends with a full bar. A maximum of 0 is raised to 1 so that the bar
            // reads 1 of 1; a failed job keeps the position where it stopped.
            if (maximum_ == 0)
                maximum_ = 1;
            position_ = maximum_;
            showProgress();
            applyLabels(estimate_.update(clock_->elapsedMs(), position_, maximum_, state_.Cycling,
                                         state_.ShowRest));
        }
        okShown_ = true;
        if (display_)
            display_->buttonsChanged(true, false);
        // Action 10, for instance, gets help code 4010. The code returned is kept and put back by
        // Closed.
        savedHelpCode_ = ui::exchangeHelpCode(kHelpCodeBase + progressAktion_);
    }
    // Carries out a close that CloseQuery had to postpone while an aborted job was still running.
    if (closeWanted_) {
        closeAllowed_ = true;
        requestClose(ui::DialogResult::Cancel);
    }
}

// Stops nothing by force, apart from calling the print hook: it clears JobOk and names the user as
// the cause for AbortText. Closing is permitted from here on, but CloseQuery holds it back until
// the job has returned.
void BatchRunner::Abort() {
    if (!running_ || !abortEnabled_)
        return;
    if (state_.ConfirmAbort &&
        !ui::askYesNo(QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?")))
        return;
    state_.JobOk = false;
    state_.AbortWho = QStringLiteral("vom Benutzer");
    if (hooks_.stopPrinting)
        hooks_.stopPrinting();
    closeAllowed_ = true;
}

void BatchRunner::Acknowledge() {
    if (!okShown_)
        return;
    // Permission is given here because finishJob does not grant it when there is something to
    // read.
    closeAllowed_ = true;
    requestClose(ui::DialogResult::Ok);
}

void BatchRunner::TimerFired() {
    if (!closeTimer_)
        return;
    // Cleared first, so a late second tick does nothing.
    closeTimer_ = false;
    if (display_)
        display_->closeTimerChanged(false);
    // Cancel is the usual result of a run that logged nothing, so callers must not take it for an
    // abort.
    requestClose(ui::DialogResult::Cancel);
}

bool BatchRunner::CloseQuery() {
    if (!closeAllowed_)
        return false;
    if (running_) {
        // The job is still unwinding after an abort; close once it has ended.
        closeWanted_ = true;
        return false;
    }
    return true;
}

void BatchRunner::requestClose(ui::DialogResult result) {
    lastResult_ = result;
    // With a window and a host the display is only asked to close. Without them the runner puts
    // the question to CloseQuery itself and finishes through Closed.
    if (display_ && modalHost_) {
        display_->closeRequested(result);
        return;
    }
    if (CloseQuery())
        Closed();
}

void BatchRunner::Closed() {
    // -1 means that no help code was replaced. This must come before ResetJob, which sets the
    // value back to -1.
    if (savedHelpCode_ >= 0)
        ui::exchangeHelpCode(savedHelpCode_);
    SetHeadline(QString());
    closeTimer_ = false;
    if (display_)
        display_->closeTimerChanged(false);
    if (listViewShown_ || !listColumns_.isEmpty() || !listRows_.isEmpty()) {
        listViewShown_ = false;
        listColumns_.clear();
        listRows_.clear();
        if (display_)
            display_->listViewChanged();
    }
    // lines_ and lastResult_ are left alone, so Execute can still return the result and the log
    // stays until the next Activate.
    ResetJob();
}

void BatchRunner::ResetJob() {
    savedHelpCode_ = -1;
    okShown_ = false;
    abortEnabled_ = true;
    saveShown_ = false;
    progressAktion_ = 0;
    state_.resetParameters();
    // A job that sets no maximum of its own starts from the usual 100, not the last job's.
    maximum_ = 100;
    position_ = 0;
    if (display_) {
        display_->buttonsChanged(false, true);
        display_->saveButtonChanged(false);
        display_->progressChanged(position_, maximum_);
    }
    if (hooks_.printIdle)
        hooks_.printIdle();
}

void BatchRunner::SaveLog() {
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Save;
    request.caption = QStringLiteral("Report exportieren ...");
    request.folder = os::programFolder();
    request.filter = QStringLiteral("Textdateien (*.txt)");
    request.profile = QStringLiteral("Report");
    const QStringList chosen = ui::dialogs().chooseFiles(request);
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return;
    QString path = chosen.front();
    // The save dialog asked before the name it gave was replaced; a name completed here was
    // not asked about and keeps an existing file.
    const bool confirmed = !QFileInfo(path).suffix().isEmpty();
    // "bericht" becomes "bericht.txt" and counts as not confirmed, while a name typed with a
    // suffix stays as it is and may replace the file.
    if (!confirmed)
        path += QStringLiteral(".txt");
    if (display_)
        display_->busyChanged(true);
    const QString written = writeLogFile(path, lines_, confirmed);
    if (display_)
        display_->busyChanged(false);
    // An empty result means the file was not written. If the name differs from the one asked for,
    // the message shows where the report really went.
    if (written.isEmpty())
        ui::showError(QStringLiteral("Fehler beim Exportieren des Reportes!"));
    else if (QFileInfo(written) == QFileInfo(path))
        ui::showInformation(QStringLiteral("Report exportiert!"));
    else
        ui::showInformation(QStringLiteral("Report exportiert!\n") + written);
}

BatchRunner& runner() {
    // Created at the first call and shared by all callers from then on.
    static BatchRunner instance;
    return instance;
}

}  // namespace vx::batch
