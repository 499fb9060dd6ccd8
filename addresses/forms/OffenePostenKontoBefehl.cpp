/*
 * Registers one handler under two command names, for the menu and the pop-up, which opens the
 * open-items account of the current address. The handler requires the address list as origin, an
 * open table and a visible "Funktion1" item. Receivables are looked up before the window opens, so
 * an address without any gets a message instead.
 */
#include "addresses/forms/OffenePostenKontoBefehl.h"

#include "addresses/forms/TFormAdressen.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QScopeGuard>

namespace vx::addresses {

namespace {

// Whether the open items hold a receivable of the address; the lookup cursor goes back to its
// primary order.
bool hatForderungen(db::Table& op, int adresse) {
    // Set up before the index changes, so the order is restored on every way out, after the result
    // has been computed.
    const auto zurueck = qScopeGuard([&op] { op.setIndexName(QString()); });
    op.setIndexName(QStringLiteral("AdresseVIdx"));
    op.findNearest({QStringLiteral("O"), adresse});
    // findNearest may stop on a neighbouring record, so both key fields are compared: a search for
    // address 17 that lands on 18 yields false.
    return !op.isEmpty() && op.fieldByName(QStringLiteral("OPArt")).asString() == u"O" &&
           op.fieldByName(QStringLiteral("AdresseID")).asInteger() == adresse;
}

}  // namespace

void registerOffenePostenKonto(ui::Catalogue& c, OffenePostenFenster fenster) {
    const auto konto = [fenster](QWidget* origin) {
        auto* list = qobject_cast<TFormAdressen*>(origin);
        TDatenModul* dm = DatenModul();
        if (!list || !dm || !dm->TOPMahn || !dm->TOPMahn->isOpen() || !fenster ||
            !list->CheckNotGlobal() || !list->CheckAddressPresent())
            return;
        if (QAction* funktion = list->item(QStringLiteral("Funktion1"));
            !funktion || !funktion->isVisible())
            return;
        const int adresse = dm->TAdressen->fieldByName(QStringLiteral("ID")).asInteger();
        if (!hatForderungen(*dm->TOPMahn, adresse)) {
            ui::showError(QStringLiteral("Diese Adresse hat keine OP-Buchungen!"));
            return;
        }
        fenster(origin, adresse);
    };
    c.addCommand(QStringLiteral("OffenePostenKontoanzeigen1"), konto);
    c.addCommand(QStringLiteral("OffenePostendieserAdresseanzeigen1"), konto);
}

}  // namespace vx::addresses
