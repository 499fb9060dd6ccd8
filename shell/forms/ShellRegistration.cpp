#include "shell/forms/ShellRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "shell/einstellungen/forms/EinstellungenRegistration.h"
#include "shell/forms/TDlgHaftung.h"
#include "shell/forms/TDlgLogin.h"
#include "shell/forms/TDlgPasswort.h"
#include "shell/forms/TFormStart.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/konfig/forms/KonfigRegistration.h"
#include "shell/lists/forms/ListsRegistration.h"
#include "shell/search/forms/SearchRegistration.h"

namespace vx::shell {

void registerShell(ui::Catalogue& c) {
    // Its first activation logs the employee in whom the session finds.
    c.addWindow({QStringLiteral("TVelmarixMainForm"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) {
                     auto form = std::make_unique<TVelmarixMainForm>();
                     form->attachDataModule(DatenModul(), true);
                     return form;
                 }});
    c.addWindow(
        {QStringLiteral("TDlgLogin"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [](ui::WindowContext&) { return std::make_unique<TDlgLogin>(*DatenModul()->TBenutzer); }});
    c.addWindow(ui::plainWindow<TDlgPasswort>());
    c.addWindow(ui::plainWindow<TDlgHaftung>());
    c.addWindow(ui::plainWindow<TFormStart>());

    registerLists(c);
    registerKonfig(c);
    registerEinstellungen(c);
    registerSearch(c);
}

}  // namespace vx::shell
