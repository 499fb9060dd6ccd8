/*
 * Builds the parts of the article list as direct children of the window and connects them through
 * hooks, so that they need not know each other. Attaching looks for existing children first,
 * builds what is missing and sets the hooks again on each call. Detaching must come before the
 * rules go, since the parts hold references to them.
 */
#include "articles/list/forms/ArticleListParts.h"

#include "articles/forms/TFormArtikel.h"
#include "articles/list/forms/ArticleListCommands.h"
#include "articles/list/forms/ArticlePrintItems.h"
#include "articles/list/forms/ElementePage.h"
#include "articles/list/forms/SprachenPage.h"
#include "articles/list/forms/SupplierRowButtons.h"
#include "articles/sets/SetRules.h"

namespace vx::articles {

namespace {

// Finds a part by its type alone, as the empty name matches any; nullptr means it is not built or
// already deleted.
template <typename T>
T* part(TFormArtikel& form) {
    return form.findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

ArticleListParts attachArticleListParts(TFormArtikel& form, const ArticleListRules& rules,
                                        batch::BatchRunner& runner, ArticlePrinting printing) {
    ArticleListParts p{part<ElementePage>(form), part<SprachenPage>(form),
                       part<ArticlePrintItems>(form), part<SupplierRowButtons>(form),
                       part<ArticleListCommands>(form)};
    // `printing` is used only when the print items are new; a later call cannot replace it.
    if (!p.druck)
        p.druck = new ArticlePrintItems(form, std::move(printing));
    if (rules.sets && rules.elements && !p.elemente)
        p.elemente = new ElementePage(form, *rules.sets, *rules.elements, runner);
    if (rules.sets && !p.sprachen)
        p.sprachen = new SprachenPage(form, rules.sets->dataModule());
    if (rules.suppliers && !p.lieferanten)
        p.lieferanten = new SupplierRowButtons(form, *rules.suppliers);
    if (rules.sets && !p.befehle)
        p.befehle = new ArticleListCommands(form, *rules.sets, runner);
    ArticlePrintItems* druck = p.druck;
    if (ElementePage* elemente = p.elemente) {
        // The test matters: without it, ending would reload the elements even when nothing is
        // picked.
        const auto auswahlBeenden = [elemente] {
            if (elemente->picking())
                elemente->ButtonBGNewClick(false);
        };
        // Label collecting and element picking both answer a choice in the grid, so starting one
        // ends the other.
        elemente->etikettenBeenden = [druck] { druck->endLabelCollection(); };
        druck->auswahlBeenden = auswahlBeenden;
        if (p.befehle) {
            p.befehle->auswahlBeenden = auswahlBeenden;
            p.befehle->elementeBearbeiten = [elemente] { elemente->EditBaugruppenGridClick(); };
        }
    }
    return p;
}

// The commands go before the element page their hooks point to, and that page before the print
// items its own hook points to.
void detachArticleListParts(TFormArtikel& form) {
    delete part<ArticleListCommands>(form);
    delete part<SupplierRowButtons>(form);
    delete part<SprachenPage>(form);
    delete part<ElementePage>(form);
    delete part<ArticlePrintItems>(form);
}

}  // namespace vx::articles
