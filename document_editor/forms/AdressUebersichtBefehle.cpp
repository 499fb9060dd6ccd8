/*
 * Adds two address list commands that show the same dialog in different modes, 1 for open services
 * and 10 for contracts. Each passes the dialog on as a callable, so it opens only when the address
 * function calls it.
 */
#include "document_editor/forms/AdressUebersichtBefehle.h"

#include "addresses/forms/AdressUebersicht.h"
#include "document_editor/forms/TDlgAdresseLeistungen.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

namespace vx::beleg {

namespace {

// The dialog in `modus` over `parent`: the address to go to, 0 none.
int zeigen(QWidget* parent, int modus) {
    // The dialog lives on the stack, so its address is read before it goes out of scope.
    TDlgAdresseLeistungen dlg(parent);
    dlg.SetMode(modus);
    return ui::runModal(dlg) == ui::DialogResult::Ok ? dlg.ErgebnisAdresse() : 0;
}

bool darfOeffnen() {
    return ui::mayOpenForm(
        ui::FormRegistry::instance().find(QStringLiteral("TDlgAdresseLeistungen")), true);
}

}  // namespace

void registerAddressOverviews(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("OffeneLeistungenanzeigen1"), [](QWidget* origin) {
        // From an origin other than the address list the cast gives null and nothing happens.
        auto* list = qobject_cast<TFormAdressen*>(origin);
        if (list && darfOeffnen())
            addresses::offeneLeistungenAnzeigen(*list, [origin] { return zeigen(origin, 1); });
    });
    c.addCommand(QStringLiteral("UebersichtVertraege1"), [](QWidget* origin) {
        auto* list = qobject_cast<TFormAdressen*>(origin);
        if (list && darfOeffnen())
            addresses::uebersichtVertraege(*list, [origin] { return zeigen(origin, 10); });
    });
}

}  // namespace vx::beleg
