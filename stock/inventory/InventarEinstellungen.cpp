/*
 * Reads the inventory conditions from the ini file into arrays indexed by condition number and
 * turns the names into a choice list in the same order, so a list position equals the stored
 * number.
 */
#include "stock/inventory/InventarEinstellungen.h"

#include "core/settings/IniFile.h"

namespace vx::stock {

QStringList InventarEinstellungen::zustandAuswahl() const {
    QStringList auswahl{QStringLiteral("neu")};
    for (size_t i = 1; i < zustand.size(); ++i)
        auswahl << (zustand[i].isEmpty() ? QStringLiteral("- frei -") : zustand[i]);
    return auswahl;
}

InventarEinstellungen leseInventarEinstellungen(const QString& pfad) {
    InventarEinstellungen e;
    // Set before the load, so a file that cannot be read still leaves "neu" here.
    e.zustand[0] = QStringLiteral("neu");
    core::IniFile ini;
    if (!ini.load(pfad))
        return e;
    const QString abschnitt = QStringLiteral("Inventar");
    for (int i = 1; i <= 6; ++i) {
        e.zustand[size_t(i)] = ini.readString(abschnitt, QStringLiteral("Zustand%1").arg(i));
        e.wartungBeiZustand[size_t(i)] =
            ini.readBool(abschnitt, QStringLiteral("Wartung%1").arg(i), false);
    }
    return e;
}

}  // namespace vx::stock
