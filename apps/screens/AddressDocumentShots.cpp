#include "apps/screens/AddressDocumentShots.h"

#include "addresses/belege/forms/BelegePage.h"
#include "addresses/contracts/forms/VertraegePage.h"
#include "addresses/forms/TFormAdressen.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QTabWidget>

namespace vx::screens {

namespace {

// The sample documents of address `adresse` as documents (not contracts), past the rules.
void markAsDocuments(TDatenModul& dm, int adresse) {
    db::Table own(*dm.database());
    own.setFolder(dm.TBelege->folder());
    own.setTableName(QStringLiteral("Belege"));
    own.open();
    for (own.first(); !own.eof(); own.next()) {
        if (own.fieldByName(QStringLiteral("AdresseID")).asInteger() != adresse ||
            !own.fieldByName(QStringLiteral("Typ")).isNull())
            continue;
        own.edit();
        own.fieldByName(QStringLiteral("Typ")).setValue(1);
        own.post();
    }
    dm.TAdresseBelege->refresh();
}

}  // namespace

void addAddressDocumentShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormAdressen_Belege"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul& dm = *DatenModul();
                     if (!dm.TAdresseBelege)
                         return nullptr;
                     dm.TAdressen->first();
                     markAsDocuments(dm,
                                     dm.TAdressen->fieldByName(QStringLiteral("ID")).asInteger());
                     auto form = std::make_unique<TFormAdressen>();
                     form->PageControl->setCurrentIndex(TFormAdressen::TabSheetBelege);
                     addresses::attachVertraegePage(*form);
                     addresses::attachBelegePage(*form);
                     return form;
                 }});
}

}  // namespace vx::screens
