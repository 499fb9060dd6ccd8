#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace vx::test {

// Types `text` into `widget` one key event per character, umlauts and "ß" included (QTest's key
// clicks stop on characters outside ASCII). The events pass the application's key filters.
void type(QWidget* widget, const QString& text);

// Presses and releases `key` on `widget`.
void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Sends `key` where a user's key would go: the window's focus widget, else the window itself.
// (Keys sent to a window do not reach its focused edit.)
void pressInWindow(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace vx::test
