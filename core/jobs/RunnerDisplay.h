#pragma once

#include "core/jobs/JobContext.h"
#include "core/jobs/ProgressEstimate.h"
#include "platform/ui/DialogService.h"

namespace vx::batch {

// What the runner tells the window that shows it. Every call is optional; without a window the
// runner works alone (tests, and callers before the window exists).
class RunnerDisplay {
public:
    virtual ~RunnerDisplay() = default;

    virtual void headlineChanged(const QString&) {}
    virtual void captionChanged(const QString&) {}
    virtual void progressChanged(int /*position*/, int /*maximum*/) {}
    virtual void labelsChanged(const ProgressLabels&) {}
    virtual void clearLabels() {}
    // The log list shown (the tall layout, emptied) or hidden (the short layout).
    virtual void logLayoutChanged(bool /*withLog*/) {}
    virtual void lineAppended(const QString&) {}
    virtual void saveButtonChanged(bool /*shown*/) {}
    // Running: the abort button (enabled or not); finished with a log: OK instead.
    virtual void buttonsChanged(bool /*okShown*/, bool /*abortEnabled*/) {}
    virtual void listViewChanged() {}
    virtual void closeTimerChanged(bool /*running*/) {}
    // The runner wants the window closed with this result.
    virtual void closeRequested(ui::DialogResult) {}
    virtual void busyChanged(bool /*busy*/) {}
    // Processes pending window events while a job runs.
    virtual void pump() {}
};

}  // namespace vx::batch
