#pragma once

#include "shell/keys/forms/AppMessage.h"

#include <functional>

class QKeyEvent;
class QWidget;
class TDatenModul;

namespace vx::shell {

// The program's global keys installed on the application key filter for as long as this lives.
class GlobalKeys {
public:
    using DataModuleGetter = std::function<TDatenModul*()>;

    explicit GlobalKeys(DataModuleGetter dataModule);
    ~GlobalKeys();
    GlobalKeys(const GlobalKeys&) = delete;
    GlobalKeys& operator=(const GlobalKeys&) = delete;

    // True when the key was a global key and is used up.
    bool handle(const QKeyEvent& event, QWidget* receiver) { return hook_.handle(event, receiver); }
    AppMessage& hook() { return hook_; }

private:
    AppMessage hook_;
    int handler_ = 0;
};

}  // namespace vx::shell
