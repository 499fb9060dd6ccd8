/*
 * Opens the payment assistant from its command and joins it to the open-items list. The command
 * first needs an active client, whose number and name head the window; the assistant then searches
 * the data module's two cursors and calls back into `listeZeigen` with its result.
 */
#include "accounting/views/forms/ZahlungAssistentRegistration.h"

#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/views/forms/TFormZahlungAssistent.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

#include <QLineEdit>

namespace vx::accounting::views {

namespace {

// The customer's receivables in the list, on item `opId` when there is one.
void listeZeigen(int adresse, int opId) {
    TFormOffenePosten* liste = openitems::formOffenePosten();
    if (!liste)
        return;
    // The item must be set before the list is opened for the address, and is reset afterwards so
    // that a later opening does not jump to it.
    liste->GeheZuOPID = opId;
    openitems::offenePostenKonto(nullptr, adresse);
    liste->GeheZuOPID = 0;
}

void zahlungAssistent(QWidget* origin) {
    TDatenModul* dm = DatenModul();
    // Without a client no window appears; the caption below reads the client table's current
    // record.
    if (!dm || !dm->TMandanten || !core::SetLastMandant(*dm, false))
        return;
    TFormZahlungAssistent form(origin);
    db::Table& m = *dm->TMandanten;
    form.EditMandant->setText(QStringLiteral("%1 - %2")
                                  .arg(m.fieldByName(QStringLiteral("ID")).asInteger())
                                  .arg(m.fieldByName(QStringLiteral("Bezeichnung")).asString()));
    // The cursors are fetched anew at each search.
    form.setZugang({[dm] { return dm->TAdressenLink; }, [dm] { return dm->TOPMahn; }, listeZeigen});
    ui::runModal(form);
}

}  // namespace

void registerZahlungAssistent(ui::Catalogue& c) {
    c.addWindow(ui::plainWindow<TFormZahlungAssistent>());
    c.addCommand(QStringLiteral("ZahlungseingangsAssistent1"), zahlungAssistent);
}

}  // namespace vx::accounting::views
