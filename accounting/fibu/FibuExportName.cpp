/*
 * Turns an empty answer from NextFreeExportName into a message for the user and passes it on, so
 * that the caller only has to stop its run.
 */
#include "accounting/fibu/FibuExportName.h"

#include "accounting/export/NextFreeExportName.h"
#include "platform/ui/DialogService.h"

namespace vx::accounting::exports {

std::optional<QString> FreierFibuDateiname(const fibu::FibuLauf& l, const QString& basis) {
    std::optional<QString> name = NextFreeExportName(l.FibuVerzeichnis, basis, l.FibuExtension);
    if (!name)
        ui::showError(QStringLiteral("Maximal 100 Exporte pro Mandant und Tag erlaubt!"));
    return name;
}

}  // namespace vx::accounting::exports
