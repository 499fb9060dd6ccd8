#include "stock/booking/MonatsSenke.h"

#include <tuple>

namespace vx::stock {

bool MonatsSenke::Schluessel::operator<(const Schluessel& o) const {
    return std::tie(mandant, artikel, jahr, monat) <
           std::tie(o.mandant, o.artikel, o.jahr, o.monat);
}

void MonatsSenke::zugeben(const Schluessel& k, const QString& feld, double menge) {
    // An untouched field starts from 0, as an emptied one does when a booking adds to it.
    werte_[k][feld] += menge;
}

}  // namespace vx::stock
