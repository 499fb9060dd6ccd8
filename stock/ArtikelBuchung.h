#pragma once

class QString;

namespace vx::stock {

// Whether articles of `typ` keep stock: 2, 4 and 9, and 3 outside the screen-printing edition
// (where 3 is a product group).
bool ArtikelTypBuchtLager(int typ);

// The kinds of quantity a booking takes off an article.
enum class ArtikelMenge { Reservierung = 1, Bestellung = 2, ReservierungEdit = 3 };

// Logs and shows that taking `abzug` off `ist` drives the article's quantity below zero; says
// nothing otherwise.
void ReportArtikelBuchung(ArtikelMenge art, double ist, double abzug);

}  // namespace vx::stock
