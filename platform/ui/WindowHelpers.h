#pragma once

#include <QString>
#include <Qt>

class QEvent;
class QPlainTextEdit;
class QPushButton;
class QString;
class QSize;
class QTextEdit;
class QToolButton;
class QWidget;

namespace vx::ui {

// `w` with its object name, for building a window whose controls tests find by name.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A push button found by `name`, with its caption and hint, that Enter in a dialog never presses.
QPushButton* namedButton(QWidget* parent, const char* name, const QString& text,
                         const QString& hint);

// Centres `form` on `control` (when given and placing near controls is on) or on the screen,
// kept on the screen that shows the control.
void placeFormNear(QWidget* form, const QWidget* control);

// Resizes the window `window` to `wanted`, as far as the available screen allows with room for
// the window frame, so that it opens with all it needs in view where the screen is big enough.
void resizeWithinScreen(QWidget* window, const QSize& wanted);

// For a window that stands for the whole program: minimised, it minimises every other visible
// window; shown again, it takes back the state it had before. `last` keeps that state; call from
// the window's changeEvent.
void minimiseProgramWith(QWidget& window, QEvent* event, Qt::WindowStates& last);

// Hourglass cursor on or off; pending events are processed afterwards.
void setHourglass(bool on);

// Shows or hides a tool button (used for separators).
void setToolButtonVisible(QToolButton* button, bool visible);

// Line of the caret (0-based) and its column in that line.
int memoCaretLine(const QPlainTextEdit* memo);
int memoCaretColumn(const QPlainTextEdit* memo);
int memoCaretLine(const QTextEdit* memo);
int memoCaretColumn(const QTextEdit* memo);

// Screen class of the primary screen (see ScreenClass.h).
int currentScreenDpiMode();

}  // namespace vx::ui
