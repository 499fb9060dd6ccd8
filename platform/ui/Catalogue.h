#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace vx::ui {

// What a window needs to outlive it while it is shown (the dialog it edits through, a record
// put into editing): helpers are released after the window, last first, after the cleanups.
class WindowContext {
public:
    WindowContext() = default;
    ~WindowContext();
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;

    // Keeps `object` until the context ends; returns it.
    template <class T>
    T* keep(std::unique_ptr<T> object) {
        T* raw = object.get();
        helpers_.push_back(std::move(object));
        return raw;
    }
    void atEnd(std::function<void()> cleanup) { cleanups_.push_back(std::move(cleanup)); }
    // Runs the cleanups and releases the helpers now.
    void release();

private:
    std::vector<std::shared_ptr<void>> helpers_;
    std::vector<std::function<void()>> cleanups_;
};

// One window the program can build: its class name, the code the active-window query answers
// for it, and the captions a list shows when opened for choosing or for maintenance ("-" keeps
// the window's own). `create` builds the window on the open data module, not yet shown.
struct WindowEntry {
    QString className;
    int code = 0;
    QString takeCaption = QStringLiteral("-");
    QString globalCaption = QStringLiteral("-");
    std::function<std::unique_ptr<QObject>(WindowContext&)> create;
};

// A window built by its default constructor, named by its class without the namespace (the
// name its form carries).
template <class W>
WindowEntry plainWindow(int code = 0) {
    const QString name = QLatin1String(W::staticMetaObject.className());
    return {name.mid(name.lastIndexOf(u':') + 1), code, QStringLiteral("-"),
            QStringLiteral("-"), [](WindowContext&) { return std::make_unique<W>(); }};
}

// How a selection routine was asked: the control it opens next to, whether a record is to be
// taken, and the routine's own arguments by name.
struct PickRequest {
    QWidget* control = nullptr;
    bool takeMode = true;
    QVariantHash args;
};

// A menu command by the item's object name. `origin` is the window whose item ran it. Without
// a visibility rule the item keeps the visibility its window gives it.
struct CommandEntry {
    std::function<void(QWidget* origin)> action;
    std::function<bool()> visible;
};

// The program's windows, selection routines and menu commands, each filled by the subsystem
// that has built them. Whatever is not registered counts as "not present": its picker chooses
// nothing, its menu item stays disabled.
class Catalogue {
public:
    // The selection routine `…Waehlen` by name; the key taken, or nothing.
    using Picker = std::function<std::optional<QString>(const PickRequest&)>;

    static Catalogue& instance();

    void addWindow(WindowEntry entry);
    const WindowEntry* window(const QString& className) const;
    // In the order registered.
    const std::vector<WindowEntry>& windows() const { return windows_; }

    void addPicker(const QString& name, Picker picker);
    bool hasPicker(const QString& name) const { return pickers_.contains(name); }
    // Nothing when the routine is not present.
    std::optional<QString> pick(const QString& name, const PickRequest& request) const;

    void addCommand(const QString& itemName, std::function<void(QWidget*)> action,
                    std::function<bool()> visible = {});
    bool hasCommand(const QString& itemName) const { return commands_.contains(itemName); }
    const CommandEntry* command(const QString& itemName) const;
    void removeCommand(const QString& itemName) { commands_.remove(itemName); }
    // False when no command is registered under the name.
    bool run(const QString& itemName, QWidget* origin = nullptr) const;

    // Forgets everything (tests).
    void clear();

private:
    std::vector<WindowEntry> windows_;
    QHash<QString, Picker> pickers_;
    QHash<QString, CommandEntry> commands_;
};

inline Catalogue& catalogue() {
    return Catalogue::instance();
}

}  // namespace vx::ui
