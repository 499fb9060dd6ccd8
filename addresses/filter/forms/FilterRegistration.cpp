/*
 * Keeps at most one filter page behind a QPointer, which turns null by itself when
 * detachFilterPage() or the parent form deletes the page. The tool bar command reaches the page
 * through it, and attaching to another form deletes the old page first.
 */
#include "addresses/filter/forms/FilterRegistration.h"

#include "addresses/filter/forms/FilterPage.h"
#include "addresses/forms/TFormAdressen.h"
#include "platform/ui/Catalogue.h"

#include <QAction>
#include <QPointer>
#include <QToolButton>

namespace vx::addresses {

namespace {

QPointer<FilterPage>& page() {
    static QPointer<FilterPage> held;
    return held;
}

}  // namespace

void registerFilterCommands(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("ButtonFilter"), [](QWidget* origin) {
        auto* form = qobject_cast<TFormAdressen*>(origin);
        if (form && page())
            page()->SetAddressFilter(form->ButtonFilter->defaultAction()->isChecked());
    });
}

FilterPage* attachFilterPage(TFormAdressen& form, KeywordRules* keywords) {
    if (!keywords)
        return nullptr;
    if (page() && page()->parent() == &form)
        return page();
    detachFilterPage();
    page() = new FilterPage(form, *keywords);
    return page();
}

// Deleting null does nothing, so this may be called without a page.
void detachFilterPage() {
    delete page().data();
}

}  // namespace vx::addresses
