#include "addresses/AddressTexts.h"

#include "core/tools/TextTools.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace vx::addresses {

QString Name1Umgestellt(const QString& name1) {
    QStringList parts = name1.split(QLatin1Char(','));
    for (QString& p : parts)
        p = core::TrimText(p);
    if (parts.size() == 4)
        parts = {parts[2], parts[1], parts[3], parts[0]};
    else
        std::reverse(parts.begin(), parts.end());
    return parts.join(QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(','));
}

QString belegGruppeName(int gruppe) {
    static const std::array<const char*, 10> names{
        "Angebot",      "Auftrag",    "Lieferschein", "Rechnung",     "Gutschrift",
        "Preisanfrage", "Bestellung", "Stornierung",  "Wareneingang", "Schnell-Brief"};
    return gruppe >= 1 && gruppe <= 10 ? QString::fromLatin1(names[size_t(gruppe - 1)]) : QString();
}

}  // namespace vx::addresses
