/*
 * Turns the current document position into a new, unsaved article record, opens the article editor
 * on it, and drops the record afterwards unless the editor saved it.
 */
#include "apps/velmarix/ArtikelAusPositionWiring.h"

#include "articles/forms/ArticleEditorRegistration.h"
#include "articles/forms/TFormArtikelMaske.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "documents/commands/ArtikelAusPosition.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <QScopeGuard>

namespace vx::app {

namespace {

// A null, closed or empty table counts alike as having no current record to copy from.
bool aktuell(db::Table* t) {
    return t && t->isOpen() && !t->isEmpty();
}

}  // namespace

void registerArtikelAusPosition(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("AlsArtikelAnlegenClick"), [](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        if (!dm || !aktuell(dm->TBelegPositionen) || !aktuell(dm->TBelege) || !dm->TArtikel)
            return;
        TFormArtikelMaske* editor = articles::formArtikelMaske();
        // Asked before the append, so that a refused editor leaves no started record in the
        // article table.
        if (!editor || !ui::mayOpenForm(editor, false))
            return;
        db::Table& artikel = *dm->TArtikel;
        artikel.append();
        // Not saved in the editor, also when something failed on the way: the new article goes.
        const auto verwerfen = qScopeGuard([&artikel] {
            // Saving takes the table out of the Insert state, so a saved article stays and one
            // still being inserted is cancelled.
            if (artikel.state() == db::State::Insert)
                artikel.cancel();
        });
        documents::ArtikelAusPosition(artikel, *dm->TBelegPositionen, *dm->TBelege,
                                      core::switches().System.BlockText);
        ui::placeFormNear(editor, origin);
        ui::runModal(*editor);
    });
}

}  // namespace vx::app
