/*
 * Keeps one address editor for the whole run, builds it on demand and ties it into the catalogue
 * and the shutdown. The services and extensions are stored first and read when formAdresse() makes
 * the editor, so both should be in place before the first request. The holder is a QPointer: a
 * deleted editor reads as null, and the next request with an open data module builds a fresh one.
 */
#include "addresses/forms/AddressEditorRegistration.h"

#include "addresses/forms/TFormAdresse.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"

#include <QPointer>
#include <vector>

namespace vx::addresses {

namespace {

// Before the address list goes.
constexpr int kShutdownAdresse = 39;

QPointer<TFormAdresse>& addressEditorRegistrationHolder() {
    static QPointer<TFormAdresse> form;
    return form;
}

TFormAdresse::Services& editorServices() {
    static TFormAdresse::Services services;
    return services;
}

std::vector<std::function<void(TFormAdresse&)>>& addressEditorRegistrationExtensions() {
    static std::vector<std::function<void(TFormAdresse&)>> list;
    return list;
}

}  // namespace

void addAddressEditorExtension(std::function<void(TFormAdresse&)> extension) {
    addressEditorRegistrationExtensions().push_back(std::move(extension));
}

TFormAdresse* formAdresse() {
    if (!addressEditorRegistrationHolder() && DatenModul()) {
        addressEditorRegistrationHolder() = new TFormAdresse();
        addressEditorRegistrationHolder()->setServices(editorServices());
        // Extensions run in the order they were added, after the services are set; one added once
        // the editor exists takes effect only on the next editor built.
        for (const auto& extend : addressEditorRegistrationExtensions())
            extend(*addressEditorRegistrationHolder());
    }
    return addressEditorRegistrationHolder().data();
}

TFormAdresse* existingFormAdresse() {
    return addressEditorRegistrationHolder().data();
}

void registerAddressEditor(ui::Catalogue& c, TFormAdresse::Services services) {
    editorServices() = std::move(services);
    c.addWindow(ui::plainWindow<TFormAdresse>());
    c.addCommand(QStringLiteral("ButtonAdresse"), [](QWidget*) {
        if (TFormAdresse* form = formAdresse())
            ui::runModal(*form);
    });
    // Deleting null does nothing, so the step also holds when the editor was never opened.
    shell::ModuleRegistry::instance().addShutdownStep(
        kShutdownAdresse, [] { delete addressEditorRegistrationHolder().data(); });
}

}  // namespace vx::addresses
