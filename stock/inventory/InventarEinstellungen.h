#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace vx::stock {

// The section "Inventar" of the settings file: the names of the conditions 1 to 6 and whether
// an item in such a condition is due for maintenance at once.
struct InventarEinstellungen {
    std::array<QString, 7> zustand;           // 0 is "neu"
    std::array<bool, 7> wartungBeiZustand{};  // 0 is always off

    // The condition choice: "neu", then the six names, an empty one as "- frei -".
    QStringList zustandAuswahl() const;
};

// Reads the section from the settings file at `pfad`; a missing or unreadable file gives the
// defaults (no names, no maintenance by condition).
InventarEinstellungen leseInventarEinstellungen(const QString& pfad);

}  // namespace vx::stock
