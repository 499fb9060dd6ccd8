#include "apps/velmarix/TaskWiring.h"

#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/TDatenModul.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace vx::app {

namespace {

// Whether the desk of the main window lists the offer follow-up tasks.
bool deskListsFollowUps() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = w->findChild<QAbstractButton*>(QStringLiteral("ButtonNachfassen")))
            return b->isChecked();
    }
    return false;
}

struct TaskWiring {
    explicit TaskWiring(TDatenModul& dm) : rules(dm) {
        rules.hooks().deskShowsFollowUps = &deskListsFollowUps;
        rules.install();
    }
    calendar::tasks::TaskRules rules;
};

}  // namespace

std::shared_ptr<void> installTaskWiring(TDatenModul& dm) {
    return std::make_shared<TaskWiring>(dm);
}

}  // namespace vx::app
