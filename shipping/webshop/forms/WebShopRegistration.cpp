#include "shipping/webshop/forms/WebShopRegistration.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "shipping/webshop/ImportTakeOver.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"
#include "shipping/webshop/forms/TDlgImportAuftrag.h"

namespace vx::shipping::webshop {

void registerWebShopCommands(ui::Catalogue& c, WebShopMail mail) {
    c.addCommand(QStringLiteral("ImportAuftraege"), [mail](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        if (!dm)
            return;
        core::OptionalModules modules(*dm);
        TDatenModulImportAuftrag* module = CheckDMImportAuftrag(modules);
        if (!module)
            return;
        {
            // Made anew for each use and gone with it: no earlier one can still be open.
            TDlgImportAuftrag dlg(*module, mail, origin);
            ShowOpenImportOrders(*module);
            if (module->TImportAuftraege.isEmpty())
                ui::showInformation(
                    QStringLiteral("Es liegen keine unverarbeiteten Aufträge vor."));
            ui::runModal(dlg);
            module->TImportAuftraege.cancelRange();
        }
        FreeDMImportAuftrag(modules);
    });
}

}  // namespace vx::shipping::webshop
