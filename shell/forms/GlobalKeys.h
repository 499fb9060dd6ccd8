#pragma once

#include <functional>

class QKeyEvent;
class QWidget;
class TDatenModul;

namespace vx::shell {

// The program's global keys, seen in every window before the window itself: Ctrl+F1 opens the
// help wiki's page of the active window, Ctrl+Shift+X the extra fields of the window's record
// and Ctrl+Shift+Alt+X the definitions of its table. While the client's tables are not open
// only the help keys work, and only before a client is chosen or in the start dialogs; in the
// terminal mode none.
class GlobalKeys {
public:
    using DataModuleGetter = std::function<TDatenModul*()>;

    explicit GlobalKeys(DataModuleGetter dataModule);
    ~GlobalKeys();
    GlobalKeys(const GlobalKeys&) = delete;
    GlobalKeys& operator=(const GlobalKeys&) = delete;

    // True when the key was a global key and is used up.
    bool handle(const QKeyEvent& event, QWidget* receiver);

private:
    DataModuleGetter dataModule_;
    int handler_ = 0;
};

}  // namespace vx::shell
