/*
 * Keeps what the subsystems register in one process-wide object and calls it on request. A second
 * factory or module window under the same key replaces the first, while shutdown steps add up.
 * Menu commands are passed on to the catalogue.
 */
#include "shell/ModuleRegistry.h"

#include "platform/ui/Catalogue.h"

namespace vx::shell {

ModuleRegistry& ModuleRegistry::instance() {
    static ModuleRegistry registry;
    return registry;
}

void ModuleRegistry::addFactory(const QString& className, Factory factory) {
    factories_.insert(className, std::move(factory));
}

bool ModuleRegistry::create(const QString& className) const {
    const auto it = factories_.find(className);
    // A registered but empty function counts as absent here, although hasFactory() answers true
    // for it.
    if (it == factories_.end() || !it.value())
        return false;
    it.value()();
    return true;
}

void ModuleRegistry::addModuleWindow(Modul modul, ModuleWindow window) {
    modules_.insert(int(modul), std::move(window));
}

int ModuleRegistry::showModule(Modul modul) const {
    const auto it = modules_.find(int(modul));
    if (it == modules_.end() || !it.value())
        return 0;
    return it.value()();
}

bool ModuleRegistry::hasCommand(const QString& itemName) const {
    return ui::catalogue().hasCommand(itemName);
}

bool ModuleRegistry::run(const QString& itemName) const {
    return ui::catalogue().run(itemName);
}

void ModuleRegistry::addShutdownStep(int order, Command step) {
    shutdown_.emplace(order, std::move(step));
}

void ModuleRegistry::runShutdown() const {
    // The steps stay registered, so a second call would run them again. Orders 10, 5, 10 run as 5,
    // then both tens as added.
    for (const auto& [order, step] : shutdown_) {
        Q_UNUSED(order);
        if (step)
            step();
    }
}

void ModuleRegistry::clear() {
    factories_.clear();
    modules_.clear();
    ui::catalogue().clear();
    shutdown_.clear();
    konfig_ = nullptr;
}

}  // namespace vx::shell
