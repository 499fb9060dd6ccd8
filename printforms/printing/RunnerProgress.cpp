/*
 * Passes the progress calls of a print on to the batch runner's bar and headline.
 */
#include "printforms/printing/RunnerProgress.h"

#include "core/jobs/BatchRunner.h"

namespace vx::printforms {

bool RunnerProgress::visible() const {
    return runner_.isRunning();
}

void RunnerProgress::setRange(int count) {
    runner_.SetMaximum(count);
    runner_.SetPosition(0);
}

void RunnerProgress::step(const QString& text) {
    if (!text.isEmpty())
        runner_.SetHeadline(text);
    runner_.Step();
}

void RunnerProgress::showCaption(const QString& caption) {
    // One headline is kept, so each showCaption() needs its restoreCaption() before the next one.
    savedCaption_ = runner_.headline();
    runner_.SetHeadline(caption);
}

void RunnerProgress::restoreCaption() {
    runner_.SetHeadline(savedCaption_);
}

}  // namespace vx::printforms
