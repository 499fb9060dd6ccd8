#pragma once

#include "core/jobs/JobState.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vx::batch {

// "Schritt " n "/" steps ": " text: the headline of one step of a job.
QString StepCaption(int step, int steps, const QString& text);

// Column of the result list of a report job.
struct ListColumn {
    enum class Align { Left, Right, Center };
    QString caption;
    int width = 100;
    Align align = Align::Left;
};

// What a job sees of the runner: progress, log, abort polling and the shared fields. It has no
// widgets, so that long jobs of the data layer run in tests without the window.
class JobContext {
public:
    virtual ~JobContext() = default;

    virtual JobState& state() = 0;
    // Abort polling: false once the user aborted or the job failed.
    bool jobOk() { return state().JobOk; }

    // The code of the running job; 0 when idle.
    virtual qint16 GetAktion() const = 0;

    virtual void SetHeadline(const QString& text) = 0;
    void SetStepHeadline(int step, int steps, const QString& text) {
        SetHeadline(StepCaption(step, steps, text));
    }

    virtual void SetMaximum(int maximum) = 0;
    virtual int Maximum() const = 0;
    // Sets the bar and refreshes the display (which keeps the window responsive).
    virtual void SetPosition(int position) = 0;
    virtual int Position() const = 0;
    // One step forward (wraps to 0 at the maximum when cycling), then the refresh.
    virtual void Step() = 0;

    // A counted log line.
    virtual void AddLine(const QString& text) = 0;
    // A line of 40 '-', not counted.
    virtual void AddSeparator() = 0;
    // The closing line: with the count ", n Fehler"; after an abort ", Funktion abgebrochen".
    virtual void AddSummaryLine(const QString& text, bool withCount) = 0;

    // Marks the job as failed and reports through the error log ("Progress-" + code).
    virtual void ReportJobError(const QString& title, const QString& message) = 0;
    // Empty while the job is fine, else the line that callers append to their message.
    virtual QString AbortText() const = 0;

    // The result list of a report job.
    virtual void ShowListView() = 0;
    virtual void SetListColumns(const QList<ListColumn>& columns) = 0;
    virtual void AddListRow(const QStringList& cells) = 0;
};

}  // namespace vx::batch
