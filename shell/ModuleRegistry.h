#pragma once

#include "shell/ModuleGoto.h"

#include <QHash>
#include <QString>
#include <functional>
#include <map>

namespace vx::shell {

// Module windows the main window switches between (the numbers of AktivesModul).
enum class Modul {
    Adressen = 1,
    Artikel = 2,
    Belege = 3,
    OffenePosten = 4,
    Objekte = 5,
    Vorgaenge = 6
};

// Where the subsystems announce what they have built for the start and the end: the factories
// of the long-lived windows and data modules of the start, the module windows of the main
// window's loop and the release steps of the shutdown. Whatever is not registered
// counts as "not present": its creation is skipped (its start step still counts), its button,
// menu item or key stays disabled.
class ModuleRegistry {
public:
    // Creates the single instance of a window or data module (class name as key).
    using Factory = std::function<void()>;
    // Shows the module window modally and answers the module asked for next (0 = none).
    using ModuleWindow = std::function<int()>;
    using Command = std::function<void()>;

    static ModuleRegistry& instance();

    void addFactory(const QString& className, Factory factory);
    bool hasFactory(const QString& className) const { return factories_.contains(className); }
    // Runs the factory; false when none is registered.
    bool create(const QString& className) const;

    void addModuleWindow(Modul modul, ModuleWindow window);
    bool hasModuleWindow(Modul modul) const { return modules_.contains(int(modul)); }
    // 0 when the window is not present.
    int showModule(Modul modul) const;

    // Menu commands live in the window catalogue (platform/ui/Catalogue.h); these ask it.
    bool hasCommand(const QString& itemName) const;
    bool run(const QString& itemName) const;

    // The configuration dialog in a mode (1 first configuration, 2 later changes); true when
    // it saved the settings. Absent: false.
    using KonfigDialog = std::function<bool(int mode)>;
    void setKonfigDialog(KonfigDialog dialog) { konfig_ = std::move(dialog); }
    bool hasKonfigDialog() const { return bool(konfig_); }
    bool runKonfigDialog(int mode) const { return konfig_ ? konfig_(mode) : false; }

    // The main window's pending jump, which the module windows carry out; nullptr while there
    // is no main window.
    void setJumpRequest(GotoZiel* ziel) { jump_ = ziel; }
    GotoZiel* jumpRequest() const { return jump_; }

    // Release steps of the shutdown, run in ascending order (equal orders in the order added).
    void addShutdownStep(int order, Command step);
    void runShutdown() const;

    // Forgets everything, the catalogue's registrations too (tests).
    void clear();

private:
    QHash<QString, Factory> factories_;
    QHash<int, ModuleWindow> modules_;
    std::multimap<int, Command> shutdown_;
    KonfigDialog konfig_;
    GotoZiel* jump_ = nullptr;
};

}  // namespace vx::shell
