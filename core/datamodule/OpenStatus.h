#pragma once

#include <QString>

namespace vx::core {

// Where the opening of tables shows what it does: the main window's status panel and progress
// bar, or the opening dialog of the terminal modes. Widget-free, so that the data module opens
// tables with or without a window.
class OpenStatus {
public:
    virtual ~OpenStatus() = default;
    virtual void setStatusText(const QString& text) = 0;
    // Position 0 of `maximum` steps, bar shown, working controls disabled.
    virtual void startProgress(int maximum) = 0;
    virtual int progressPosition() const = 0;
    virtual int progressMaximum() const = 0;
    virtual void stepProgress() = 0;
    // Bar hidden; with `ok` the working controls are enabled again and the status emptied.
    virtual void finishProgress(bool ok) = 0;
    // Lets the window repaint between two tables.
    virtual void processEvents() {}
};

}  // namespace vx::core
