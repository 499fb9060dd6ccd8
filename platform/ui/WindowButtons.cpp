#include "platform/ui/WindowButtons.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"

#include <QAction>
#include <QLayout>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace vx::ui {

QToolButton* addToolBarButton(QToolBar* bar, const QString& name, const QString& text,
                              const QString& hint) {
    auto* a = new QAction(text, bar);
    a->setObjectName(name);
    a->setToolTip(hint);
    bar->addAction(a);
    auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a));
    b->setObjectName(name);
    return b;
}

QPushButton* addPanelButton(QWidget* panel, const QString& name, const QString& text,
                            const QString& hint) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    panel->layout()->addWidget(b);
    return b;
}

void bindCommandButtons(std::initializer_list<QAbstractButton*> buttons, QWidget* origin,
                        const std::function<bool()>& mayRun) {
    for (QAbstractButton* b : buttons) {
        const QString name = b->objectName();
        auto run = [origin, name, mayRun] {
            if (!mayRun || mayRun())
                catalogue().run(name, origin);
        };
        const bool present = catalogue().hasCommand(name);
        auto* tool = qobject_cast<QToolButton*>(b);
        if (QAction* a = tool ? tool->defaultAction() : nullptr) {
            a->setEnabled(present);
            connectGuarded(a, &QAction::triggered, origin, run);
        } else {
            b->setEnabled(present);
            connectGuarded(b, &QAbstractButton::clicked, origin, run);
        }
    }
}

}  // namespace vx::ui
