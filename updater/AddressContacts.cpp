/*
 * Adjusts one address row during a table copy.
 */
#include "updater/AddressContacts.h"

namespace vx::updater {

void takeAccountingContacts(CopyRow& r) {
    r[QStringLiteral("BelegeOnline")] = 0;
    for (const auto& [from, to] :
         {std::pair{"MahnFax", "BuchhaltungFax"}, std::pair{"MahnEMail", "BuchhaltungEMail"}}) {
        const QVariant v = r.old(QLatin1String(from));
        // A missing or empty source assigns nothing, so it cannot blank the target.
        if (!v.isNull() && !v.toString().isEmpty())
            r[QLatin1String(to)] = v;
    }
}

}  // namespace vx::updater
