#include "addresses/remembered/forms/RememberedRegistration.h"

#include "addresses/forms/TFormAdressen.h"
#include "addresses/remembered/forms/RememberedItems.h"

namespace vx::addresses {

RememberedItems* attachRememberedItems(TFormAdressen& form) {
    if (auto* items = form.findChild<RememberedItems*>(QString(), Qt::FindDirectChildrenOnly))
        return items;
    return new RememberedItems(form);
}

}  // namespace vx::addresses
