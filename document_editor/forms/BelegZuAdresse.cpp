/*
 * Adds the command that hands the current address to the document list and switches to that
 * module. It does nothing when the list, the data module or an address is lacking.
 */
#include "document_editor/forms/BelegZuAdresse.h"

#include "addresses/forms/TFormAdressen.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/forms/DocumentListRegistration.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"

namespace vx::beleg {

namespace {

constexpr int kModulBelege = 3;

}  // namespace

void registerNewDocumentForAddress(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("BelegZuAdresseAnlegen"), [](QWidget* origin) {
        auto* list = qobject_cast<TFormAdressen*>(origin);
        TFormBelege* belege = documents::formBelege();
        TDatenModul* dm = DatenModul();
        if (!list || !dm || !list->CheckNotGlobal() || !belege || !list->CheckAddressPresent())
            return;
        // Set before the switch, because the document list takes the address up when it shows.
        belege->NeuBelegAdresseID = dm->TAdressen->fieldByName(QStringLiteral("ID")).asInteger();
        list->switchModule(kModulBelege);
    });
}

}  // namespace vx::beleg
