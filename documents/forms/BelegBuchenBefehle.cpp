#include "documents/forms/BelegBuchenBefehle.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/DocumentModule.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/ui/Catalogue.h"

namespace vx::documents {

namespace {

BuchungsDienste dienste(const std::function<DocumentModule*()>& installed) {
    DocumentModule* module = installed ? installed() : nullptr;
    return module ? module->buchungsDienste() : BuchungsDienste{};
}

}  // namespace

void registerBookingCommands(ui::Catalogue& c, std::function<DocumentModule*()> installed) {
    c.addCommand(QStringLiteral("ToolButtonBelegBuchen"), [installed](QWidget*) {
        if (TDatenModul* dm = DatenModul())
            BelegBuchung(*dm, dienste(installed)).BelegBuchen(true);
    });
    c.addCommand(QStringLiteral("ToolButtonBelegStornieren"), [installed](QWidget*) {
        if (TDatenModul* dm = DatenModul())
            BelegBuchung(*dm, dienste(installed)).BelegStornieren();
    });
}

}  // namespace vx::documents
