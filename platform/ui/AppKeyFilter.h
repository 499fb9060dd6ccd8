#pragma once

#include <QObject>
#include <Qt>
#include <functional>

class QKeyEvent;
class QWidget;

namespace vx::ui {

// The application-wide key handling. Qt shows an unhandled key to the focus widget and then to
// each parent, and modifier keys arrive as keys of their own; this filter acts once per key:
// when it reaches the focus widget, or the window itself when nothing has the focus.
// Order: the global handlers, then the receiver's form when it previews keys (key down, then
// the typed character), then the control.
class AppKeyFilter : public QObject {
    Q_OBJECT

public:
    // True when the handler consumed the key.
    using Handler = std::function<bool(QKeyEvent& event, QWidget* receiver)>;

    // Installs the filter on the application on first use.
    static AppKeyFilter& instance();

    int addHandler(Handler handler);
    void removeHandler(int id);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AppKeyFilter(QObject* parent);
    bool dispatch(QKeyEvent& event, QWidget* receiver);
    // Offers an Alt mnemonic key to the handlers and the form before the menus take it.
    bool shortcutOverride(QWidget* receiver, QKeyEvent& event);

    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
    bool resending_ = false;
    // The key press that follows a taken shortcut override, dropped once.
    struct Swallow {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
    };
    Swallow swallow_;
};

// The key a combination means on the German layout: with Shift held the digit row sends the
// shifted characters ("!" for 1 … "=" for 0), which the program's key tables name by digit.
int normalizedKey(int key, Qt::KeyboardModifiers modifiers);

// Modifier keys on their own (Shift, Ctrl, Alt, AltGr, Meta and the lock keys).
bool isModifierKey(int key);

}  // namespace vx::ui
