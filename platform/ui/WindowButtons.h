#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QAbstractButton;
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

// Each button runs the catalogue command named like the button, from `origin`, and is enabled
// only while a subsystem has registered that command. A tool button acts through its action.
// `mayRun`, when given, must agree first.
void bindCommandButtons(std::initializer_list<QAbstractButton*> buttons, QWidget* origin,
                        const std::function<bool()>& mayRun = {});

}  // namespace vx::ui
