#include "platform/ui/WindowButtons.h"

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

}  // namespace vx::ui
