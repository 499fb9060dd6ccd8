/*
 * Holds the contact-person window and the contact overview, each created at first need while a
 * data module is open, and registers them as windows, picker, command and factory. A pick presets
 * the address and person, runs the window modally and reads the static TakeResult. Both holders
 * are QPointers, so a window deleted elsewhere reads as null rather than dangling.
 */
#include "addresses/forms/ContactWindowsRegistration.h"

#include "addresses/forms/TFormAnsprechpartner.h"
#include "addresses/forms/TFormAnsprechpartnerSuche.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"

#include <QPointer>

namespace vx::addresses {

namespace {

// Before the address editor goes.
constexpr int kShutdownKontakte = 38;

QPointer<TFormAnsprechpartner>& contactWindowsRegistrationHolder() {
    static QPointer<TFormAnsprechpartner> form;
    return form;
}

QPointer<TFormAnsprechpartnerSuche>& overview() {
    static QPointer<TFormAnsprechpartnerSuche> form;
    return form;
}

std::optional<QString> ansprechpartnerWaehlen(const ui::PickRequest& r) {
    TFormAnsprechpartner* form = formAnsprechpartner();
    // The window is shared, so mayOpenForm is asked before its preset and mode are touched; a
    // refusal counts as no choice.
    if (!form || !ui::mayOpenForm(form, false))
        return std::nullopt;
    // A missing argument arrives as 0, because toInt() on an empty value yields 0.
    form->setPreset(r.args.value(QStringLiteral("adresseId")).toInt(),
                    r.args.value(QStringLiteral("ansprechpartnerId")).toInt());
    form->setTakeMode(r.takeMode);
    ui::placeFormNear(form, r.control);
    ui::runModal(*form);
    // Take mode is reset after the run, as the same instance also serves callers that pick
    // nothing.
    form->setTakeMode(false);
    if (TFormAnsprechpartner::TakeResult <= 0)
        return std::nullopt;
    return QString::number(TFormAnsprechpartner::TakeResult);
}

}  // namespace

TFormAnsprechpartner* formAnsprechpartner() {
    if (!contactWindowsRegistrationHolder() && DatenModul())
        contactWindowsRegistrationHolder() = new TFormAnsprechpartner();
    return contactWindowsRegistrationHolder().data();
}

TFormAnsprechpartner* existingFormAnsprechpartner() {
    return contactWindowsRegistrationHolder().data();
}

void registerContactWindows(ui::Catalogue& c) {
    c.addWindow(ui::plainWindow<TFormAnsprechpartner>());
    c.addWindow(ui::plainWindow<TFormAnsprechpartnerSuche>());
    c.addPicker(QStringLiteral("AnsprechpartnerWaehlen"), ansprechpartnerWaehlen);
    c.addCommand(QStringLiteral("Ansprechpartnerbersicht1"), [](QWidget*) {
        // Creation and opening are tested separately: without a data module the holder may stay
        // null, and the command then does nothing.
        if (!overview() && DatenModul())
            overview() = new TFormAnsprechpartnerSuche();
        if (overview() && ui::mayOpenForm(overview().data(), false))
            ui::runModal(*overview());
    });
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    // The factory only triggers the lazy creation, so a window that already exists is kept, and if
    // no data module is open a later call tries again.
    registry.addFactory(QStringLiteral("TFormAnsprechpartner"), [] { formAnsprechpartner(); });
    registry.addShutdownStep(kShutdownKontakte, [] {
        delete overview().data();
        delete contactWindowsRegistrationHolder().data();
    });
}

}  // namespace vx::addresses
