#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include "core/tools/DateTools.h"

namespace vx::db {
class Table;
}

namespace vx::articles {

// The client's decimals a save rounds to.
struct ArtikelDezimalen {
    int preis = 2;   // NachKommaPreis
    int menge = 2;   // NachKommaMenge
    int rabatt = 3;  // NachKommaRabatt
};

// The type of a new article: the client's default when it lies from 1 to 8, or from 1 to 9 while
// lots are in use; otherwise 2.
int VorgabeArtikelTyp(int mandantTyp, bool artikelLose);

// A typed article number without its blanks and full stops.
QString ArtikelNummerText(const QString& typed);

// The save's units and roundings: empty or less than 1 packaging and price units become 1, the
// prices, discounts, quantities, weight and content are rounded (empty stays empty), and the
// multiplier is cleared at 1 or for a lot article, else rounded (to a whole number in the
// Sorvanta edition).
void ArtikelFelderNormalisieren(db::Table& artikel, const ArtikelDezimalen& d, bool sorvanta);

// The web-shop transfer state after a save: a switched shop flag gives 0 when the article is off
// the shop and was never transferred, else 5; any save of a shop article gives 5. Nothing: the
// state stays as it is (also when blank).
std::optional<int> ShopStatusNachSpeichern(bool shopAlt, int shop, int shopStatusA);

using core::NeuePreiseGueltig;

}  // namespace vx::articles
