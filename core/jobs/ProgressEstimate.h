#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace vx::batch {

// Whole seconds as "m:ss", from one hour on as "h:mm:ss" (hours not limited).
QString FormatSeconds(qint64 seconds);

// Remaining milliseconds when `position` of `maximum` records took `elapsedMs`; saturates
// instead of overflowing. `position` must be above 0.
qint64 remainingMs(qint64 elapsedMs, qint64 position, qint64 maximum);

// The three texts below the progress bar. A text without a value stays as it is shown.
struct ProgressLabels {
    std::optional<QString> dauer;
    std::optional<QString> prozent;
    std::optional<QString> rest;
};

// The display maths of the runner: the elapsed time, the percentage, and an estimate of the
// remaining time that changes at most once a second and never before 10 seconds.
class ProgressEstimate {
public:
    // Before each job.
    void reset() { lastSeconds_ = shownSeconds_ = -1; }
    qint64 lastSeconds() const { return lastSeconds_; }

    ProgressLabels update(qint64 elapsedMs, int position, int maximum, bool cycling, bool showRest);

private:
    qint64 lastSeconds_ = -1;
    qint64 shownSeconds_ = -1;  // of the elapsed time shown
    qint64 shownPercent_ = -1;
    QString percentText_;
};

}  // namespace vx::batch
