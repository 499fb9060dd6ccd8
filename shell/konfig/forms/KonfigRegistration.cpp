#include "shell/konfig/forms/KonfigRegistration.h"

#include "platform/ui/Catalogue.h"
#include "shell/konfig/forms/TFormBenutzer.h"
#include "shell/konfig/forms/TFormEinstBenutzer.h"
#include "shell/konfig/forms/TFormKonfig.h"

namespace vx::shell {

void registerKonfig(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormKonfig"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) {
                     auto form = std::make_unique<TFormKonfig>();
                     form->PrepareMode(2);
                     return form;
                 }});
    c.addWindow(ui::plainWindow<TFormEinstBenutzer>());
    c.addWindow({QStringLiteral("TFormBenutzer"), 0, QStringLiteral("Mitarbeiter auswählen"),
                 QStringLiteral("Mitarbeiter"),
                 [](ui::WindowContext&) { return std::make_unique<TFormBenutzer>(); }});
    // "mitZeiten" asks for the working-time view; the list has none yet.
    c.addPicker(QStringLiteral("MitarbeiterWaehlen"),
                [](const ui::PickRequest& r) -> std::optional<QString> {
                    BenutzerListeWaehlen(r.control, r.takeMode);
                    if (TFormBenutzer::TakeResult == TFormBenutzer::TakeStart)
                        return std::nullopt;
                    return QString::number(TFormBenutzer::TakeResult);
                });
    c.addCommand(QStringLiteral("MitarbeiterWaehlen"),
                 [](QWidget* origin) { BenutzerListeWaehlen(origin, false); });
}

}  // namespace vx::shell
