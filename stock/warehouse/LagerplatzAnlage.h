#pragma once

#include <QString>
#include <array>

namespace vx::stock {

class TDatenModulLager;

// The ranges of shelves, levels and places to create and the dimensions of the new places.
// Without a place range the levels are created as free shelf levels.
struct LagerplatzBereich {
    std::array<QString, 3> von, bis;  // shelf, level, place; as typed
    int breite = 0, hoehe = 0, tiefe = 0;
};

// The fields of the generation dialog whose check failed.
enum class BereichFehler { Keiner, Regal, Boden, Platz, Dimensionen };

// The OK checks of the generation dialog over the typed texts (dimensions as typed in
// `breite`, `hoehe`, `tiefe`): the ranges, then the dimensions, with their messages and the
// 10 cm questions. On success the dimensions are filled in `bereich`.
BereichFehler LagerplatzBereichPruefen(LagerplatzBereich& bereich, const QString& breite,
                                       const QString& hoehe, const QString& tiefe);

// Creates every missing place of the ranges in the module's current warehouse, all in one
// transaction; a level that has a free shelf level gets none. Reports "n neue Lagerplätze
// angelegt!" and returns n; -1 after a failure was reported, nothing being created then.
int LagerplaetzeAnlegen(TDatenModulLager& m, const LagerplatzBereich& bereich);

}  // namespace vx::stock
