#pragma once

#include <optional>

class QString;

namespace vx::db {
class Table;
}

namespace vx::stock {

// Whether articles of `typ` keep stock: 2, 4 and 9, and 3 outside the screen-printing edition
// (where 3 is a product group).
bool ArtikelTypBuchtLager(int typ);

// The kinds of quantity a booking takes off an article.
enum class ArtikelMenge { Reservierung = 1, Bestellung = 2, ReservierungEdit = 3 };

// Logs and shows that taking `abzug` off `ist` drives the article's quantity below zero; says
// nothing otherwise.
void ReportArtikelBuchung(ArtikelMenge art, double ist, double abzug);

// Puts the article's month record of `ArtikelUmsatz` on cursor `umsatz` into edit, or appends it
// with its key when there is none.
void monatsSatz(db::Table& umsatz, int mandant, const QString& artikel, int jahr, int monat);
// The key text of the position `pos` stands on: group, document and barcode ("3-17-1702").
QString positionSchluessel(db::Table& pos);

// Names in the month record the position booked last into it.
void letztePosition(db::Table& umsatz, int gruppe, int beleg, int id, std::optional<int> id2);

}  // namespace vx::stock
