#include "documents/BelegTexte.h"

#include "core/settings/Switches.h"

#include <array>
#include <cstdlib>

namespace vx::documents {

QString BelegArtName(int gruppe, bool dativ) {
    static const std::array<const char*, 11> names = {" ",
                                                      "Angebote",
                                                      "Aufträge",
                                                      "Lieferscheine",
                                                      "Rechnungen",
                                                      "Gutschriften",
                                                      "Preisanfragen",
                                                      "Bestellungen",
                                                      "Stornierungen",
                                                      "Wareneingänge",
                                                      "Schnell-Briefe"};
    const int g = std::abs(gruppe);
    if (g >= int(names.size()))
        return {};
    if (g == 10 && vx::core::switches().EditionAuftrag)
        return QStringLiteral("Schnell-Briefen");
    QString name = QString::fromUtf8(names[size_t(g)]);
    if (dativ && (g == 2 || g == 3 || g == 9))
        name += QLatin1Char('n');
    return name;
}

}  // namespace vx::documents
