#pragma once

#include <QString>

class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace vx::ui {

// A tool-bar button through its action, so that a narrow window folds the rest into the bar's
// extension menu; the button and its action carry `name`.
QToolButton* addToolBarButton(QToolBar* bar, const QString& name, const QString& text,
                              const QString& hint);
// A button of a window's side panel (its layout takes it); it never takes the focus.
QPushButton* addPanelButton(QWidget* panel, const QString& name, const QString& text,
                            const QString& hint);

}  // namespace vx::ui
