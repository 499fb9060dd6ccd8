#include "addresses/distribution/forms/VerteilerBefehl.h"

#include "addresses/distribution/TDatenModulVerteiler.h"
#include "addresses/distribution/forms/TFormVerteiler.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <memory>

namespace vx::addresses {

void AdressenVerteiler1Click(QWidget* near) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TabellenOffen)
        return;
    auto module = std::make_unique<TDatenModulVerteiler>(*dm);
    try {
        module->SetClientDatabase();
        module->OpenClientTables();
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("CheckDMVerteiler"), QStringLiteral("CheckVerteilerInit"),
                          QString::fromUtf8(e.what()));
        return;
    }
    TFormVerteiler form(*module);
    ui::placeFormNear(&form, near);
    ui::runModal(form);
}

void registerVerteiler(ui::Catalogue& catalogue) {
    catalogue.addCommand(QStringLiteral("AdressenVerteiler1"),
                         [](QWidget* origin) { AdressenVerteiler1Click(origin); });
}

}  // namespace vx::addresses
