/*
 * Lets a test call a job without the normal runner start: state, headlines and progress go to a
 * real BatchRunner, log lines are collected, and list output is dropped. Counting the steps allows
 * a stop at an exact point.
 */
#pragma once

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/JobContext.h"

#include <QStringList>

namespace vx::test {

// A runner of a job called directly, which the user stops after `abbruchNach` steps (0: never);
// it keeps the job's log lines.
class AbbruchLauf : public batch::JobContext {
public:
    batch::JobState& state() override { return r.state(); }
    qint16 GetAktion() const override { return r.GetAktion(); }
    void SetHeadline(const QString& t) override { r.SetHeadline(t); }
    void SetMaximum(int m) override { r.SetMaximum(m); }
    int Maximum() const override { return r.Maximum(); }
    void SetPosition(int p) override { r.SetPosition(p); }
    int Position() const override { return r.Position(); }
    void Step() override {
        r.Step();
        // The count is raised before the comparison, so 1 stops at the first step and the default
        // 0 is not met. Only JobOk changes; the job has to notice it by itself.
        if (++schritte == abbruchNach)
            r.state().JobOk = false;
    }
    void AddLine(const QString& t) override { zeilen << t; }
    void AddSeparator() override {}
    void AddSummaryLine(const QString&, bool) override {}
    void ReportJobError(const QString& t, const QString& m) override { r.ReportJobError(t, m); }
    QString AbortText() const override { return r.AbortText(); }
    void ShowListView() override {}
    void SetListColumns(const QList<batch::ListColumn>&) override {}
    void AddListRow(const QStringList&) override {}

    batch::ActionRegistry registry;
    // Built from the registry, which therefore has to be declared first.
    batch::BatchRunner r{registry};
    int schritte = 0, abbruchNach = 0;
    QStringList zeilen;
};

}  // namespace vx::test
