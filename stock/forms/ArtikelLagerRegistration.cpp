/*
 * Offers the storage places of one article as a picker: it opens its own LagerArtikel table,
 * narrows it to the requested article and shows it in a modal form. The row the form leaves
 * current supplies the key.
 */
#include "stock/forms/ArtikelLagerRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/PositionLager.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "stock/forms/TFormArtikelLager.h"

namespace vx::stock {

namespace {

std::optional<QString> lagerplatzWaehlen(const ui::PickRequest& r) {
    TDatenModul* dm = DatenModul();
    // The places table is opened in the folder of TArtikel, so nothing can be listed without that
    // table.
    if (!dm || !dm->TArtikel)
        return std::nullopt;
    db::Table plaetze(*dm->database());
    plaetze.setFolder(dm->TArtikel->folder());
    plaetze.setTableName(QStringLiteral("LagerArtikel"));
    plaetze.open();
    const beleg::PlatzBereich bereich(plaetze, r.args.value(QStringLiteral("ida")).toString(),
                                      r.args.value(QStringLiteral("nurBelegt")).toBool());
    plaetze.first();
    TFormArtikelLager form(plaetze, r.control);
    form.setWindowTitle(r.args.value(QStringLiteral("caption")).toString());
    form.setTakeMode(r.takeMode);
    // Outside take mode the form is for viewing, so even Ok yields no key.
    if (ui::runModal(form) != ui::DialogResult::Ok || !r.takeMode || plaetze.isEmpty())
        return std::nullopt;
    return plaetze.fieldByName(QStringLiteral("ID")).asString();
}

}  // namespace

void registerArtikelLager(ui::Catalogue& c) {
    c.addPicker(QStringLiteral("ArtikelLagerplatzWaehlen"), lagerplatzWaehlen);
}

}  // namespace vx::stock
