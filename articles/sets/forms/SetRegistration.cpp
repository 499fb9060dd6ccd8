/*
 * Opens the modal element list on the shared element table, after narrowing that table to one set.
 * The caller fills ElementeZuArtikelIDa beforehand, since the range is taken from it.
 */
#include "articles/sets/forms/SetRegistration.h"

#include "articles/sets/SetRules.h"
#include "articles/sets/forms/TFormBaugruppen.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/WindowService.h"

namespace vx::articles {

namespace {

// The element list shows the rows of `set`.
void rangeOnSet(db::Table& b, const QString& set) {
    b.cancelRange();
    if (b.indexName() != u"ArtikelIdx")
        b.setIndexName(QStringLiteral("ArtikelIdx"));
    // Equal bounds leave just the rows of this one set under ArtikelIdx.
    b.setRange({set}, {set});
    b.first();
}

}  // namespace

void BaugruppenBearbeiten(SetRules& rules, const QString& caption, QWidget* parent) {
    TFormBaugruppen form(rules, parent);
    form.setWindowTitle(caption);
    rangeOnSet(*rules.dataModule().TBaugruppen, rules.ElementeZuArtikelIDa);
    ui::runModal(form);
}

}  // namespace vx::articles
