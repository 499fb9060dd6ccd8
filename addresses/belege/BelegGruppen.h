#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The letters of the document groups 1 (offer) to 10 (quick letter), in group order.
inline constexpr char16_t kGruppenBuchstaben[] = u"ATLRGPBSEI";

// "Alle" followed by the ten groups: the full list of the documents page.
QStringList belegGruppenAlle();

// The group an entry of the list stands for (its first letter); 0 for "Alle" or unknown.
int gruppeVonEintrag(const QString& eintrag);

// The group list for an employee who may read the groups `lesen` (1 to 10). Restricted
// when he reads some but not all: only his groups, "Alle" first when more than one, and the
// filter text of his groups. Otherwise the full list and no filter.
struct BelegGruppenListe {
    QStringList eintraege;
    QString filter;
    bool eingeschraenkt = false;
};
BelegGruppenListe belegGruppenListe(const std::array<bool, 11>& lesen);

// Whether a position shows in the positions view: a line of a real document, no sub-line,
// and of the chosen group (`gruppe`), or with all groups chosen (0) of a readable one.
bool positionSichtbar(int belegGruppe, int belegId, int id2, int gruppe,
                      const std::array<bool, 11>& lesen);

// The client's decimals as display formats of the positions' prices, quantities and
// discounts; fields the table lacks are passed over.
void positionsFormate(db::Table& positionen, int preis, int menge, int rabatt);

}  // namespace vx::addresses
