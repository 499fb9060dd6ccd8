/*
 * Turns text and keys into press and release events sent directly to a widget. type() and press()
 * both end in send(), which delivers synchronously, so the widget has handled them on return.
 */
#include "testsupport/Typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vx::test {

namespace {
int keyOf(QChar c) {
    const QChar upper = c.toUpper();
    // Qt's key codes equal the upper-case Latin-1 characters: "ä" becomes U+00C4, which is
    // Qt::Key_Adiaeresis. Characters beyond that are carried by the event's text alone.
    if (upper.unicode() < 0x100)
        return upper.unicode();
    return Qt::Key_unknown;
}

// The widget must survive its own key press, because the release goes to the same pointer.
void send(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &up);
}
}  // namespace

void type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        send(widget, keyOf(c), mods, QString(c));
    }
}

void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape)
        text = QString(QChar(27));
    else if (key == Qt::Key_Backspace)
        text = QString(QChar(8));
    else if (key == Qt::Key_Tab)
        text = QStringLiteral("\t");
    // Other keys carry no text, so a letter sent this way types nothing into an edit; use type()
    // for that.
    send(widget, key, modifiers, text);
}

void pressInWindow(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    // A window remembers its focus widget even while inactive, so this works without window
    // activation.
    QWidget* target = window->focusWidget();
    if (!target && QApplication::focusWidget() && QApplication::focusWidget()->window() == window)
        target = QApplication::focusWidget();
    press(target ? target : window, key, modifiers);
}

}  // namespace vx::test
