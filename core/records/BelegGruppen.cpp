/*
 * Turns a group number into its name through a fixed table, so group 1 reads names[0] and group 10
 * names[9].
 */
#include "core/records/BelegGruppen.h"

#include <array>

namespace vx::core {

QString belegGruppeName(int gruppe) {
    static const std::array<const char*, 10> names{
        "Angebot",      "Auftrag",    "Lieferschein", "Rechnung",     "Gutschrift",
        "Preisanfrage", "Bestellung", "Stornierung",  "Wareneingang", "Schnell-Brief"};
    return gruppe >= 1 && gruppe <= 10 ? QString::fromLatin1(names[size_t(gruppe - 1)]) : QString();
}

}  // namespace vx::core
