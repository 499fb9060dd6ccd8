#pragma once

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobClock.h"
#include "core/jobs/JobContext.h"
#include "core/jobs/ProgressEstimate.h"
#include "core/jobs/RunnerHooks.h"
#include "platform/ui/DialogService.h"

#include <functional>
#include <memory>

namespace vx::batch {

class RunnerDisplay;

// The batch-job runner without its window: the fields, the display maths, the log and the
// dispatcher frame. A caller sets the code, the headline and the job's parameters, then runs it:
//
//     BatchRunner& r = runner();
//     r.SetAktion(14);
//     r.state().ParamID = target;
//     r.SetHeadline(...);
//     r.Execute();
//     if (r.state().JobOk) ...
//
// The window installs itself as display and modal host; without it Execute() runs the job at
// once and closes as soon as it ends.
class BatchRunner final : public JobContext {
public:
    using ModalHost = std::function<ui::DialogResult(BatchRunner&)>;

    explicit BatchRunner(ActionRegistry& registry = ActionRegistry::instance(),
                         RunnerHooks& hooks = runnerHooks());
    ~BatchRunner() override;
    BatchRunner(const BatchRunner&) = delete;
    BatchRunner& operator=(const BatchRunner&) = delete;

    void setClock(std::unique_ptr<JobClock> clock);
    // Not owned; nullptr detaches.
    void setDisplay(RunnerDisplay* display);
    void setModalHost(ModalHost host);

    // --- callers
    // Sets the pending job. Refused (false) while a job is pending or running.
    bool SetAktion(qint16 code);
    // Shows the runner modally (or runs the job at once without a window) and returns the
    // modal result: OK after a log the user acknowledged, Cancel when it closed by itself.
    ui::DialogResult Execute();
    bool isBusy() const { return startPending_ || running_; }
    bool isRegistered(int code) const { return registry_.isRegistered(code); }

    // --- JobContext
    JobState& state() override { return state_; }
    const JobState& state() const { return state_; }
    qint16 GetAktion() const override { return progressAktion_; }
    void SetHeadline(const QString& text) override;
    void SetMaximum(int maximum) override;
    int Maximum() const override { return maximum_; }
    void SetPosition(int position) override;
    int Position() const override { return position_; }
    void Step() override;
    void AddLine(const QString& text) override;
    void AddSeparator() override;
    void AddSummaryLine(const QString& text, bool withCount) override;
    void ReportJobError(const QString& title, const QString& message) override;
    QString AbortText() const override;
    void ShowListView() override;
    void SetListColumns(const QList<ListColumn>& columns) override;
    void AddListRow(const QStringList& cells) override;

    // Refreshes the labels and processes pending window events.
    void UpdateDisplay();

    // --- the window's events
    // The window became active: starts the pending job once.
    void Activate();
    // The abort button (and Esc).
    void Abort();
    // The OK button after a shown log.
    void Acknowledge();
    // The close timer fired.
    void TimerFired();
    // Whether the window may close now. A close asked for while a job still runs is kept and
    // carried out when the job has ended.
    bool CloseQuery();
    // The window closed: back to idle.
    void Closed();
    // The save button: asks for a file and writes the log to it.
    void SaveLog();

    // --- what the window shows
    QString headline() const { return headline_; }
    const QStringList& logLines() const { return lines_; }
    bool logShown() const { return logShown_; }
    bool saveShown() const { return saveShown_; }
    bool okShown() const { return okShown_; }
    bool abortEnabled() const { return abortEnabled_; }
    bool closeTimerActive() const { return closeTimer_; }
    bool isRunning() const { return running_; }
    bool StartPending() const { return startPending_; }
    bool CloseAllowed() const { return closeAllowed_; }
    bool LineAdded() const { return lineAdded_; }
    bool SummaryDone() const { return summaryDone_; }
    qint32 LineCount() const { return lineCount_; }
    qint32 SavedHelpCode() const { return savedHelpCode_; }
    qint64 LastSeconds() const { return estimate_.lastSeconds(); }
    QString labelDauer() const { return dauer_; }
    QString labelProzent() const { return prozent_; }
    QString labelRest() const { return rest_; }
    bool listViewShown() const { return listViewShown_; }
    const QList<ListColumn>& listColumns() const { return listColumns_; }
    const QList<QStringList>& listRows() const { return listRows_; }
    ui::DialogResult lastResult() const { return lastResult_; }

private:
    void RunAktion();
    void runJob(qint16 code);
    void finishJob();
    void ResetJob();
    void ApplyLogVisibility();
    void requestClose(ui::DialogResult result);
    void applyLabels(const ProgressLabels& labels);
    void showProgress();

    ActionRegistry& registry_;
    RunnerHooks& hooks_;
    std::unique_ptr<JobClock> clock_;
    RunnerDisplay* display_ = nullptr;
    ModalHost modalHost_;
    JobState state_;
    ProgressEstimate estimate_;

    qint16 progressAktion_ = 0;
    bool startPending_ = false;
    bool running_ = false;
    bool closeAllowed_ = false;
    bool closeWanted_ = false;
    bool lineAdded_ = false;
    bool summaryDone_ = false;
    qint32 lineCount_ = 0;
    qint32 savedHelpCode_ = -1;
    int maximum_ = 100;
    int position_ = 0;

    QString headline_;
    QString dauer_, prozent_, rest_;
    QStringList lines_;
    bool logShown_ = false;
    bool saveShown_ = false;
    bool okShown_ = false;
    bool abortEnabled_ = true;
    bool closeTimer_ = false;
    bool listViewShown_ = false;
    QList<ListColumn> listColumns_;
    QList<QStringList> listRows_;
    ui::DialogResult lastResult_ = ui::DialogResult::None;
};

// The program's one runner.
BatchRunner& runner();

}  // namespace vx::batch
