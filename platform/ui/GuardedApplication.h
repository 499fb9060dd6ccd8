#pragma once

#include <QApplication>

namespace vx::ui {

// The program's application object. Every entry point of the user's actions runs guarded; an
// exception one of them still lets through is stopped at the event that caused it, shown, and
// the program goes on instead of ending with all its unsaved windows.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vx::ui
