/*
 * Holds the registered windows, pickers and commands in one shared catalogue and looks them up by
 * name, and ends the context a window was built in. Registering a name again replaces its entry.
 */
#include "platform/ui/Catalogue.h"

namespace vx::ui {

WindowContext::~WindowContext() {
    release();
}

void WindowContext::release() {
    // Cleanups run while the helpers still exist, so they may use them.
    for (auto it = cleanups_.rbegin(); it != cleanups_.rend(); ++it)
        (*it)();
    cleanups_.clear();
    // Popped one by one because clearing a vector does not guarantee that the last element goes
    // first.
    while (!helpers_.empty())
        helpers_.pop_back();
}

Catalogue& Catalogue::instance() {
    static Catalogue catalogue;
    return catalogue;
}

void Catalogue::addWindow(WindowEntry entry) {
    for (WindowEntry& w : windows_) {
        if (w.className == entry.className) {
            // Replaced in place, so the window keeps its position in the order registered.
            w = std::move(entry);
            return;
        }
    }
    windows_.push_back(std::move(entry));
}

// The pointer is good only until the next addWindow or clear, which may move or drop the entries.
const WindowEntry* Catalogue::window(const QString& className) const {
    for (const WindowEntry& w : windows_) {
        if (w.className == className)
            return &w;
    }
    return nullptr;
}

void Catalogue::addPicker(const QString& name, Picker picker) {
    pickers_.insert(name, std::move(picker));
}

std::optional<QString> Catalogue::pick(const QString& name, const PickRequest& request) const {
    const auto it = pickers_.find(name);
    // A picker registered with an empty function counts as not present.
    if (it == pickers_.end() || !it.value())
        return std::nullopt;
    return it.value()(request);
}

void Catalogue::addCommand(const QString& itemName, std::function<void(QWidget*)> action,
                           std::function<bool()> visible) {
    commands_.insert(itemName, CommandEntry{std::move(action), std::move(visible)});
}

const CommandEntry* Catalogue::command(const QString& itemName) const {
    const auto it = commands_.find(itemName);
    return it == commands_.end() ? nullptr : &it.value();
}

bool Catalogue::run(const QString& itemName, QWidget* origin) const {
    const CommandEntry* c = command(itemName);
    if (!c || !c->action)
        return false;
    // A command may register or clear commands while it runs.
    const auto action = c->action;
    action(origin);
    return true;
}

void Catalogue::clear() {
    windows_.clear();
    pickers_.clear();
    commands_.clear();
}

}  // namespace vx::ui
