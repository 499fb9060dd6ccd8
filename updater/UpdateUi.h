#pragma once

#include <QString>

namespace vx::updater {

// What the step driver shows while it runs; the main window is one, a scripted one drives the
// tests. Boxes go through the dialog service.
class UpdateUi {
public:
    virtual ~UpdateUi() = default;
    // The run has begun: the questions before it are answered and the log is open.
    virtual void runStarted() {}
    // The run is over, before the notices kept for its end are shown.
    virtual void runEnded(bool ok) { (void)ok; }
    virtual void showHeadline(const QString& text) = 0;
    virtual void setProgress(int position, int maximum) = 0;
    // The database now carries this version.
    virtual void showVersion(int version) = 0;
    // Lets the window handle what is pending and answers whether the user asked to cancel
    // since the last poll (the request is used up by the answer).
    virtual bool cancelRequested() = 0;
};

}  // namespace vx::updater
