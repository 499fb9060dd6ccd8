/*
 * Keeps at most one keyword page: attaching returns the page already on that window, or deletes an
 * earlier one and builds another, and detaching deletes it.
 */
#include "addresses/keywords/forms/KeywordRegistration.h"

#include "addresses/forms/TFormAdressen.h"
#include "addresses/keywords/forms/KeywordPage.h"
#include "core/jobs/BatchRunner.h"

#include <QPointer>

namespace vx::addresses {

namespace {

// The QPointer turns null by itself when a closing window deletes its child page.
QPointer<KeywordPage>& page() {
    static QPointer<KeywordPage> held;
    return held;
}

}  // namespace

KeywordPage* attachKeywordPage(TFormAdressen& form, KeywordRules* rules) {
    if (!rules)
        return nullptr;
    if (page() && page()->parent() == &form)
        return page();
    detachKeywordPage();
    page() = new KeywordPage(form, *rules, batch::runner());
    return page();
}

void detachKeywordPage() {
    delete page().data();
}

}  // namespace vx::addresses
