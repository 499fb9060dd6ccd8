/*
 * Registers the two time-clock commands in the catalogue and removes them by the same names. Each
 * command asks for the working-time module when it runs, not at registration, and quietly does
 * nothing without it.
 */
#include "worktime/clock/forms/UhrFenster.h"

#include "core/tools/ToolsGlobals.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "worktime/clock/forms/TDlgAnmeldung.h"

namespace vx::worktime {

void registerUhrFenster(ui::Catalogue& c, UhrFensterPorts ports) {
    c.addCommand(QStringLiteral("PersonalZeiterfassung"), [ports](QWidget* origin) {
        if (!ports.arbeitszeit)
            return;
        // az stays held until the modal form has closed, since the form works on a reference to
        // the module.
        const ArbeitszeitHalter::Nutzung az = ports.arbeitszeit();
        if (!az)
            return;
        TFormPersonalZeiterfassung form(*az.get(), core::toolsGlobals().CurrentUserID,
                                        ports.dienste, origin);
        ui::runModal(form);
    });
    c.addCommand(QStringLiteral("Anmeldung"), [ports](QWidget* origin) {
        if (!ports.arbeitszeit)
            return;
        const ArbeitszeitHalter::Nutzung az = ports.arbeitszeit();
        if (az)
            ZeigeAnmeldungen(*az.get(), origin);
    });
}

void removeUhrFenster(ui::Catalogue& c) {
    c.removeCommand(QStringLiteral("PersonalZeiterfassung"));
    c.removeCommand(QStringLiteral("Anmeldung"));
}

}  // namespace vx::worktime
