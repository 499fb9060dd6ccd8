/*
 * Puts the supplier dialog into the window catalogue. Each opening asks for the current rules,
 * appends a row, fills in the supplier and class used last and hands the row to the dialog; a row
 * still pending at the end is cancelled.
 */
#include "articles/suppliers/forms/SupplierRegistration.h"

#include "articles/suppliers/SupplierRules.h"
#include "articles/suppliers/forms/TFormArtikelLieferant.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"

namespace vx::articles {

void registerSupplierWindows(ui::Catalogue& c, std::function<SupplierRules*()> rules) {
    c.addWindow({QStringLiteral("TFormArtikelLieferant"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [rules](ui::WindowContext& ctx) -> std::unique_ptr<QObject> {
                     // Asked at each opening, not at registration. Without rules or table no row
                     // is begun and no window made.
                     SupplierRules* r = rules ? rules() : nullptr;
                     if (!r || !r->dataModule().TArtikelLieferanten)
                         return nullptr;
                     TDatenModul& dm = r->dataModule();
                     db::Table& t = *dm.TArtikelLieferanten;
                     t.append();
                     // Set after append(), so the new-row rules have already run; 0 means nothing
                     // remembered yet.
                     if (r->LetzterLieferantID > 0)
                         t.fieldByName(QStringLiteral("LieferantID"))
                             .setValue(r->LetzterLieferantID);
                     if (r->LetzteLieferantenklasse > 0)
                         t.fieldByName(QStringLiteral("Prioritaet"))
                             .setValue(r->LetzteLieferantenklasse);
                     // After a save or cancel the table is in Browse and this does nothing.
                     ctx.atEnd([&t] {
                         if (t.state() != db::State::Browse)
                             t.cancel();
                     });
                     return std::make_unique<TFormArtikelLieferant>(*r, *dm.dataSource(&t));
                 }});
}

}  // namespace vx::articles
