/*
 * Enters the shell's windows and commands into the catalogue, a few windows directly and the rest
 * through the registration functions of the other areas. The window factories ask for the data
 * module when a window is made, not while registering, so this can run before the data module
 * exists. By the time the login or the quick start is opened, it must be there with its tables.
 */
#include "shell/forms/ShellRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/einstellungen/forms/EinstellungenRegistration.h"
#include "shell/forms/TDlgHaftung.h"
#include "shell/forms/TDlgLogin.h"
#include "shell/forms/TDlgPasswort.h"
#include "shell/forms/TFormQuickStart.h"
#include "shell/forms/TFormStart.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/konfig/forms/KonfigRegistration.h"
#include "shell/lists/forms/ListsRegistration.h"
#include "shell/search/forms/SearchRegistration.h"
#include "shell/service/forms/ServiceBefehle.h"
#include "shell/service/forms/WartungBefehle.h"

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
    // As the first start opens it: the client record in editing, the bank record with it.
    c.addWindow({QStringLiteral("TFormQuickStart"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext& ctx) {
                     TDatenModul* dm = DatenModul();
                     db::Table& m = *dm->TMandanten;
                     db::Table& bank = *dm->TMandantBanken;
                     m.first();
                     m.edit();
                     // A client without a bank record gets a new one to fill in; otherwise its
                     // first bank record is edited.
                     if (bank.isEmpty()) {
                         bank.append();
                     } else {
                         bank.first();
                         bank.edit();
                     }
                     // Drops what the window did not save. A record already saved is back in
                     // Browse and is left alone; the bank record is cancelled before the client
                     // record it was opened after. The references stay valid because the tables
                     // belong to the data module, not to the window.
                     ctx.atEnd([&m, &bank] {
                         if (bank.state() != db::State::Browse)
                             bank.cancel();
                         if (m.state() != db::State::Browse)
                             m.cancel();
                     });
                     return std::make_unique<TFormQuickStart>(*dm);
                 }});

    registerLists(c);
    registerKonfig(c);
    registerEinstellungen(c);
    registerSearch(c);
    // The getter is handed over instead of the pointer, so the commands can ask for the data
    // module when they need it.
    registerServiceBefehle(c, [] { return DatenModul(); });
    registerWartungBefehle(c, [] { return DatenModul(); });
}

}  // namespace vx::shell
