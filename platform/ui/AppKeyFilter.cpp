/*
 * Filters the key events of the whole application and offers each key to the registered handlers,
 * then to the form, before the control sees it. Key presses go straight from eventFilter to
 * dispatch; Alt with a letter or digit is caught earlier, as a shortcut override, before a menu
 * can take it. Two pieces of state link these paths: swallow_ drops the press that follows a key
 * already handled as an override, and resending_ lets a changed character pass the filter
 * untouched.
 */
#include "platform/ui/AppKeyFilter.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace vx::ui {

int normalizedKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::ShiftModifier))
        return key;
    // Shift+7 arrives as a slash and comes back as Key_7. Shifted keys outside the digit row, such
    // as letters, keep their code.
    switch (key) {
        case Qt::Key_Exclam:
            return Qt::Key_1;
        case Qt::Key_QuoteDbl:
            return Qt::Key_2;
        case Qt::Key_section:
            return Qt::Key_3;
        case Qt::Key_Dollar:
            return Qt::Key_4;
        case Qt::Key_Percent:
            return Qt::Key_5;
        case Qt::Key_Ampersand:
            return Qt::Key_6;
        case Qt::Key_Slash:
            return Qt::Key_7;
        case Qt::Key_ParenLeft:
            return Qt::Key_8;
        case Qt::Key_ParenRight:
            return Qt::Key_9;
        case Qt::Key_Equal:
            return Qt::Key_0;
        default:
            return key;
    }
}

bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return true;
        default:
            return false;
    }
}

AppKeyFilter::AppKeyFilter(QObject* parent) : QObject(parent) {
    if (parent)
        parent->installEventFilter(this);
}

AppKeyFilter& AppKeyFilter::instance() {
    // The application owns the filter and deletes it. The QPointer then turns null, and the next
    // call builds a new filter, without the old handlers.
    static QPointer<AppKeyFilter> filter;
    if (!filter)
        filter = new AppKeyFilter(QCoreApplication::instance());
    return *filter;
}

int AppKeyFilter::addHandler(Handler handler) {
    handlers_.push_back({nextId_, std::move(handler)});
    // Ids count up and are not handed out again after a removal, so an old id cannot hit a newer
    // handler.
    return nextId_++;
}

void AppKeyFilter::removeHandler(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

bool AppKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !resending_ && watched->isWidgetType())
        return shortcutOverride(static_cast<QWidget*>(watched), static_cast<QKeyEvent&>(*event));
    if (event->type() != QEvent::KeyPress || resending_ || !watched->isWidgetType())
        return false;
    // The press of a key the form took before a menu's mnemonic could.
    const Swallow swallow = std::exchange(swallow_, {});
    auto* pressed = static_cast<QKeyEvent*>(event);
    // The record was cleared just above whatever this key is, so a leftover one can affect the
    // very next key press at most.
    if (swallow.key != 0 && swallow.key == pressed->key() &&
        swallow.modifiers == pressed->modifiers())
        return true;
    auto* receiver = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    const bool once = focus ? receiver == focus : receiver->isWindow();
    if (!once)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isModifierKey(key->key()))
        return false;
    bool consumed = false;
    // A key whose action failed is used up: the control must not act on it after the message.
    if (!guarded([&] { consumed = dispatch(*key, receiver); })) {
        // The action may have thrown while a changed character was being sent. With the flag left
        // set, later keys would bypass the filter.
        resending_ = false;
        return true;
    }
    return consumed;
}

bool AppKeyFilter::shortcutOverride(QWidget* receiver, QKeyEvent& event) {
    // Alt with a letter or digit is a menu mnemonic too: the handlers and the form's key
    // handling come first, as they do for every other key.
    const int key = event.key();
    // The modifiers must be Alt alone; Ctrl+Alt or Shift+Alt combinations take the ordinary key
    // press path.
    const bool mnemonic = event.modifiers() == Qt::AltModifier &&
                          ((key >= Qt::Key_A && key <= Qt::Key_Z) ||
                           (key >= Qt::Key_0 && key <= Qt::Key_9));
    if (!mnemonic)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus ? receiver != focus : !receiver->isWindow())
        return false;
    bool consumed = false;
    // A failed action counts as consumed, so that the menu does not run on the same key after the
    // message.
    if (!guarded([&] { consumed = dispatch(event, receiver); }))
        consumed = true;
    if (!consumed)
        return false;
    // Accepting the override makes Qt deliver the key as a normal press instead of a shortcut.
    // That press is noted in swallow_, or the action would run a second time.
    event.accept();
    swallow_ = {key, event.modifiers()};
    return true;
}

bool AppKeyFilter::dispatch(QKeyEvent& event, QWidget* receiver) {
    // Copy: a handler may add or remove handlers.
    const std::vector<Entry> handlers = handlers_;
    for (const Entry& e : handlers) {
        if (e.handler(event, receiver))
            return true;
    }
    auto* form = qobject_cast<Form*>(receiver->window());
    if (!form || !form->keyPreview())
        return false;
    if (form->previewKeyDown(event))
        return true;
    const QString text = event.text();
    // Keys without text, such as arrows and function keys, have no character to preview and go on
    // to the control.
    if (text.isEmpty())
        return false;
    QChar c = text.front();
    const QChar typed = c;
    // The form may replace the character through its argument; setting it to null uses the key up.
    if (form->previewKeyPress(c) || c.isNull())
        return true;
    if (c == typed)
        return false;
    // The form changed the character: the control gets the new one instead.
    QKeyEvent changed(QEvent::KeyPress, event.key(), event.modifiers(), QString(c),
                      event.isAutoRepeat());
    QPointer<QWidget> target = receiver;
    // Without the flag the new event would come back through this filter and be previewed again.
    // If the form turns "a" into "A", the control gets a press with the text "A" and the original
    // is dropped by the return value.
    resending_ = true;
    QCoreApplication::sendEvent(target, &changed);
    resending_ = false;
    return true;
}

}  // namespace vx::ui
