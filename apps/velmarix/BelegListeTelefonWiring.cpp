/*
 * Collects the telephone numbers for the document the list stands on and offers them in the
 * dialling dialog; without a current document nothing happens.
 */
#include "apps/velmarix/BelegListeTelefonWiring.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/BelegTelefonwahl.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/Dialling.h"

namespace vx::app {

void registerBelegListeTelefon(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("BelegTelefonWahl"), [](QWidget*) {
        TDatenModul* dm = DatenModul();
        db::Table* b = dm ? dm->TBelege : nullptr;
        if (!b || !b->isOpen() || b->isEmpty())
            return;
        // A couple's reception code names whom; none asks for both.
        const db::Field& code = b->fieldByName(QStringLiteral("EmpfangsCode"));
        // A null reception code is passed as -1, which keeps it apart from a stored 0.
        const beleg::TelefonWahl wahl = beleg::BelegTelefonNummern(
            *dm, b->fieldByName(QStringLiteral("AdresseID")).asInteger(),
            b->fieldByName(QStringLiteral("AnprechpartnerID")).asInteger(),
            code.isNull() ? -1 : code.asInteger());
        // A title alone is enough to open the dialog, even with no numbers; it stays closed when
        // both are empty.
        if (!wahl.titel.isEmpty() || !wahl.nummern.isEmpty())
            ui::telefonwahlDialog(wahl.titel, wahl.nummern);
    });
}

}  // namespace vx::app
