/*
 * Keeps at most one discount page in a static QPointer, which turns null by itself when Qt deletes
 * the page with its parent. A repeated call for the same editor returns the held page; another
 * editor replaces it.
 */
#include "addresses/discounts/forms/DiscountRegistration.h"

#include "addresses/discounts/forms/DiscountPage.h"
#include "addresses/forms/TFormAdresse.h"

#include <QPointer>

namespace vx::addresses {

namespace {

QPointer<DiscountPage>& page() {
    static QPointer<DiscountPage> held;
    return held;
}

}  // namespace

DiscountPage* attachDiscountPage(TFormAdresse& editor, DiscountRules* rules,
                                 AdressInfoPruefung* check) {
    if (!rules)
        return nullptr;
    if (page() && page()->parent() == &editor)
        return page();
    detachDiscountPage();
    page() = new DiscountPage(editor, *rules, check);
    return page();
}

void detachDiscountPage() {
    delete page().data();
}

}  // namespace vx::addresses
