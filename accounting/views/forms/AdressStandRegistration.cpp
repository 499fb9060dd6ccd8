/*
 * Links the address list and the document list to the address standing. A command asks `stand` for
 * the object at the moment it runs, works out the address from the list it came from, and leaves
 * the calculation to the standing. The dialog function reads the open-item cursor and the finished
 * texts it is handed, so the cursor must still be prepared when it is called.
 */
#include "accounting/views/forms/AdressStandRegistration.h"

#include "accounting/records/forms/TDlgZahlungsmoral.h"
#include "accounting/views/AdressStand.h"
#include "core/clientsettings/DisplayFormats.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

#include <QApplication>

namespace vx::accounting::views {

namespace {

// The address of the list the command came from: the address list's current address, the
// document list's document's.
int adresseVon(QWidget* origin) {
    TDatenModul* dm = DatenModul();
    if (!dm || !origin)
        return 0;
    // The window is matched by class name, so this code needs no form header and a derived class
    // counts too. An empty table gives 0, as does any other origin.
    if (origin->inherits("TFormAdressen"))
        return dm->TAdressen && !dm->TAdressen->isEmpty()
                   ? dm->TAdressen->fieldByName(QStringLiteral("ID")).asInteger()
                   : 0;
    if (origin->inherits("TFormBelege"))
        return dm->TBelege && !dm->TBelege->isEmpty()
                   ? dm->TBelege->fieldByName(QStringLiteral("AdresseID")).asInteger()
                   : 0;
    return 0;
}

}  // namespace

void ZahlungsmoralDialogZeigen(const ZahlungsmoralWerte& werte) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TOPMahn)
        return;
    // The amounts show with the client currency's decimals where nothing else formats them.
    for (const char* name : {"Betrag", "NochOffen"})
        if (db::Field* f = dm->TOPMahn->findField(name); f && f->displayFormat().isEmpty())
            f->setDisplayFormat(core::currencyFormat(dm->Mandant.NachKommaWaehrung));
    // The grid works directly on the shared cursor, not on a copy, and the call returns only once
    // the dialog is closed.
    TDlgZahlungsmoral dlg(dm->dataSource(dm->TOPMahn), QApplication::activeWindow());
    dlg.AnzeigeAdresseID = werte.AdresseID;
    dlg.Anzeigen(werte.opText, werte.auftragText, werte.limit.text, werte.limitRot);
    ui::runModal(dlg);
    dlg.AnzeigeAdresseID = -1;
}

// Both handlers keep their own copy of `stand`; an empty function and a null result alike make the
// command do nothing.
void registerAdressStand(ui::Catalogue& c, std::function<AdressStand*()> stand) {
    c.addWindow(ui::plainWindow<TDlgZahlungsmoral>());
    c.addCommand(QStringLiteral("Zahlungsmoral1"), [stand](QWidget* origin) {
        if (AdressStand* s = stand ? stand() : nullptr)
            s->ZahlungsmoralAnzeigen(adresseVon(origin), false);
    });
    c.addCommand(QStringLiteral("ButtonKontoauszug"), [stand](QWidget* origin) {
        AdressStand* s = stand ? stand() : nullptr;
        // The statement takes no address argument, so it is accepted from the address list only.
        if (s && origin && origin->inherits("TFormAdressen"))
            s->KontoauszugDrucken();
    });
}

}  // namespace vx::accounting::views
