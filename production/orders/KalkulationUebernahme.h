#pragma once

#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::production {

// The choices the take-overs open when a typed number is not found; nullopt: nothing chosen.
struct KalkulationWahl {
    std::function<std::optional<int>()> kostenstelle;
    std::function<std::optional<QString>()> artikel;
    // The lot list over the article's prepared lots (`lose`), editable or only shown.
    std::function<std::optional<int>(db::Table& lose, bool editierbar)> los;
};

// The cost centre typed (`text`) into a labour line: its rate and whether it raises the wages,
// copied from the cost centre; an empty entry clears them; an entry that is no number, or an
// unknown cost centre nobody chose instead, puts `vorher` back. The line is in editing.
void TakeKostenstelle(TDatenModul& dm, db::Table& arbeit, const QString& text,
                      const QString& vorher, const KalkulationWahl& wahl);

// The article typed into a material (`material`) or service line: its description, type and
// purchase price (the computed net price when the client uses it and it is above 0.0009, else
// the last one); an empty entry clears the line's article; an unknown one nobody chose instead
// puts `vorher` back. A lot article with open lots goes on to the lot choice.
void TakeArtikel(TDatenModul& dm, db::Table& line, bool material, const QString& vorher,
                 const KalkulationWahl& wahl);

// The lot of a material line's article chosen: its number, description and purchase price
// (when it has one) into the line; nothing chosen clears a lot that is gone. Only shown when the
// calculation may not be changed. The lot table's view comes back afterwards.
void TakeLos(TDatenModul& dm, db::Table& material, bool editierbar, const KalkulationWahl& wahl);

}  // namespace vx::production
