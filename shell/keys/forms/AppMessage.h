#pragma once

#include <QString>
#include <functional>
#include <span>

class QKeyEvent;
class QObject;
class QWidget;
class TDatenModul;

namespace vx::shell {

// The program's global keys, seen in every window before the window itself (a handler of the
// application key filter). While the client's tables are not open only F1 works, and only
// before a client is chosen or in the start dialogs; in the terminal mode a key only shows the
// terminal's label again. Otherwise a key runs the row of the key table it matches, between a
// save and a write-back of the file store's link.
class AppMessage {
public:
    using DataModuleGetter = std::function<TDatenModul*()>;

    // What a key row sees: the active form, the focused control and the modifiers held.
    struct Context {
        AppMessage& hook;
        TDatenModul* dm;
        QObject* form;
        QString formName;
        QWidget* focus;
        int key;
        bool alt;
    };
    enum class Mods { Any, CtrlShift, CtrlNoShift, NoCtrl };
    struct Row {
        const char* name;
        int key;
        Mods mods;
        // Fails: the key passes through to the focused window.
        bool (*condition)(const Context&);
        void (*action)(Context&);
        bool handled;
    };
    static std::span<const Row> keyTable();

    explicit AppMessage(DataModuleGetter dataModule);
    AppMessage(const AppMessage&) = delete;
    AppMessage& operator=(const AppMessage&) = delete;

    // True when the key was a global key and is used up.
    bool handle(const QKeyEvent& event, QWidget* receiver);

    // True while no remember operation (F12) runs.
    bool rememberGuard() const { return rememberGuard_; }
    void setRememberGuard(bool on) { rememberGuard_ = on; }

private:
    DataModuleGetter dataModule_;
    bool rememberGuard_ = true;
};

}  // namespace vx::shell
