/*
 * Registers the command that opens the incoming invoices of the current address. The checks run
 * from the general to the specific, and the address is prepared only once all of them have passed.
 */
#include "addresses/forms/EingangsRechnungenBefehl.h"

#include "addresses/EingangsRechnungPruefung.h"
#include "addresses/forms/AddressListRegistration.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"

namespace vx::addresses {

void registerEingangsRechnungen(ui::Catalogue& c, EingangsRechnungenFenster fenster) {
    c.addCommand(QStringLiteral("EingangsRechnungen1"), [fenster](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        if (!dm || !dm->TAdressen || !fenster || !EingangsRechnungenMoeglich(*dm))
            return;
        // The address check belongs to the list; when no list exists it is skipped and the command
        // goes on.
        if (TFormAdressen* list = formAdressen(); list && !list->CheckAddressPresent())
            return;
        if (!EingangsRechnungenVorbereiten(*dm))
            return;
        fenster(origin, dm->TAdressen->fieldByName(QStringLiteral("ID")).asInteger());
    });
}

}  // namespace vx::addresses
