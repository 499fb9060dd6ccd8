#pragma once

#include <QString>

namespace vx::stock {

class TDatenModulLager;

// Which places of the current warehouse the warehouse form shows.
enum class PlatzAnzeige { Alle, NurFreie, NurBelegte };

// Shows all places, or only the free or occupied ones (a place whose mark is empty is neither).
// Before the first of the latter in a showing (`gepolstert` false), places whose key parts are
// not yet stored padded are saved once so that they sort with the others; `gepolstert` is then
// set. False after a failure of that pass was reported.
bool LagerAnzeigeFiltern(TDatenModulLager& m, PlatzAnzeige anzeige, bool& gepolstert);

// Remembers the current place for moving assignments to it.
void LagerplatzMerken(TDatenModulLager& m);
// The remembered place as shown (trimmed parts joined by "-"), empty without one.
QString GemerkterPlatzText(const TDatenModulLager& m);
// Moves the current row of the places' lower grid (the link view's row in multi-warehouse mode,
// the article in simple mode) to the remembered place, after asking.
bool ZuGemerktemPlatzVerlegen(TDatenModulLager& m);

// The lower grid's counts over the rows of the current place: "Auf diesen Lagerplatz sind n
// Artikel gebucht." and "Insgesamt n Bedarfs-Einheiten befinden sich auf diesem Lagerplatz.".
QString ArtikelAmPlatzText(TDatenModulLager& m);
QString BedarfsEinheitenText(TDatenModulLager& m);
// Removes the current row of the lower grid after two questions (multi-warehouse mode: the
// assignment row, which goes only without stock; simple mode: the article's place fields are
// emptied); the place stays marked as it is.
bool ZuweisungAmPlatzLoeschen(TDatenModulLager& m);

}  // namespace vx::stock
