#pragma once

#include "printforms/language/Ports.h"

namespace vx::batch {
class BatchRunner;
}

namespace vx::printforms {

// The batch-job runner as the progress window of a print: while it runs a job, a list's records
// step its bar and the layers' texts and captions show in its headline.
class RunnerProgress final : public ListProgress {
public:
    explicit RunnerProgress(batch::BatchRunner& runner) : runner_(runner) {}

    bool visible() const override;
    void setRange(int count) override;
    void step(const QString& text) override;
    void showCaption(const QString& caption) override;
    void restoreCaption() override;

private:
    batch::BatchRunner& runner_;
    QString savedCaption_;
};

}  // namespace vx::printforms
