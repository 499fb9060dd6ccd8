/*
 * Ties the remembered-address items to the address list: a window gets them when they are first
 * asked for, and the menu command reaches them through the same lookup.
 */
#include "addresses/remembered/forms/RememberedRegistration.h"

#include "addresses/forms/TFormAdressen.h"
#include "addresses/remembered/forms/RememberedItems.h"
#include "platform/ui/Catalogue.h"

namespace vx::addresses {

RememberedItems* attachRememberedItems(TFormAdressen& form) {
    // Direct children only, so items belonging to a nested window are not mistaken for this one's.
    if (auto* items = form.findChild<RememberedItems*>(QString(), Qt::FindDirectChildrenOnly))
        return items;
    return new RememberedItems(form);
}

void registerRememberedCommands(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("VertreterZuweisungndern1"), [](QWidget* origin) {
        if (auto* form = qobject_cast<TFormAdressen*>(origin))
            attachRememberedItems(*form)->VertreterZuweisungndern1Click();
    });
}

}  // namespace vx::addresses
